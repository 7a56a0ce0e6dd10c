#pragma once

#include "Intents.h"
#include "WidgetFamily.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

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

// The most widgets a layout holds. Each is a window with its own timeline;
// a layout of hundreds is damage, not a desktop, and would freeze the host.
inline constexpr int kMaxWidgetInstances = 32;
// The largest layout file read: far above kMaxWidgetInstances widgets.
inline constexpr qint64 kMaxInstancesFileBytes = 1024 * 1024;

// The stored list. An element that does not read is skipped on its own, and
// a document cut short or garbled still gives every whole element that
// reads; at most kMaxWidgetInstances are read. `complete` (when given) says
// whether the document was read in full; `sources` (when given) receives
// the object each instance was read from; `foreign` (when given) receives
// the elements that read whole but name a family this host does not know
// (a size another host offers), which are no damage. `kept` are written
// after the instances as they are: elements of widgets the host could not
// place, which a later host may.
QByteArray encodeInstances(const QList<WidgetInstance> &instances, const QList<QJsonObject> &kept = {});
QList<WidgetInstance> decodeInstances(const QByteArray &bytes, bool *complete = nullptr,
                                      QList<QJsonObject> *sources = nullptr, QList<QJsonObject> *foreign = nullptr);

// The host's file of placed widgets as it was found.
struct StoredInstances
{
    bool found = false;    // something stands at the path
    bool damaged = false;  // not read in full: some widgets were lost
    QList<WidgetInstance> instances;
    QList<QJsonObject> elements;  // what each instance was read from
    QList<QJsonObject> foreign;   // of a family this host does not know
};
// Opens nothing but a regular file of at most kMaxInstancesFileBytes.
StoredInstances loadInstances(const QString &path);
// Written whole and atomically; false, with the old file untouched, when
// it could not be written in full.
bool saveInstances(const QString &path, const QList<WidgetInstance> &instances, const QList<QJsonObject> &kept = {});
// Copies a damaged layout file beside it under a dated name (once for the
// same contents), or moves it there when it is too large to read, and
// returns the copy's path; empty when no copy could be made.
QString keepDamagedInstances(const QString &path);
// The kept widgets the user was last told about, in a file of the host's
// own beside the layout, so that a set of them is told once and not at
// every start. Each widget is known by a digest of its element.
QStringList keptDigests(const QList<QJsonObject> &kept);
QStringList loadToldKept(const QString &layoutPath);
// An empty list removes the file. False when it could not be written.
bool saveToldKept(const QString &layoutPath, const QStringList &digests);
// Removes the temporaries that saves killed before their end left beside
// the layout file.
void removeLeftoverSaves(const QString &path);

} // namespace orvanta::widgetkit
