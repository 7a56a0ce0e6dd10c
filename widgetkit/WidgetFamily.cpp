/*
 * Maps each widget family to its identifier string, its display title and its pixel size, and maps
 * an identifier back to its family. allFamilies fixes the order in which familyFromName searches.
 */
#include "WidgetFamily.h"

namespace orvanta::widgetkit {

QString familyName(WidgetFamily family)
{
    switch (family) {
    case WidgetFamily::systemSmall: return QStringLiteral("systemSmall");
    case WidgetFamily::systemMedium: return QStringLiteral("systemMedium");
    case WidgetFamily::systemLarge: return QStringLiteral("systemLarge");
    case WidgetFamily::systemExtraLarge: return QStringLiteral("systemExtraLarge");
    }
    // Reached only for a value outside the four enumerators, which gets an empty name.
    return {};
}

std::optional<WidgetFamily> familyFromName(const QString &name)
{
    for (WidgetFamily family : allFamilies()) {
        if (familyName(family) == name)
            return family;
    }
    // Any string that is not exactly one of the four identifiers gives nullopt; the comparison is
    // case-sensitive.
    return std::nullopt;
}

QString familyTitle(WidgetFamily family)
{
    switch (family) {
    case WidgetFamily::systemSmall: return QStringLiteral("Small");
    case WidgetFamily::systemMedium: return QStringLiteral("Medium");
    case WidgetFamily::systemLarge: return QStringLiteral("Large");
    case WidgetFamily::systemExtraLarge: return QStringLiteral("Extra Large");
    }
    // Reached only for a value outside the four enumerators, which gets an empty title.
    return {};
}

QSize familySize(WidgetFamily family)
{
    // Large fits two columns of four 83-point cards, thirteen golf lines or
    // a header and ten calendar rows; extra large is two large side by side.
    switch (family) {
    case WidgetFamily::systemSmall: return {170, 170};
    case WidgetFamily::systemMedium: return {364, 170};
    case WidgetFamily::systemLarge: return {364, 382};
    // The width is 764 = 2 × 364 + 36, with the same height as large.
    case WidgetFamily::systemExtraLarge: return {764, 382};
    }
    // A value outside the four enumerators gets the large size.
    return {364, 382};
}

QList<WidgetFamily> allFamilies()
{
    return {WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::systemLarge,
            WidgetFamily::systemExtraLarge};
}

} // namespace orvanta::widgetkit
