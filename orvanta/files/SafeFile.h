#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace orvanta {

// Reading and replacing the small documents the application and the widget
// host keep on disk. Only regular files are ever opened: a FIFO or device
// put in a document's place would block or never end. A replacement reaches
// the disk in full before it takes the old file's place, so a full disk or
// any other write failure leaves the old document as it was.

// Which contents a path held: a replaced or rewritten file has another stamp.
// Times are in nanoseconds since the epoch.
struct FileStamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modified = 0;
    qint64 changed = 0;

    bool operator==(const FileStamp &) const = default;
};

// What is at a path, found without opening it (symbolic links followed).
struct PathStatus
{
    bool exists = false;
    bool regular = false;
    FileStamp stamp;
};
PathStatus statusOf(const QString &path);

enum class ReadOutcome {
    read,
    missing,
    notRegular,
    tooLarge,
    failed,
};

struct FileRead
{
    ReadOutcome outcome = ReadOutcome::missing;
    QByteArray bytes;  // only when read
    FileStamp stamp;   // of the file read or refused
};

// The whole file when it is a regular file of at most `maxBytes`.
FileRead readRegularFile(const QString &path, qint64 maxBytes);

// Replaces `path` with `bytes`: written unbuffered to a temporary file
// beside it (beside a symbolic link's target), synced, renamed over the old
// file only when every byte was written, and the rename synced. False, with
// the old file untouched, on any failure before the rename, and when
// something other than a regular file stands at `path`. Once renamed, the
// document is saved: a folder that cannot be synced is only logged.
bool replaceFile(const QString &path, const QByteArray &bytes);

// Keeps a copy of the regular file `source` in its folder, named `prefix`,
// `stamp` and `extension` (with "-1", "-2"... before the extension when the
// name is taken), and returns the copy's path. A copy with the same contents
// already kept under `prefix` is returned instead of a second one. A file
// larger than `copyLimit` (one its reader refuses, so nothing of it is in
// use) is moved there instead of copied, which would hold up the caller for
// as long as the file is large. Empty when nothing could be kept.
QString keepCopyBeside(const QString &source, const QString &prefix, const QString &stamp, const QString &extension,
                       qint64 copyLimit);

// Removes the temporaries that saves killed before their end left in
// `folder` beside documents named "*`extension`", and, for such a document
// that is a symbolic link, that document's own in its target's folder: only
// names of the saves' own hidden, marked form, never a file a user named.
// One that a save touched within the last minute is left alone: it may be
// under way in another process.
void removeLeftoverTemporaries(const QString &folder, const QString &extension);

} // namespace orvanta
