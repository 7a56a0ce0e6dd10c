#include "SafeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanta {

namespace {

constexpr qint64 kChunk = 64 * 1024;
// A save takes milliseconds: a temporary untouched for this long belongs to
// none under way, in this process or another.
constexpr qint64 kTemporaryQuietNs = 60'000'000'000;

FileStamp stampOf(const struct stat &info)
{
    return FileStamp{quint64(info.st_dev),
                     quint64(info.st_ino),
                     qint64(info.st_size),
                     qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                     qint64(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec};
}

// An open regular file, closed when it goes.
class RegularFile
{
public:
    // Opened without waiting (a FIFO's open would wait for a writer), then
    // refused unless what was opened is a regular file.
    explicit RegularFile(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        do
            m_fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        while (m_fd < 0 && errno == EINTR);
        if (m_fd < 0) {
            m_outcome = errno == ENOENT ? ReadOutcome::missing : ReadOutcome::failed;
            return;
        }
        struct stat info;
        if (::fstat(m_fd, &info) != 0) {
            m_outcome = ReadOutcome::failed;
            close();
            return;
        }
        m_stamp = stampOf(info);
        if (!S_ISREG(info.st_mode)) {
            m_outcome = ReadOutcome::notRegular;
            close();
            return;
        }
        m_outcome = ReadOutcome::read;
    }
    ~RegularFile() { close(); }
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    ReadOutcome outcome() const { return m_outcome; }
    const FileStamp &stamp() const { return m_stamp; }

    // Up to `size` bytes into `buffer`; 0 at the end, -1 on an error.
    qint64 read(char *buffer, qint64 size)
    {
        ssize_t got;
        do
            got = ::read(m_fd, buffer, size_t(size));
        while (got < 0 && errno == EINTR);
        return got;
    }

private:
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    int m_fd = -1;
    ReadOutcome m_outcome = ReadOutcome::failed;
    FileStamp m_stamp;
};

// Temporaries are named ".<document>.orvanta-save-XXXXXX": hidden, and with a
// marker no user types, so the start-up sweep never takes a file of theirs
// (a "widgets.json.backup" looks like what QSaveFile leaves behind).
const QLatin1String kTemporaryMarker(".orvanta-save-");
constexpr int kTemporaryTagLength = 6;

// The file a save of `path` really replaces: a symbolic link stays a link,
// and its target is written, in the target's folder.
QString resolvedTarget(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.absoluteFilePath();
}

// A rename is an entry of the folder, which reaches the disk on its own:
// until the folder is synced, a power cut may bring back the old file after
// a save was reported, or lose a file moved aside. Once the rename is done
// the file is in place whatever the sync does (a folder that cannot be
// opened for reading, some network file systems): a failure is logged, not
// reported as a lost save.
void syncFolderOf(const QString &path)
{
    const QString folderPath = QFileInfo(path).absolutePath();
    const QByteArray folder = QFile::encodeName(folderPath);
    int fd;
    do
        fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        qWarning("Could not open folder %s to sync it: %s", qPrintable(folderPath), std::strerror(errno));
        return;
    }
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        qWarning("Could not sync folder %s: %s", qPrintable(folderPath), std::strerror(errno));
    ::close(fd);
}

bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size_t(size));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        data += done;
        size -= done;
    }
    return true;
}

// A temporary of our own form beside `target`, created for writing; -1 on
// failure.
int createTemporary(const QString &target, QString *name)
{
    const QFileInfo info(target);
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString tag(kTemporaryTagLength, Qt::Uninitialized);
        for (QChar &c : tag)
            c = QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
        *name = info.dir().filePath(QLatin1Char('.') + info.fileName() + kTemporaryMarker + tag);
        const QByteArray encoded = QFile::encodeName(*name);
        int fd;
        do
            fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
        while (fd < 0 && errno == EINTR);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes a new `path` through `body`: unbuffered, so every write reports its
// own failure, into a temporary beside it, synced, and renamed over the old
// file only when all of it reached the disk.
bool commitFile(const QString &path, const std::function<bool(int)> &body)
{
    const QString target = resolvedTarget(path);
    struct stat current;
    const bool replacing = ::stat(QFile::encodeName(target).constData(), &current) == 0;
    if (replacing && !S_ISREG(current.st_mode))
        return false;
    QString temporary;
    const int fd = createTemporary(target, &temporary);
    if (fd < 0)
        return false;
    const QByteArray temporaryName = QFile::encodeName(temporary);
    // A replaced document keeps who may read it.
    if (replacing)
        ::fchmod(fd, current.st_mode & 07777);
    bool written = body(fd);
    // Some file systems report a lack of space only when the data is synced.
    if (written && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        written = false;
    if (::close(fd) != 0 && errno != EINTR)
        written = false;
    if (!written || ::rename(temporaryName.constData(), QFile::encodeName(target).constData()) != 0) {
        ::unlink(temporaryName.constData());
        return false;
    }
    syncFolderOf(target);
    return true;
}

bool sameContents(const QString &a, const QString &b)
{
    RegularFile first(a);
    RegularFile second(b);
    if (!first.isOpen() || !second.isOpen() || first.stamp().size != second.stamp().size)
        return false;
    QByteArray left(kChunk, Qt::Uninitialized);
    QByteArray right(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 got = first.read(left.data(), kChunk);
        if (got < 0)
            return false;
        qint64 filled = 0;
        while (filled < got) {
            const qint64 more = second.read(right.data() + filled, got - filled);
            if (more <= 0)
                return false;
            filled += more;
        }
        if (got == 0)
            return second.read(right.data(), 1) == 0;
        if (std::memcmp(left.constData(), right.constData(), size_t(got)) != 0)
            return false;
    }
}

bool copyRegularFile(const QString &source, const QString &target)
{
    RegularFile from(source);
    if (!from.isOpen())
        return false;
    return commitFile(target, [&from](int to) {
        QByteArray buffer(kChunk, Qt::Uninitialized);
        for (;;) {
            const qint64 got = from.read(buffer.data(), kChunk);
            if (got < 0)
                return false;
            if (got == 0)
                return true;
            if (!writeAll(to, buffer.constData(), got))
                return false;
        }
    });
}

// Renames `source` to `target` unless something stands at `target`. Once
// renamed, the file has moved, whatever the folder's sync does.
bool moveWithoutReplacing(const QString &source, const QString &target)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    const bool moved = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0
        // File systems without the flag: the name was found free just before.
        || ((errno == EINVAL || errno == ENOSYS) && ::rename(from.constData(), to.constData()) == 0);
    if (moved)
        syncFolderOf(target);
    return moved;
}

// Removes the temporaries in `dir` whose names match `temporary`: regular
// files only, and only once no save has touched them for a while (`now` in
// nanoseconds since the epoch).
void removeQuietMatches(const QDir &dir, const QRegularExpression &temporary, qint64 now)
{
    const QStringList names = dir.entryList({QStringLiteral(".*") + kTemporaryMarker + QLatin1Char('*')},
                                            QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (!temporary.match(name).hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat info;
        if (::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (now - stampOf(info).modified >= kTemporaryQuietNs)
            ::unlink(path.constData());
    }
}

} // namespace

PathStatus statusOf(const QString &path)
{
    struct stat info;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return PathStatus{true, S_ISREG(info.st_mode), stampOf(info)};
}

FileRead readRegularFile(const QString &path, qint64 maxBytes)
{
    RegularFile file(path);
    FileRead result{file.outcome(), {}, file.stamp()};
    if (!file.isOpen())
        return result;
    if (file.stamp().size > maxBytes) {
        result.outcome = ReadOutcome::tooLarge;
        return result;
    }
    // The size may change under us: read to the end, never past the bound.
    QByteArray bytes(qsizetype(file.stamp().size) + 1, Qt::Uninitialized);
    qint64 filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > maxBytes) {
                result.outcome = ReadOutcome::tooLarge;
                return result;
            }
            bytes.resize(qsizetype(std::min(maxBytes + 1, filled + kChunk)));
        }
        const qint64 got = file.read(bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            result.outcome = ReadOutcome::failed;
            return result;
        }
        if (got == 0)
            break;
        filled += got;
    }
    bytes.resize(qsizetype(filled));
    result.bytes = std::move(bytes);
    return result;
}

bool replaceFile(const QString &path, const QByteArray &bytes)
{
    return commitFile(path, [&bytes](int fd) { return writeAll(fd, bytes.constData(), bytes.size()); });
}

QString keepCopyBeside(const QString &source, const QString &prefix, const QString &stamp, const QString &extension,
                       qint64 copyLimit)
{
    const QFileInfo sourceInfo(source);
    const QDir folder = sourceInfo.dir();
    const PathStatus original = statusOf(source);
    if (!original.regular)
        return {};
    const bool move = original.stamp.size > copyLimit;
    // The same damage seen again (by another process, or after a restart)
    // is kept once. A file moved aside cannot be seen again.
    const QStringList kept =
        move ? QStringList() : folder.entryList({prefix + QLatin1Char('*') + extension}, QDir::Files, QDir::Name);
    for (const QString &name : kept) {
        const QString path = folder.filePath(name);
        if (statusOf(path).stamp.size == original.stamp.size && sameContents(source, path))
            return path;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString target = folder.filePath(
            prefix + stamp + (attempt == 0 ? QString() : QLatin1Char('-') + QString::number(attempt)) + extension);
        if (statusOf(target).exists || QFileInfo(target).isSymLink())
            continue;
        const bool keptAside = move ? moveWithoutReplacing(source, target) : copyRegularFile(source, target);
        return keptAside ? target : QString();
    }
    return {};
}

void removeLeftoverTemporaries(const QString &folder, const QString &extension)
{
    // Only names of our own form: ".<name><extension>.orvanta-save-XXXXXX".
    // What QSaveFile used to leave ("<name>.json.XXXXXX") is also what a
    // user names a copy ("widgets.json.backup"), and is left alone.
    const QString tag = QRegularExpression::escape(kTemporaryMarker)
        + QStringLiteral("[A-Za-z0-9]{%1}$").arg(kTemporaryTagLength);
    const QDir dir(folder);
    const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
    removeQuietMatches(dir, QRegularExpression(QStringLiteral("^\\..+") + QRegularExpression::escape(extension) + tag),
                       now);
    // A document that is a symbolic link is saved in its target's folder,
    // where a killed save leaves its temporary; there only that document's
    // own are taken, whatever else that folder holds.
    const QStringList documents =
        dir.entryList({QLatin1Char('*') + extension}, QDir::Files | QDir::System);
    for (const QString &name : documents) {
        const QString path = dir.filePath(name);
        if (!QFileInfo(path).isSymLink())
            continue;
        const QFileInfo target(resolvedTarget(path));
        removeQuietMatches(target.dir(),
                           QRegularExpression(QLatin1Char('^')
                                              + QRegularExpression::escape(QLatin1Char('.') + target.fileName()) + tag),
                           now);
    }
}

} // namespace orvanta
