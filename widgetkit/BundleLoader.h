#pragma once

#include "WidgetBundle.h"

#include <QString>

namespace orvanta::widgetkit {

// Loads a widget extension: the plug-in file `fileName` in `folder` and
// nothing else (no search path, no other folder). Null, with the reason in
// `error`, when it is missing, does not load or is no widget bundle. The
// plug-in stays loaded for the life of the process.
WidgetBundle *loadWidgetBundle(const QString &folder, const QString &fileName, QString *error = nullptr);

// The folder the host loads its extension from, fixed when it was built.
QString installedExtensionFolder();
QString installedExtensionFileName();

} // namespace orvanta::widgetkit
