/*
 * Applies the dark theme to the application, then sets its accent from the published value.
 */
#include "HostTheme.h"

#include "AccentSettings.h"
#include "DarkTheme.h"

namespace orvanta::widgetkit {

void applyHostTheme(QApplication &application)
{
    DarkTheme::apply(application);
    refreshHostAccent();
}

void refreshHostAccent()
{
    DarkTheme::setAccent(readPublishedAccent());
}

} // namespace orvanta::widgetkit
