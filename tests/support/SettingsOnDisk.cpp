#include "SettingsOnDisk.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <unistd.h>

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
    // A second name for the same file, where both are on one file system:
    // a copy would need room, which a test of a full disk has taken away.
    if (::link(QFile::encodeName(file()).constData(), QFile::encodeName(copy).constData()) != 0
        && !QFile::copy(file(), copy))
        return {};
    return QSettings(copy, QSettings::IniFormat).value(key);
}
