#include "SettingsOnDisk.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

SettingsOnDisk::SettingsOnDisk(const QString &folder)
    // The file is <path>/<organisation>/<application>.conf.
    : m_ownPath(QFileInfo(QFileInfo(QSettings().fileName()).absolutePath()).absolutePath())
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

SettingsOnDisk::~SettingsOnDisk()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_ownPath);
}

QString SettingsOnDisk::file() const
{
    return QSettings().fileName();
}

QVariant SettingsOnDisk::storedOnDisk(const QString &key) const
{
    // A file of another name: this process has read nothing of it.
    static int copies = 0;
    const QString copy = m_copies.filePath(QStringLiteral("settings-%1.conf").arg(++copies));
    if (!QFile::copy(file(), copy))
        return {};
    return QSettings(copy, QSettings::IniFormat).value(key);
}
