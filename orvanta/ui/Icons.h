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

QFont font(qreal pixelSize);
// Draws `symbol` centred in `rect`. Triangles the font draws small are
// scaled up and the right-half circle is mirrored, so every name looks
// like its design.
void draw(QPainter &painter, const QRectF &rect, const QString &symbol, const QColor &color, qreal pixelSize);
QPixmap pixmap(const QString &symbol, const QColor &color, qreal pixelSize, qreal devicePixelRatio = 1.0);
QIcon icon(const QString &symbol, const QColor &color, qreal pixelSize);

} // namespace Icons
} // namespace orvanta
