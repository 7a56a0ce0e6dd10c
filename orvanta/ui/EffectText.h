#pragma once

#include "GradientSpec.h"
#include "ShadowStack.h"

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace orvanta {

struct TextLook
{
    TextLook() = default;
    TextLook(QFont font, GradientSpec fill = GradientSpec::flat(Qt::white), ShadowStack shadows = {},
             bool tabularDigits = false)
        : font(std::move(font)), fill(std::move(fill)), shadows(std::move(shadows)), tabularDigits(tabularDigits)
    {
    }

    QFont font;
    GradientSpec fill = GradientSpec::flat(Qt::white);
    ShadowStack shadows;
    // Digits in cells of equal width, so that changing numbers stand still.
    bool tabularDigits = false;
};

// The rectangle `text` covers when aligned in `rect` by `alignment`.
QRectF textBounds(const QRectF &rect, Qt::Alignment alignment, const QString &text, const TextLook &look);

// One line of text with its fill (a gradient spans the text itself) and
// its shadows behind it. The text is drawn directly, so it stays crisp.
void paintText(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text,
               const TextLook &look);
// The same, for a caller that has measured the text's width in the look
// already: shaping a line of text is most of what measuring it costs.
void paintText(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text,
               const TextLook &look, qreal width);

// A shape filled with a style, its shadows behind it.
// Give `cacheKey` (naming the shape) to keep its blurred shadows between paints.
void paintShape(QPainter &painter, const QPainterPath &shape, const GradientSpec &fill, const ShadowStack &shadows,
                const QString &cacheKey = {});

} // namespace orvanta
