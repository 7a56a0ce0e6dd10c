/*
 * Resolves and opens the INI file shared with the widgets. A path set for tests, read under the
 * mutex, wins over the generic config location joined with the widgets group name. When no
 * location exists, sharedDefaults() returns a default QSettings instead, and a file it opens is
 * synced so another process's writes show.
 */
#include "SharedDefaults.h"

#include "Config.h"

#include <QDir>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>

namespace orvanta {

namespace {
QMutex &pathMutex()
{
    static QMutex mutex;
    return mutex;
}

QString &testPath()
{
    static QString path;
    return path;
}
} // namespace

QString sharedDefaultsPath()
{
    {
        // The lock covers only the test-path check, so the location lookup runs unlocked.
        const QMutexLocker lock(&pathMutex());
        if (!testPath().isEmpty())
            return testPath();
    }
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (dir.isEmpty())
        return {};
    return dir + QLatin1Char('/') + Config::widgetsGroup() + QStringLiteral(".ini");
}

std::unique_ptr<QSettings> sharedDefaults()
{
    const QString path = sharedDefaultsPath();
    if (path.isEmpty())
        return std::make_unique<QSettings>();
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // Qt shares parsed files within a process; sync() picks up a newer file.
    settings->sync();
    return settings;
}

void setSharedDefaultsPathForTesting(const QString &path)
{
    const QMutexLocker lock(&pathMutex());
    testPath() = path;
}

} // namespace orvanta
