/*
 * Checks fitScoreLine, which fits a status of score and clock into a box in a given font and
 * returns the text to draw, its font and the rectangles of the line and of the score. Each case
 * sizes the box from the measured widths of the whole status and of the score alone. It then
 * checks which part survived, whether the font shrank, and that the result is right-aligned and
 * inside the box.
 */
#include "Fonts.h"
#include "ScoreLine.h"

#include <QFontMetricsF>

#include <functional>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

qreal advance(const QFont &font, const QString &text)
{
    // Fractional advance, the same measure used to size the boxes and to check the fitted text.
    return QFontMetricsF(font).horizontalAdvance(text);
}

} // namespace

// As the room narrows the clock is cut, then dropped; only then does the
// score get a smaller font, and it is never cut.
TEST(ScoreLine, TheClockGivesWayBeforeTheScore)
{
    const QFont font = Fonts::font(13, Fonts::Weight::bold);
    const StatusParts live{QStringLiteral("105\u201398"), QStringLiteral("14:19 - 3rd")};
    // A final has no clock and a start has no score, so these cases test each part on its own.
    const StatusParts ended{QStringLiteral("F 112\u2013108"), QString()};
    const StatusParts start{QString(), QStringLiteral("Sun 1:00 PM")};
    enum class Shown { whole, clockCut, scoreAlone, clockAlone };
    const struct
    {
        const char *name;
        StatusParts status;
        // The box's width from the widths of the whole line and of the score.
        std::function<qreal(qreal whole, qreal score)> width;
        Shown shown;
        bool shrunk;
    } cases[] = {
        {"room for all", live, [](qreal whole, qreal) { return whole + 2; }, Shown::whole, false},
        {"a little short", live, [](qreal whole, qreal) { return whole - 12; }, Shown::clockCut, false},
        {"room for the score and a dot", live, [](qreal, qreal score) { return score + 8; }, Shown::scoreAlone, false},
        {"just the score", live, [](qreal, qreal score) { return score; }, Shown::scoreAlone, false},
        {"less than the score", live, [](qreal, qreal score) { return score - 10; }, Shown::scoreAlone, true},
        {"a final, short", ended, [](qreal, qreal score) { return score - 10; }, Shown::scoreAlone, true},
        {"a start time, short", start, [](qreal whole, qreal) { return whole - 12; }, Shown::clockAlone, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The box starts at x 40 and is 20 high; only its width varies, for "a little short" the
        // whole line's advance less 12.
        const QRectF box(40, 10, c.width(advance(font, c.status.text()), advance(font, c.status.score)), 20);
        const ScoreLine line = fitScoreLine(font, box, c.status);
        const QString &text = line.text;
        switch (c.shown) {
        case Shown::whole: EXPECT_EQ(text, c.status.text()); break;
        case Shown::clockCut:
            EXPECT_TRUE(text.startsWith(c.status.score + StatusParts::separator())) << text.toStdString();
            EXPECT_TRUE(text.endsWith(QChar(0x2026))) << text.toStdString();
            // The cut clock must keep at least one of its characters before the ellipsis, not just
            // the separator.
            EXPECT_GT(text.size(), (c.status.score + StatusParts::separator()).size() + 1) << text.toStdString();
            break;
        case Shown::scoreAlone: EXPECT_EQ(text, c.status.score); break;
        case Shown::clockAlone:
            EXPECT_TRUE(text.endsWith(QChar(0x2026))) << text.toStdString();
            // With the ellipsis chopped off, the rest must be the clock's opening characters.
            EXPECT_TRUE(c.status.clock.startsWith(text.chopped(1))) << text.toStdString();
            break;
        }
        // The font shrinks only when the box is narrower than the score itself.
        EXPECT_EQ(line.font.pixelSize() < font.pixelSize(), c.shrunk) << line.font.pixelSize();
        // Drawn right-aligned, whole, inside the box.
        EXPECT_LE(advance(line.font, text), box.width());
        EXPECT_DOUBLE_EQ(line.rect.right(), box.right());
        EXPECT_GE(line.rect.left(), box.left());
        if (!c.status.score.isEmpty()) {
            // The score starts at the line's left and spans its own advance in the fitted font.
            EXPECT_DOUBLE_EQ(line.scoreRect.left(), line.rect.left());
            EXPECT_DOUBLE_EQ(line.scoreRect.width(), advance(line.font, c.status.score));
        }
    }
}
