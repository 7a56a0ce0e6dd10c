#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

namespace orvanta::widgetkit {

// The sizes a widget can be placed at. Providers read it for their page
// sizes, views for their layout.
enum class WidgetFamily { systemSmall, systemMedium, systemLarge, systemExtraLarge };

// "systemSmall" ... "systemExtraLarge": the names files and the command line use.
QString familyName(WidgetFamily family);
std::optional<WidgetFamily> familyFromName(const QString &name);
// What the gallery shows for a family.
QString familyTitle(WidgetFamily family);
// The host's window size for a family, in device-independent pixels.
QSize familySize(WidgetFamily family);

QList<WidgetFamily> allFamilies();

} // namespace orvanta::widgetkit
