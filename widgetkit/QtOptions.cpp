/*
 * Filters a command line down to the program's own arguments. The first argument and every
 * argument not starting with a dash are kept. An option in the value list is dropped together with
 * the argument after it. Listed flags, and listed options written with an equals sign, are dropped
 * alone. Any other dashed argument is kept.
 */
#include "QtOptions.h"

#include <algorithm>

namespace orvanta::widgetkit {

namespace {
// The options Qt's GUI application, its widgets and its X11 platform read,
// with one dash or two.
const QStringList kTakingAValue{
    QStringLiteral("platform"),   QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),     QStringLiteral("qwindowgeometry"),    QStringLiteral("geometry"),
    QStringLiteral("qwindowicon"), QStringLiteral("icon"),              QStringLiteral("qwindowtitle"),
    QStringLiteral("title"),      QStringLiteral("session"),            QStringLiteral("style"),
    QStringLiteral("stylesheet"), QStringLiteral("display"),            QStringLiteral("name"),
    QStringLiteral("visual"),
};
const QStringList kFlags{
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("testability"),
    QStringLiteral("nograb"),  QStringLiteral("dograb"),      QStringLiteral("qmljsdebugger"),
};
const QStringList kWithValueAfterEquals{
    QStringLiteral("style="),
    QStringLiteral("stylesheet="),
    QStringLiteral("session="),
    QStringLiteral("qmljsdebugger="),
};
} // namespace

QStringList withoutQtOptions(const QStringList &arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // The first entry is the program name and is kept even if it starts with a dash; "-style
        // fusion" never reaches here with "fusion", because the value is skipped below.
        if (i == 0 || !argument.startsWith(QLatin1Char('-'))) {
            kept.append(argument);
            continue;
        }
        // "--style" and "-style" both give "style"; "---style" gives "-style", which matches no
        // list and is kept.
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        if (kTakingAValue.contains(name)) {
            // Skips the option's value as well; for a trailing "-platform" this moves i past the
            // end and the loop stops.
            ++i;
            continue;
        }
        // Only the listed prefixes count: "-style=fusion" gives "style=fusion" and is dropped,
        // while "-platform=xcb" matches no list and is kept.
        const bool withValue = std::any_of(kWithValueAfterEquals.cbegin(), kWithValueAfterEquals.cend(),
                                           [&name](const QString &prefix) { return name.startsWith(prefix); });
        if (!withValue && !kFlags.contains(name))
            kept.append(argument);
    }
    return kept;
}

} // namespace orvanta::widgetkit
