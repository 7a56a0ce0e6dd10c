/*
 * A store maps its group to a folder under the generic config location, or under the test root,
 * and each key to "<key>.json" in it. Every method builds its path through folder and filePath,
 * and an empty path makes it return empty, nothing or false. Reading, replacing, backing up and
 * removing leftovers go to the SafeFile helpers with maxDocumentBytes as the bound. The only
 * shared state is the test root, guarded by a mutex.
 */
#include "AppGroupStore.h"

#include "Clock.h"
#include "Config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QStandardPaths>

namespace orvanta {

namespace {

QMutex &rootMutex()
{
    static QMutex mutex;
    return mutex;
}

QString &testRoot()
{
    static QString root;
    return root;
}

QString root()
{
    {
        // The lock covers only the test root and is released before the system lookup. An empty
        // test root falls through to the system's location.
        const QMutexLocker lock(&rootMutex());
        if (!testRoot().isEmpty())
            return testRoot();
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// Keys and groups become file names: letters, digits, dots, dashes and
// underscores, never a name of dots only.
bool isPlainName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._-]+$"));
    // The pattern admits no slash, so a name cannot leave its folder. A name of dots only is
    // refused: ".." has two dots in two characters.
    return plain.match(name).hasMatch() && name.count(QLatin1Char('.')) != name.size();
}

} // namespace

AppGroupStore::AppGroupStore(QString group)
    : m_group(std::move(group))
{
}

AppGroupStore AppGroupStore::widgets()
{
    return AppGroupStore(Config::widgetsGroup());
}

AppGroupStore AppGroupStore::app()
{
    return AppGroupStore(Config::appGroup());
}

QString AppGroupStore::folder() const
{
    const QString base = root();
    if (base.isEmpty() || !isPlainName(m_group))
        return {};
    return base + QLatin1Char('/') + m_group;
}

QString AppGroupStore::filePath(const QString &key) const
{
    const QString dir = folder();
    if (dir.isEmpty() || !isPlainName(key))
        return {};
    return dir + QLatin1Char('/') + key + QStringLiteral(".json");
}

std::optional<QByteArray> AppGroupStore::read(const QString &key) const
{
    FileRead file = readFile(key);
    // Every outcome other than a read gives nothing, so a missing file and a damaged one look
    // alike here; readFile tells them apart.
    if (file.outcome != ReadOutcome::read)
        return std::nullopt;
    return std::move(file.bytes);
}

FileRead AppGroupStore::readFile(const QString &key) const
{
    const QString path = filePath(key);
    if (path.isEmpty())
        return {};
    return readRegularFile(path, maxDocumentBytes);
}

bool AppGroupStore::contains(const QString &key) const
{
    const QString path = filePath(key);
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool AppGroupStore::write(const QString &key, const QByteArray &value) const
{
    // A document no read would take is as good as lost: refused here, so the
    // caller says it was not saved and the stored one stays.
    if (value.size() > maxDocumentBytes)
        return false;
    const QString path = filePath(key);
    // mkpath creates the group's folder on the first write and succeeds when it already exists.
    if (path.isEmpty() || !QDir().mkpath(folder()))
        return false;
    return replaceFile(path, value);
}

QString AppGroupStore::keepBackup(const QString &key) const
{
    const QString path = filePath(key);
    if (path.isEmpty())
        return {};
    // The backup is named key + ".damaged-" + a UTC stamp in yyyyMMdd-HHmmss + ".json", beside the
    // key's file.
    return keepCopyBeside(path, key + QStringLiteral(".damaged-"),
                          Clock::now().toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss")), QStringLiteral(".json"),
                          maxDocumentBytes);
}

void AppGroupStore::removeLeftoverTemporaries() const
{
    const QString dir = folder();
    if (!dir.isEmpty())
        orvanta::removeLeftoverTemporaries(dir, QStringLiteral(".json"));
}

void AppGroupStore::setRootForTesting(const QString &root)
{
    const QMutexLocker lock(&rootMutex());
    testRoot() = root;
}

} // namespace orvanta
