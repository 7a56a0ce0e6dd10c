#include "ScoreLine.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace orvanta {

namespace {

qreal advance(const QFont &font, const QString &text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

// The font, made smaller only as far as the score needs to fit `width`.
QFont fontFitting(QFont font, const QString &score, qreal width)
{
    if (font.pixelSize() > 0) {
        while (font.pixelSize() > 1 && advance(font, score) > width)
            font.setPixelSize(font.pixelSize() - 1);
    } else {
        while (font.pointSizeF() > 1 && advance(font, score) > width)
            font.setPointSizeF(std::max<qreal>(1, font.pointSizeF() - 0.5));
    }
    return font;
}

// The score, then as much of the clock as fits; a clock with nothing left
// but its ellipsis is dropped.
QString withClock(const QFontMetricsF &metrics, const StatusParts &status, qreal room)
{
    const QString lead = status.score + StatusParts::separator();
    for (qreal clockRoom = room - metrics.horizontalAdvance(lead); clockRoom > 0; clockRoom -= 1) {
        const QString clock = metrics.elidedText(status.clock, Qt::ElideRight, clockRoom);
        if (clock.isEmpty() || (clock != status.clock && (clock == u"\u2026" || clock == u"...")))
            break;
        // Elision measures the clock alone; the joined line is measured again.
        if (metrics.horizontalAdvance(lead + clock) <= room)
            return lead + clock;
    }
    return status.score;
}

} // namespace

void ScoreLine::draw(QPainter &painter) const
{
    if (text.isEmpty())
        return;
    painter.setFont(font);
    // The rect is as wide as the text: nothing to clip.
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
}

ScoreLine fitScoreLine(const QFont &font, const QRectF &box, const StatusParts &status)
{
    ScoreLine line;
    line.font = font;
    const qreal room = std::max<qreal>(box.width(), 0);
    if (room > 0 && !status.score.isEmpty()) {
        line.font = fontFitting(font, status.score, room);
        // A box too small even for the smallest score is left empty rather
        // than drawn over what lies beside it.
        if (advance(line.font, status.score) <= room)
            line.text = status.clock.isEmpty() ? status.score : withClock(QFontMetricsF(line.font), status, room);
    } else if (room > 0) {
        line.text = QFontMetricsF(font).elidedText(status.clock, Qt::ElideRight, room);
    }
    const qreal width = std::min(advance(line.font, line.text), room);
    const qreal left = box.right() - width;
    line.rect = QRectF(left, box.top(), width, box.height());
    if (!line.text.isEmpty() && !status.score.isEmpty())
        line.scoreRect = QRectF(left, box.top(), std::min(advance(line.font, status.score), width), box.height());
    return line;
}

} // namespace orvanta
