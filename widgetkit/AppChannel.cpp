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
    // The running one may end between finding it and asking it, or with the
    // request unread: then this one looks again, and takes its place once
    // nobody listens.
    for (int attempt = 0; attempt < 3; ++attempt) {
        switch (listener.listen()) {
        case ChannelListener::Listening::listening:
            return AppStart::first;
        case ChannelListener::Listening::failed:
            if (listener.channel().isEmpty())
                qWarning("no runtime folder of this user's own: a second start will not find this one");
            else
                qWarning("cannot listen on %s: a second start will not find this one", qPrintable(listener.channel()));
            return AppStart::first;
        case ChannelListener::Listening::taken:
            break;
        }
        ChannelReply reply = ChannelReply::gone;
        QEventLoop loop;
        sendChannelMessage(listener.channel(), listener.message(), &loop, [&](ChannelReply answer) {
            reply = answer;
            loop.quit();
        });
        loop.exec();
        switch (reply) {
        case ChannelReply::taken:
            return AppStart::handedOver;
        case ChannelReply::silent:
            // Busy or hung, but there: a second application beside it would
            // be the one thing worse than waiting.
            return AppStart::unanswered;
        case ChannelReply::gone:
            break;
        }
    }
    return AppStart::unanswered;
}

void openApplication(const QString &channel, std::function<void()> start, QObject *owner)
{
    // A start that finds a hung application says so on its own.
    sendChannelMessage(channel, openAppMessage(), owner, [start = std::move(start)](ChannelReply reply) {
        if (reply != ChannelReply::taken && start)
            start();
    });
}

} // namespace orvanta::widgetkit
