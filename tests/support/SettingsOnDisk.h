#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

// The application's settings file in `folder` (a FullDisk's, say) while this
// lives, and back in its own place afterwards.
class SettingsOnDisk
{
public:
    explicit SettingsOnDisk(const QString &folder);
    ~SettingsOnDisk();
    SettingsOnDisk(const SettingsOnDisk &) = delete;
    SettingsOnDisk &operator=(const SettingsOnDisk &) = delete;

    // The settings file, under `folder`.
    QString file() const;
    // What the next start of the application reads for `key`: the file as it
    // is on disk now, read by settings that share nothing with this
    // process's (whose values not yet written stay out of it). Invalid when
    // the file holds no such key.
    QVariant storedOnDisk(const QString &key) const;

private:
    QString m_ownPath;
    QTemporaryDir m_copies;
};
