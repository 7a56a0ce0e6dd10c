#pragma once

#include "LocalChannel.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

namespace orvanta::widgetkit {

// One application per user: the running application listens on its own
// channel for the open line and brings its main window forward. A second
// start, and a tap on a widget, ask it over that channel.

// The socket path of this user's application.
QString defaultAppChannel();
// Where a start that cannot use the runtime folder looks for it; the
// application listens there too.
QString fallbackAppChannel();
QByteArray openAppMessage();

// What a start of the application makes of the one already running.
enum class AppStart {
    first,      // this one listens now (or cannot listen, and runs alone)
    handedOver, // the running one was asked to come forward: this one ends
    unanswered, // one holds the channel but takes no message
};
// Listens with `listener` (the application's channel and line), or asks the
// running application to come forward; waits for its answer (seconds at
// most), and for one that is still starting (longer, but not for ever).
// Runs alone, and says so, where no channel can be made.
AppStart startSingleInstance(ChannelListener &listener);

// A start that found the running application silent looks again, now and
// then, for as long as this lives: settled() says, once, that the running
// one took a request (handedOver) or that nobody listens any more and this
// one listens now, or cannot listen and runs alone (first).
class AppStartLookout : public QObject
{
    Q_OBJECT

public:
    explicit AppStartLookout(ChannelListener &listener, QObject *parent = nullptr);

signals:
    void settled(orvanta::widgetkit::AppStart start);

private:
    void look();

    ChannelListener &m_listener;
};

// Asks the running application to come forward; when none takes the
// request, runs `start`, which starts one. Returns at once.
void openApplication(const QString &channel, std::function<void()> start, QObject *owner);

} // namespace orvanta::widgetkit
