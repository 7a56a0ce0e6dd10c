#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QPainter;
class QRectF;

namespace orvanta {

// Symbol names of the designs, drawn from the Material icon font and tinted
// by the caller. Sizes are the point size the designs give the symbol.
namespace Icons {

// The icon font's glyph for `symbol`; empty for a name the module lacks.
QString glyph(const QString &symbol);
bool has(const QString &symbol);
QStringList allSymbols();

// The icon font at `pixelSize`. The first call (or prepareFont()) picks
// the file the font is read from.
QFont font(qreal pixelSize);
// The system may hold the icon font in several files, a compressed one
// among them, and the font database may pick that one: every thread that
// draws an icon would then spend milliseconds unpacking it. This registers
// the plain TrueType file, where the system has one, so that it is the one
// read. Runs once, whichever thread asks first (start-up asks from a worker
// thread).
void prepareFont();
// Draws `symbol` centred in `rect`. Triangles the font draws small are
// scaled up and the right-half circle is mirrored, so every name looks
// like its design.
void draw(QPainter &painter, const QRectF &rect, const QString &symbol, const QColor &color, qreal pixelSize);
QPixmap pixmap(const QString &symbol, const QColor &color, qreal pixelSize, qreal devicePixelRatio = 1.0);
QIcon icon(const QString &symbol, const QColor &color, qreal pixelSize);

} // namespace Icons
} // namespace orvanta
