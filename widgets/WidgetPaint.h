#pragma once

#include "Fonts.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

namespace orvanta::widgetpaint {

// Colours of text on the widgets' black container.
QColor white(qreal opacity = 1.0);
// The platform's secondary label colour on dark, at a further opacity.
QColor secondary(qreal opacity = 1.0);

QFont textFont(qreal size, Fonts::Weight weight = Fonts::Weight::regular);
qreal lineHeight(const QFont &font);
qreal textWidth(const QFont &font, const QString &text);

// One line of text in `rect`, cut with an ellipsis when it does not fit.
void text(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font, const QColor &color,
          Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// As `text`, but a line too wide first shrinks, down to `minScale` of its
// size, and is cut only when that is not enough.
void fittedText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font, const QColor &color,
                Qt::Alignment alignment, qreal minScale);
// Text wrapped to the rect's width, lines centred; returns the height used.
qreal wrappedHeight(const QFont &font, qreal width, const QString &text);
void wrappedText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font, const QColor &color);

void symbol(QPainter &painter, const QRectF &rect, const QString &name, const QColor &color, qreal size);

struct LetterTile
{
    qreal cornerRadius;
    QColor fill;
    QFont letterFont;
    QColor letterColor;
};
// The logo fitted into `rect`, or the tile with the abbreviation's first
// character when there are no bytes or they are no image the application's
// logo decoding accepts.
void logoSquare(QPainter &painter, const QRectF &rect, const std::optional<QByteArray> &bytes, const QString &abbr,
                const LetterTile &tile);

// A vertical stack centred in `rect`: items of fixed heights, painted in order.
struct StackItem
{
    qreal height;
    std::function<void(QPainter &, const QRectF &)> paint;
};
void centredStack(QPainter &painter, const QRectF &rect, const QList<StackItem> &items, qreal spacing);

// The user's time style for hours and minutes.
QString shortTime(const QDateTime &instant);

} // namespace orvanta::widgetpaint
