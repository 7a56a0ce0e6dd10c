/*
 * Loads a widget extension from one plug-in file in an absolute folder and hands back its
 * WidgetBundle, or null with a reason. Paths are checked first, then the plug-in's IID is read
 * from its metadata, and only then is its instance created and cast. Loaders that succeed are kept
 * for the rest of the process.
 */
#include "BundleLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace orvanta::widgetkit {

WidgetBundle *loadWidgetBundle(const QString &folder, const QString &fileName, QString *error)
{
    auto fail = [error](const QString &reason) -> WidgetBundle * {
        if (error)
            *error = reason;
        return nullptr;
    };
    // A relative folder or a name with a slash could reach a file outside the given folder, so
    // both are refused before any file is looked at.
    if (QDir::isRelativePath(folder) || fileName.contains(QLatin1Char('/')) || fileName.isEmpty())
        return fail(QStringLiteral("the extension folder must be absolute and the name a file name"));
    const QFileInfo file(QDir(folder).filePath(fileName));
    if (!file.isFile())
        return fail(QStringLiteral("no widget extension at %1").arg(file.filePath()));
    // Loaders are kept, never destroyed, so the library stays loaded until
    // the process ends.
    static auto *loaders = new QList<QPluginLoader *>;
    auto *loader = new QPluginLoader(file.absoluteFilePath());
    // QPluginLoader reads the metadata without loading the library, so a file with another IID is
    // turned away before any of its code runs.
    if (loader->metaData().value(QStringLiteral("IID")).toString() != QLatin1String(OrvantaWidgetBundle_iid)) {
        const QString reason = loader->errorString();
        delete loader;
        return fail(QStringLiteral("%1 is no widget extension (%2)").arg(file.filePath(), reason));
    }
    QObject *instance = loader->instance();
    auto *bundle = qobject_cast<WidgetBundle *>(instance);
    if (!bundle) {
        const QString reason = loader->errorString();
        delete loader;
        return fail(QStringLiteral("%1 did not load: %2").arg(file.filePath(), reason));
    }
    // Kept in the never-freed list so the library, and the bundle pointer returned from it, stay
    // valid.
    loaders->append(loader);
    return bundle;
}

QString installedExtensionFolder()
{
    return QStringLiteral(ORVANTA_WIDGET_EXTENSION_DIR);
}

QString installedExtensionFileName()
{
    return QStringLiteral(ORVANTA_WIDGET_EXTENSION_FILE);
}

} // namespace orvanta::widgetkit
