#pragma once

#include "SafeFile.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvanta {

// Values shared with the widget process: a folder named by the group under
// the generic config location, one file per key holding that value as JSON.
// A write replaces the file atomically and a read takes the whole file, so
// the other process never sees half a write, and one damaged file costs no
// other key. Only regular files of at most `maxDocumentBytes` are read.
// Nothing is kept in memory; any thread may use it.
class AppGroupStore
{
public:
    // Far above any document the application writes; a larger file is
    // damaged, and reading it would only stall its reader.
    static constexpr qint64 maxDocumentBytes = 256 * 1024;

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
    // file cannot be read (not a regular file, or larger than the bound).
    std::optional<QByteArray> read(const QString &key) const;
    // The same read, saying what stood in the way.
    FileRead readFile(const QString &key) const;
    // Whether a file exists for the key, readable or not.
    bool contains(const QString &key) const;
    // Replaces the value; false when it could not be written in full or is
    // larger than a read takes, in which case the old value stays.
    bool write(const QString &key, const QByteArray &value) const;
    // Copies the key's file beside it under a dated name that no later
    // backup reuses, and returns that path; empty when the copy failed or
    // the file is not a regular file. The same contents are kept once. A
    // file larger than a read takes is moved there instead.
    QString keepBackup(const QString &key) const;
    // Removes what saves killed before their end left in the folder; once,
    // at start.
    void removeLeftoverTemporaries() const;

    // Tests put every group under a folder of their own; empty restores
    // the system's location.
    static void setRootForTesting(const QString &root);

private:
    QString m_group;
};

} // namespace orvanta
