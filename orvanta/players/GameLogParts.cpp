#include "GameLogParts.h"

#include "DarkTheme.h"
#include "GameLog.h"

namespace orvanta::playerpage {

namespace {

constexpr qreal kCellGap = 8;

} // namespace

QColor ringColor(const std::optional<QString> &result)
{
    // As the result colour, but fainter for anything that is neither.
    const QString text = result.value_or(QString()).toUpper();
    if (text.startsWith(u'W') || text.startsWith(u'L'))
        return resultColor(result);
    return DarkTheme::white(0.14);
}

// The x of each of `count` equal cells filling `left`..`right`.
QRectF cellRect(qreal left, qreal right, qsizetype count, qsizetype index, qreal top, qreal height)
{
    const qreal width = (right - left - kCellGap * qreal(count - 1)) / qreal(count);
    return {left + qreal(index) * (width + kCellGap), top, width, height};
}

void drawRule(QPainter &painter, qreal width, double opacity)
{
    painter.fillRect(QRectF(0, 0, width, 1), DarkTheme::white(opacity));
}

} // namespace orvanta::playerpage
