#include "AppChannel.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

namespace orvanta::widgetkit {

namespace {
// How long a start waits for an application that has begun to listen but
// does not answer yet, or has only just begun to answer and works through
// the starts that waited for it: many starts at once on a busy machine slow
// the first one's own start by tens of seconds.
constexpr int kStartingPatienceMs = 60000;
// Between two looks at an application that did not answer.
constexpr int kLookAgainMs = 1000;

void warnRunningAlone(const ChannelListener &listener)
{
    if (listener.channel().isEmpty())
        qWarning("no runtime folder of this user's own: a second start will not find this one");
    else
        qWarning("cannot listen on %s: a second start will not find this one", qPrintable(listener.channel()));
}

// Whether the running one began to listen within the patience: its socket
// is as old as its listening.
bool hasJustStarted(const ChannelListener &listener)
{
    const QDateTime made = QFileInfo(listener.takenOn()).lastModified();
    return made.isValid() && made.msecsTo(QDateTime::currentDateTime()) < kStartingPatienceMs;
}

ChannelReply askToComeForward(const ChannelListener &listener)
{
    ChannelReply reply = ChannelReply::gone;
    QEventLoop loop;
    sendChannelMessage(listener.takenOn(), listener.message(), &loop, [&](ChannelReply answer) {
        reply = answer;
        loop.quit();
    });
    loop.exec();
    return reply;
}

const QString kAppChannelName = QStringLiteral("Orvanta.open");
} // namespace

QString defaultAppChannel()
{
    return runtimeChannel(kAppChannelName);
}

QString fallbackAppChannel()
{
    return fallbackRuntimeChannel(kAppChannelName);
}

QByteArray openAppMessage()
{
    return QByteArrayLiteral("open\n");
}

AppStart startSingleInstance(ChannelListener &listener)
{
    const QDeadlineTimer patience(kStartingPatienceMs);
    // The running one may end between finding it and asking it, or with the
    // request unread: then this one looks again, and takes its place once
    // nobody listens.
    for (int gone = 0; gone < 3;) {
        switch (listener.listen()) {
        case ChannelListener::Listening::listening:
            return AppStart::first;
        case ChannelListener::Listening::failed:
            warnRunningAlone(listener);
            return AppStart::first;
        case ChannelListener::Listening::starting:
            // Not hung: it answers once it has started. (listen() has
            // waited a moment already.)
            if (patience.hasExpired())
                return AppStart::unanswered;
            continue;
        case ChannelListener::Listening::taken:
            break;
        }
        switch (askToComeForward(listener)) {
        case ChannelReply::taken:
            return AppStart::handedOver;
        case ChannelReply::silent:
            // One that has only just started may still be answering the
            // starts that waited for it.
            if (hasJustStarted(listener) && !patience.hasExpired())
                continue;
            // Busy or hung, but there: a second application beside it would
            // be the one thing worse than waiting.
            return AppStart::unanswered;
        case ChannelReply::gone:
            ++gone;
            break;
        }
    }
    return AppStart::unanswered;
}

AppStartLookout::AppStartLookout(ChannelListener &listener, QObject *parent)
    : QObject(parent)
    , m_listener(listener)
{
    QTimer::singleShot(kLookAgainMs, this, &AppStartLookout::look);
}

void AppStartLookout::look()
{
    // Each look is a request of its own: one given up on is never acted on,
    // so only the one that is answered brings the running one forward.
    sendChannelMessage(m_listener.takenOn(), m_listener.message(), this, [this](ChannelReply reply) {
        switch (reply) {
        case ChannelReply::taken:
            emit settled(AppStart::handedOver);
            return;
        case ChannelReply::gone:
            switch (m_listener.listen()) {
            case ChannelListener::Listening::listening:
                emit settled(AppStart::first);
                return;
            case ChannelListener::Listening::failed:
                warnRunningAlone(m_listener);
                emit settled(AppStart::first);
                return;
            case ChannelListener::Listening::taken:
            case ChannelListener::Listening::starting:
                // Another start took its place first: it answers the next look.
                break;
            }
            break;
        case ChannelReply::silent:
            break;
        }
        QTimer::singleShot(kLookAgainMs, this, &AppStartLookout::look);
    });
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
