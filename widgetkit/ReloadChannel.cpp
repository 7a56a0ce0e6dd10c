#include "ReloadChannel.h"

#include <QPointer>

namespace orvanta::widgetkit {

QString defaultReloadChannel()
{
    return runtimeChannel(QStringLiteral("OrvantaWidgetExtension.reload"));
}

QByteArray reloadMessage()
{
    return QByteArrayLiteral("reload\n");
}

std::function<void()> reloadMessageSender(const QString &channel, QObject *owner)
{
    QPointer<QObject> guard(owner);
    return [channel, guard] { sendChannelMessage(channel, reloadMessage(), guard); };
}

} // namespace orvanta::widgetkit
