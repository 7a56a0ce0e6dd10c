#include "SafeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdarg>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orvanta;

// The program watches the renames, links and syncs that reach the C library,
// so a test can see in which order a save puts its parts on the disk.
namespace {

QMutex journalMutex;
bool journaling = false;
QStringList journal;

// Ways a folder refuses its sync, as a folder without read permission (which
// root passes) or some network file systems do.
enum class FolderFault {
    none,
    cannotOpen,
    cannotSync,
};
std::atomic<FolderFault> folderFault = FolderFault::none;
// A save killed between writing its temporary and putting it in place.
std::atomic<bool> dieAtRename = false;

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
    struct stat info;
    if (folderFault == FolderFault::cannotSync && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        errno = EIO;
        return -1;
    }
    return int(::syscall(SYS_fsync, fd));
}

namespace {

int openFile(const char *path, int flags, va_list rest)
{
    const mode_t mode = (flags & (O_CREAT | __O_TMPFILE)) != 0 ? mode_t(va_arg(rest, int)) : 0;
    if (folderFault == FolderFault::cannotOpen && (flags & O_DIRECTORY) != 0) {
        errno = EACCES;
        return -1;
    }
    return int(::syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

} // namespace

extern "C" int open(const char *path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int fd = openFile(path, flags, rest);
    va_end(rest);
    return fd;
}

extern "C" int open64(const char *path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int fd = openFile(path, flags, rest);
    va_end(rest);
    return fd;
}

// A save puts its file in place with a rename, or, when it replaces no file,
// by linking its unnamed temporary under the name.
extern "C" int rename(const char *from, const char *to)
{
    using Rename = int (*)(const char *, const char *);
    static const auto next = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    if (dieAtRename)
        ::_exit(0);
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

void makeOld(const QString &path)
{
    const qint64 hourAgo = QDateTime::currentSecsSinceEpoch() - 3600;
    const timespec times[2] = {{hourAgo, 0}, {hourAgo, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Saves `document` in a child process killed at the rename, as a kill in
// the middle of a save would, and returns the name of the temporary it left
// in `folder`; empty, with a failure, when it left none or several.
QString temporaryOfAKilledSave(const QString &document, const QString &folder)
{
    const QStringList before = namesIn(folder);
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "no child process";
        return {};
    }
    if (child == 0) {
        dieAtRename = true;
        replaceFile(document, "{\"new\":2}");
        ::_exit(1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the save did not reach its rename";
        return {};
    }
    QStringList left = namesIn(folder);
    for (const QString &name : before)
        left.removeOne(name);
    if (left.size() != 1) {
        ADD_FAILURE() << left.join(QLatin1Char(' ')).toStdString();
        return {};
    }
    return left.first();
}

} // namespace

// The rename that puts a save in place stays in memory for as long as the
// system likes until its folder is synced: a power cut could bring the old
// document back after the new one was reported saved.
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

// A document reached through a symbolic link is renamed in its target's
// folder, and that folder is the one synced; the link stays a link.
TEST(SafeFile, ASaveThroughALinkSyncsTheFolderTheDocumentLivesIn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    const QString target = dir.filePath(QStringLiteral("real/doc.json"));
    const QString link = dir.filePath(QStringLiteral("doc.json"));
    writeRaw(target, "{\"old\":1}");
    ASSERT_TRUE(QFile::link(QStringLiteral("real/doc.json"), link));

    const Journal watch;
    ASSERT_TRUE(replaceFile(link, "{\"new\":2}"));
    const QStringList events = watch.events();
    const qsizetype placed = events.lastIndexOf(QStringLiteral("place ") + canonical(target));
    ASSERT_GE(placed, 0) << events.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(events.mid(placed).contains(QStringLiteral("sync ") + canonical(dir.filePath(QStringLiteral("real")))))
        << events.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentsOf(target), "{\"new\":2}");
}

// Once the new document is renamed into place it is saved: a folder that
// then cannot be opened or synced must not turn that into "not saved" (nor a
// file moved aside into "nothing kept") while the disk holds the new state.
TEST(SafeFile, AFolderThatCannotBeSyncedAfterTheRenameStillReportsTheSave)
{
    for (const FolderFault fault : {FolderFault::cannotOpen, FolderFault::cannotSync}) {
        SCOPED_TRACE(fault == FolderFault::cannotOpen ? "a folder that cannot be opened" : "a sync that fails");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("doc.json"));
        folderFault = fault;
        const bool firstSaved = replaceFile(path, "{\"first\":1}");
        const bool replaced = replaceFile(path, "{\"second\":2}");
        const QString copied = keepCopyBeside(path, QStringLiteral("doc.damaged-"), QStringLiteral("copy"),
                                              QStringLiteral(".json"), 1024);
        const QString moved = keepCopyBeside(path, QStringLiteral("doc.damaged-"), QStringLiteral("move"),
                                             QStringLiteral(".json"), 4);
        folderFault = FolderFault::none;

        EXPECT_TRUE(firstSaved);
        EXPECT_TRUE(replaced);
        EXPECT_EQ(copied, dir.filePath(QStringLiteral("doc.damaged-copy.json")));
        EXPECT_EQ(contentsOf(copied), "{\"second\":2}");
        EXPECT_EQ(moved, dir.filePath(QStringLiteral("doc.damaged-move.json")));
        EXPECT_EQ(contentsOf(moved), "{\"second\":2}");
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(namesIn(dir.path()),
                  QStringList({QStringLiteral("doc.damaged-copy.json"), QStringLiteral("doc.damaged-move.json")}))
            << "no temporary is left";
    }
}

// A damaged document too large to read is moved aside whole rather than
// copied in full, on the thread that asked, before it can be replaced.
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

// A save killed between writing its temporary and the rename leaves the
// temporary for good; the sweep that removes it must not take any
// "*.json.XXXXXX", a name users give their own copies too.
TEST(SafeFile, OnlyTemporariesOfOurOwnFormAreRemovedOnceQuiet)
{
    QTemporaryDir dir;

    // A save killed before its rename leaves a temporary of the form it
    // writes; the sweep must know it.
    const QString document = dir.filePath(QStringLiteral("widgets.json"));
    writeRaw(document, "{\"old\":1}");
    const QString killedSave = temporaryOfAKilledSave(document, dir.path());
    ASSERT_FALSE(killedSave.isEmpty());
    EXPECT_TRUE(killedSave.startsWith(QLatin1Char('.'))) << "hidden, as nothing of the user's";
    EXPECT_EQ(contentsOf(dir.filePath(killedSave)), "{\"new\":2}");

    const struct
    {
        const char *name;
        bool old;
        bool removed;
    } cases[] = {
        {".favoriteTeams.v1.json.orvanta-save-Ab3dE9", true, true},
        // A save under way, perhaps in another process.
        {".favoriteTeams.v1.json.orvanta-save-Zx81pq", false, false},
        // The user's own files, and temporaries of the old form, which look
        // the same.
        {"widgets.json.backup", true, false},
        {"favoriteTeams.v1.json.broken", true, false},
        {"widgets.json.before", true, false},
        {"favoriteTeams.v1.json.Ab3dE9", true, false},
        {".widgets.json.QWERTY", true, false},
        // Not a temporary of a document.
        {"favoriteTeams.v1.json", true, false},
        {"favoriteTeams.v1.damaged-20260307-090501.json", true, false},
        {".notes.txt.orvanta-save-Ab3dE9", true, false},
        {".widgets.json.orvanta-save-Ab3d", true, false},
        {".widgets.json.orvanta-save-Ab3dE9-9", true, false},
        {"widgets.json.orvanta-save-Ab3dE9", true, false},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        writeRaw(path, "{");
        if (c.old)
            makeOld(path);
    }
    makeOld(dir.filePath(killedSave));
    // Only regular files: a folder or a link of that name is left.
    const QString folderOfThatName = dir.filePath(QStringLiteral(".trackedPlayers.v1.json.orvanta-save-Ab3dE9"));
    const QString linkOfThatName = dir.filePath(QStringLiteral(".widgets.json.orvanta-save-L1nk00"));
    ASSERT_TRUE(QDir().mkdir(folderOfThatName));
    ASSERT_TRUE(QFile::link(document, linkOfThatName));
    makeOld(linkOfThatName);

    removeLeftoverTemporaries(dir.path(), QStringLiteral(".json"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QLatin1String(c.name))), !c.removed);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(killedSave))) << "the killed save's temporary is removed";
    EXPECT_EQ(contentsOf(document), "{\"old\":1}");
    EXPECT_TRUE(QFileInfo(folderOfThatName).isDir());
    EXPECT_TRUE(QFileInfo(linkOfThatName).isSymLink());
}

// A document that is a symbolic link is saved in its target's folder, so a
// save killed there left its temporary where the sweep of the documents'
// own folder never looked.
TEST(SafeFile, AKilledSaveThroughALinkIsSweptInTheTargetsFolder)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkdir(QStringLiteral("store")) && root.mkdir(QStringLiteral("synced")));
    const QString store = dir.filePath(QStringLiteral("store"));
    const QString synced = dir.filePath(QStringLiteral("synced"));
    const QString target = dir.filePath(QStringLiteral("synced/teams.json"));
    const QString link = dir.filePath(QStringLiteral("store/favoriteTeams.v1.json"));
    writeRaw(target, "{\"old\":1}");
    ASSERT_TRUE(QFile::link(QStringLiteral("../synced/teams.json"), link));
    const QString killedSave = temporaryOfAKilledSave(link, synced);
    ASSERT_FALSE(killedSave.isEmpty());
    makeOld(dir.filePath(QStringLiteral("synced/") + killedSave));

    // What else that folder holds is not the document's: names a user
    // could give, and another document's temporaries.
    const QStringList others = {
        QStringLiteral("teams.json.backup"),
        QStringLiteral("teams.json.Ab3dE9"),
        QStringLiteral(".teams.json.QWERTY"),
        QStringLiteral(".teams.json.orvanta-save-Ab3dE9.old"),
        QStringLiteral(".notes.json.orvanta-save-Ab3dE9"),
    };
    for (const QString &name : others) {
        writeRaw(dir.filePath(QStringLiteral("synced/") + name), "{");
        makeOld(dir.filePath(QStringLiteral("synced/") + name));
    }

    removeLeftoverTemporaries(store, QStringLiteral(".json"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("synced/") + killedSave)))
        << killedSave.toStdString();
    QStringList expected = others + QStringList{QStringLiteral("teams.json")};
    expected.sort();
    EXPECT_EQ(namesIn(synced), expected);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentsOf(target), "{\"old\":1}");
}
