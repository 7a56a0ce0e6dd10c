#pragma once

#include "LocalChannel.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

namespace orvanta::widgetkit {

// How another process (the application) asks a running widget host to
// reload every widget: the reload line over the host's local channel. The
// host listens with a ChannelListener for reloadMessage().

// The socket path of this user's widget host.
QString defaultReloadChannel();
// Where a host that cannot use the runtime folder looks for another; the
// host listens there too.
QString fallbackReloadChannel();
QByteArray reloadMessage();

// A reload handler for WidgetCenter that sends the message and returns at
// once; with no host listening nothing happens. The host gathers bursts.
// Main thread.
std::function<void()> reloadMessageSender(const QString &channel, QObject *owner);

} // namespace orvanta::widgetkit
