#pragma once

class QApplication;

namespace orvanta::widgetkit {

// The host's menus, dialogs and gallery in the application's dark look:
// its palette, style and font, with selections in the accent the
// application published for the widgets.
void applyHostTheme(QApplication &application);
// Takes up an accent chosen since; run before a menu or dialog opens.
void refreshHostAccent();

} // namespace orvanta::widgetkit
