/*
 * Copies the system environment and overrides the display platform, the home folder and the XDG
 * folders, placing the config, cache and data folders under home.
 */
#include "IsolatedEnvironment.h"

#include <QDir>

QProcessEnvironment isolatedEnvironment(const QString &home)
{
    const QDir dir(home);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    // The runtime folder is home itself, not a subfolder.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    return environment;
}
