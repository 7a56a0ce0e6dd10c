#include "WidgetInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace orvanta::widgetkit {

QByteArray encodeInstances(const QList<WidgetInstance> &instances)
{
    QJsonArray list;
    for (const WidgetInstance &instance : instances) {
        QJsonObject configuration;
        for (auto it = instance.configuration.cbegin(); it != instance.configuration.cend(); ++it)
            configuration.insert(it.key(), it.value());
        list.append(QJsonObject{{QStringLiteral("id"), instance.id},
                                {QStringLiteral("kind"), instance.kind},
                                {QStringLiteral("family"), familyName(instance.family)},
                                {QStringLiteral("configuration"), configuration},
                                {QStringLiteral("x"), instance.position.x()},
                                {QStringLiteral("y"), instance.position.y()}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("widgets"), list}}).toJson();
}

QList<WidgetInstance> decodeInstances(const QByteArray &bytes)
{
    QList<WidgetInstance> instances;
    const QJsonArray list = QJsonDocument::fromJson(bytes).object().value(QStringLiteral("widgets")).toArray();
    for (const QJsonValue &value : list) {
        const QJsonObject object = value.toObject();
        const QJsonValue id = object.value(QStringLiteral("id"));
        const QJsonValue kind = object.value(QStringLiteral("kind"));
        const auto family = familyFromName(object.value(QStringLiteral("family")).toString());
        if (!id.isString() || id.toString().isEmpty() || !kind.isString() || !family)
            continue;
        WidgetInstance instance{id.toString(), kind.toString(), *family, {}, {}};
        const QJsonObject configuration = object.value(QStringLiteral("configuration")).toObject();
        for (auto it = configuration.constBegin(); it != configuration.constEnd(); ++it) {
            if (it.value().isString())
                instance.configuration.insert(it.key(), it.value().toString());
        }
        instance.position = QPoint(object.value(QStringLiteral("x")).toInt(), object.value(QStringLiteral("y")).toInt());
        instances.append(instance);
    }
    return instances;
}

QList<WidgetInstance> loadInstances(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeInstances(file.readAll());
}

bool saveInstances(const QString &path, const QList<WidgetInstance> &instances)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(encodeInstances(instances));
    return file.commit();
}

} // namespace orvanta::widgetkit
