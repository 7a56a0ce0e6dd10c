#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace orvanta {

// The settings file the application shares with its widgets: an INI file
// named by the widgets' group under the generic config location, so the
// widget process opens the same file. Each call gives a fresh object that
// has re-read the file, so what another process wrote is seen.
std::unique_ptr<QSettings> sharedDefaults();

// The file sharedDefaults() uses; empty when no config location exists
// and the application's own settings stand in.
QString sharedDefaultsPath();

// Tests point the suite at a file of their own; an empty path restores it.
void setSharedDefaultsPathForTesting(const QString &path);

} // namespace orvanta
