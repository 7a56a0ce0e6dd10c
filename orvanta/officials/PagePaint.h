#pragma once

#include "Effects.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <QCoroTask>

class QPainter;
class QWidget;

namespace orvanta {

// How one run of page text is set: font, colour and whether its digits sit
// in cells of equal width.
struct PageTextStyle
{
    QFont font;
    QColor color = Qt::white;
    bool tabular = false;

    qreal ascent() const;
    qreal height() const; // ascent + descent
    qreal width(const QString &text) const;
};

namespace PagePaint {

// White at `opacity` in the page's own colour terms.
QColor white(double opacity);

// Draws one line with its top at `top`; returns the width used. With
// `maxWidth` the text first shrinks down to `minScale` of its size, then
// elides.
qreal drawLine(QPainter &painter, QPointF topLeft, const PageTextStyle &style, const QString &text,
               qreal maxWidth = -1, qreal minScale = 1.0);
// As drawLine, right-aligned to `right`.
void drawLineRight(QPainter &painter, qreal right, qreal top, const PageTextStyle &style, const QString &text);
// One line with the tie-dye lettering effect behind it when that theme is on.
void drawDecorated(QPainter &painter, QPointF topLeft, const PageTextStyle &style, const QString &text,
                   const DizazodeVevu &effect, qreal maxWidth = -1, qreal minScale = 1.0);

// Wrapped text: the height it takes at `width`, at most `maxLines` lines
// (0: no limit), `extraLeading` added between lines.
qreal wrappedHeight(const PageTextStyle &style, const QString &text, qreal width, int maxLines = 0,
                    qreal extraLeading = 0);
void drawWrapped(QPainter &painter, const QRectF &rect, const PageTextStyle &style, const QString &text,
                 int maxLines = 0, qreal extraLeading = 0);

// The font scaled down so `text` fits `maxWidth`, but not below `minScale`.
QFont fittedFont(const QFont &font, const QString &text, qreal maxWidth, qreal minScale);

} // namespace PagePaint

// A logo or headshot that a painted widget draws itself: it loads through
// the shared logo cache when first painted and repaints its owner on
// arrival. Until then it draws the lettered placeholder (no letter for an
// empty abbreviation).
class PaintedLogo
{
public:
    PaintedLogo(QWidget *owner, const QString &address, const QString &abbr, qreal size);

    QString address() const { return m_address; }
    bool hasImage() const { return !m_image.isNull(); }
    // Draws at `topLeft`; a circle clip for photos.
    void paint(QPainter &painter, QPointF topLeft, bool circle = false);

    // Loads started by any painted logo and not yet ended, so a snapshot
    // can wait for its pictures.
    static int loadsInFlight();

private:
    QCoro::Task<> fetch();

    QWidget *m_owner;
    QString m_address;
    QString m_abbr;
    qreal m_size;
    QImage m_image;
    bool m_requested = false;
};

} // namespace orvanta
