#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvanta {

// Values shared with the widget process: a folder named by the group under
// the generic config location, one file per key holding that value as JSON.
// A write replaces the file atomically and a read takes the whole file, so
// the other process never sees half a write, and one damaged file costs no
// other key. Nothing is kept in memory; any thread may use it.
class AppGroupStore
{
public:
    explicit AppGroupStore(QString group);

    // The widgets' group (favourites, followed players) and the
    // application's group (the accent), named by build settings.
    static AppGroupStore widgets();
    static AppGroupStore app();

    // Empty when the system gives no config location.
    QString folder() const;
    // The file holding `key`; empty for a key that is not a plain name.
    QString filePath(const QString &key) const;

    // The stored bytes; nothing when the key was never written or its
    // file cannot be read.
    std::optional<QByteArray> read(const QString &key) const;
    // Whether a file exists for the key, readable or not.
    bool contains(const QString &key) const;
    // Replaces the value; false when it could not be written in full.
    bool write(const QString &key, const QByteArray &value) const;
    // Copies the key's file beside it under a dated name that no later
    // backup reuses, and returns that path; empty when the copy failed.
    QString keepBackup(const QString &key) const;

    // Tests put every group under a folder of their own; empty restores
    // the system's location.
    static void setRootForTesting(const QString &root);

private:
    QString m_group;
};

} // namespace orvanta
