#include "AppChannel.h"

#include <QEventLoop>

namespace orvanta::widgetkit {

QString defaultAppChannel()
{
    return runtimeChannel(QStringLiteral("Orvanta.open"));
}

QByteArray openAppMessage()
{
    return QByteArrayLiteral("open\n");
}

AppStart startSingleInstance(ChannelListener &listener)
{
    // The running one may end between finding it and asking it: then this
    // one takes its place.
    for (int attempt = 0; attempt < 2; ++attempt) {
        switch (listener.listen()) {
        case ChannelListener::Listening::listening:
            return AppStart::first;
        case ChannelListener::Listening::failed:
            qWarning("cannot listen on %s: a second start will not find this one", qPrintable(listener.channel()));
            return AppStart::first;
        case ChannelListener::Listening::taken:
            break;
        }
        bool answered = false;
        QEventLoop loop;
        sendChannelMessage(listener.channel(), listener.message(), &loop, [&](bool taken) {
            answered = taken;
            loop.quit();
        });
        loop.exec();
        if (answered)
            return AppStart::handedOver;
    }
    return AppStart::unanswered;
}

void openApplication(const QString &channel, std::function<void()> start, QObject *owner)
{
    sendChannelMessage(channel, openAppMessage(), owner, [start = std::move(start)](bool answered) {
        if (!answered && start)
            start();
    });
}

} // namespace orvanta::widgetkit
