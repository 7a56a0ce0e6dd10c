/*
 * Names the reload channel from one fixed channel name, through the runtime and fallback path
 * helpers, and builds a sender that writes the reload line to a given channel.
 */
#include "ReloadChannel.h"

#include <QPointer>

namespace orvanta::widgetkit {

namespace {
const QString kReloadChannelName = QStringLiteral("OrvantaWidgetExtension.reload");
}

QString defaultReloadChannel()
{
    return runtimeChannel(kReloadChannelName);
}

QString fallbackReloadChannel()
{
    return fallbackRuntimeChannel(kReloadChannelName);
}

QByteArray reloadMessage()
{
    return QByteArrayLiteral("reload\n");
}

std::function<void()> reloadMessageSender(const QString &channel, QObject *owner)
{
    // The QPointer does not keep the owner alive; once the owner is destroyed, the sender passes a
    // null pointer.
    QPointer<QObject> guard(owner);
    return [channel, guard] { sendChannelMessage(channel, reloadMessage(), guard); };
}

} // namespace orvanta::widgetkit
