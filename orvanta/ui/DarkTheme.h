#pragma once

#include <QColor>
#include <QPalette>

class QApplication;
class QWidget;

namespace orvanta {

// The application is always dark: its palette, scroll bars and the colours
// the designs name.
namespace DarkTheme {

// An sRGB colour from components between 0 and 1.
QColor srgb(double red, double green, double blue, double opacity = 1.0);
// White at `opacity` (0 to 1).
QColor white(double opacity);
QColor black(double opacity = 1.0);
// The designs' "secondary" foreground.
QColor secondary();
// The opaque window background, near-black.
QColor windowBackground();

// Dark palette, the Fusion style with thin scroll bars and see-through
// scroll areas, and the text font.
void apply(QApplication &application);
// Black or white, whichever contrasts more with `background`.
QColor readableOn(const QColor &background);
// Marks selections (menu items, list rows, focused controls) in `accent`
// instead of the palette's blue, with text that reads on it.
void setAccent(const QColor &accent);
// Gives `widget` (a label, say) and its children `color` for their text,
// through the palette: a style sheet would put them under the much slower
// style-sheet style.
void setTextColor(QWidget *widget, const QColor &color);
// The palette the desktop gave the application before `apply` replaced it:
// what the tray icon, drawn on the desktop's panel, takes its colour from.
QPalette desktopPalette();

} // namespace DarkTheme
} // namespace orvanta
