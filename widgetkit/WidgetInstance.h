#pragma once

#include "Intents.h"
#include "WidgetFamily.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>

namespace orvanta::widgetkit {

// One widget the user placed: which kind, at which size, configured how,
// and where on the desktop. The family is fixed for the instance's life.
struct WidgetInstance
{
    QString id;
    QString kind;
    WidgetFamily family = WidgetFamily::systemLarge;
    IntentValues configuration;
    QPoint position;

    bool operator==(const WidgetInstance &) const = default;
};

// The stored list. An element that does not read is skipped on its own.
QByteArray encodeInstances(const QList<WidgetInstance> &instances);
QList<WidgetInstance> decodeInstances(const QByteArray &bytes);

// The host's file of placed widgets, written whole and atomically.
QList<WidgetInstance> loadInstances(const QString &path);
bool saveInstances(const QString &path, const QList<WidgetInstance> &instances);

} // namespace orvanta::widgetkit
