#include "SafeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace orvanta;

// The program watches the renames, links and syncs that reach the C library,
// so a test can see in which order a save puts its parts on the disk.
namespace {

QMutex journalMutex;
bool journaling = false;
QStringList journal;

void note(const QString &event)
{
    const QMutexLocker lock(&journalMutex);
    if (journaling)
        journal.append(event);
}

QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

extern "C" int fsync(int fd)
{
    note(QStringLiteral("sync ") + canonical(QStringLiteral("/proc/self/fd/%1").arg(fd)));
    return int(::syscall(SYS_fsync, fd));
}

// A save puts its file in place with a rename, or, when it replaces no file,
// by linking its unnamed temporary under the name.
extern "C" int rename(const char *from, const char *to)
{
    using Rename = int (*)(const char *, const char *);
    static const auto next = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    const int result = next(from, to);
    if (result == 0)
        note(QStringLiteral("place ") + canonical(QFile::decodeName(to)));
    return result;
}

extern "C" int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags)
{
    using Link = int (*)(int, const char *, int, const char *, int);
    static const auto next = reinterpret_cast<Link>(::dlsym(RTLD_NEXT, "linkat"));
    const int result = next(fromFolder, from, toFolder, to, flags);
    if (result == 0 && toFolder == AT_FDCWD)
        note(QStringLiteral("place ") + canonical(QFile::decodeName(to)));
    return result;
}

namespace {

class Journal
{
public:
    Journal()
    {
        const QMutexLocker lock(&journalMutex);
        journal.clear();
        journaling = true;
    }
    ~Journal()
    {
        const QMutexLocker lock(&journalMutex);
        journaling = false;
    }
    QStringList events() const
    {
        const QMutexLocker lock(&journalMutex);
        return journal;
    }
};

void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The rename that puts a save in place used to stay in memory for as long as
// the system liked: a power cut could bring the old document back after the
// new one was reported saved.
TEST(SafeFile, AReplacementIsOnTheDiskBeforeItIsReportedSaved)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.json"));
    for (const QByteArray &old : {QByteArray(), QByteArray("{\"old\":1}")}) {
        SCOPED_TRACE(old.isEmpty() ? "a first save" : "a replacement");
        QFile::remove(path);
        if (!old.isEmpty())
            writeRaw(path, old);
        const Journal watch;
        ASSERT_TRUE(replaceFile(path, "{\"new\":2}"));
        const QStringList events = watch.events();
        const qsizetype placed = events.lastIndexOf(QStringLiteral("place ") + canonical(path));
        ASSERT_GE(placed, 0) << events.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(events.mid(placed).contains(QStringLiteral("sync ") + canonical(dir.path())))
            << events.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(contentsOf(path), "{\"new\":2}");
    }
}

// A damaged document too large to read used to be copied in full, on the
// thread that asked, before it could be replaced.
TEST(SafeFile, ADamagedFileIsCopiedAsideOrMovedWhenTooLargeToRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.json"));
    const qint64 limit = 64;
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool moved;
    } cases[] = {
        {"within the limit", QByteArray(limit, 'x'), false},
        {"beyond the limit", QByteArray(limit + 1, 'y'), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeRaw(path, c.bytes);
        const auto inode = statusOf(path).stamp.inode;
        const Journal watch;
        const QString kept = keepCopyBeside(path, QStringLiteral("doc.damaged-"), QString::fromLatin1(c.name),
                                            QStringLiteral(".json"), limit);
        ASSERT_EQ(kept, dir.filePath(QStringLiteral("doc.damaged-%1.json").arg(QLatin1String(c.name))));
        EXPECT_EQ(contentsOf(kept), c.bytes);
        EXPECT_EQ(statusOf(kept).stamp.inode == inode, c.moved);
        EXPECT_EQ(QFileInfo::exists(path), !c.moved);
        EXPECT_TRUE(watch.events().contains(QStringLiteral("sync ") + canonical(dir.path())))
            << "what is kept stays kept";
    }

    // A name already taken is never moved over.
    writeRaw(path, QByteArray(limit + 1, 'z'));
    const QString again = keepCopyBeside(path, QStringLiteral("doc.damaged-"), QStringLiteral("beyond the limit"),
                                         QStringLiteral(".json"), limit);
    EXPECT_EQ(again, dir.filePath(QStringLiteral("doc.damaged-beyond the limit-1.json")));
    EXPECT_EQ(contentsOf(dir.filePath(QStringLiteral("doc.damaged-beyond the limit.json"))), QByteArray(limit + 1, 'y'));
}

// A save killed between writing its temporary and the rename left the
// temporary for good.
TEST(SafeFile, TemporariesThatSavesLeftBehindAreRemovedOnceQuiet)
{
    QTemporaryDir dir;
    const qint64 hourAgo = QDateTime::currentSecsSinceEpoch() - 3600;
    const struct
    {
        const char *name;
        bool old;
        bool removed;
    } cases[] = {
        {"favoriteTeams.v1.json.Ab3dE9", true, true},
        {"widgets.json.QWERTY", true, true},
        // A save under way, perhaps in another process.
        {"favoriteTeams.v1.json.Zx81pq", false, false},
        // Not a temporary of a document.
        {"favoriteTeams.v1.json", true, false},
        {"favoriteTeams.v1.damaged-20260307-090501.json", true, false},
        {"notes.txt.Ab3dE9", true, false},
        {"widgets.json.Ab3d", true, false},
        {"widgets.json.Ab3d-9", true, false},
        {".json.Ab3dE9", true, false},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        writeRaw(path, "{");
        if (c.old) {
            const timespec times[2] = {{hourAgo, 0}, {hourAgo, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        }
    }
    // Only regular files: a folder of that name is left.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("trackedPlayers.v1.json.Ab3dE9")));

    removeLeftoverTemporaries(dir.path(), QStringLiteral(".json"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QLatin1String(c.name))), !c.removed);
    }
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("trackedPlayers.v1.json.Ab3dE9"))).isDir());
}
