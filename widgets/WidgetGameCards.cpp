/*
 * Paints the two kinds of game card in the widget grids and derives the texts those cards show.
 * Both cards share one layout: a padded content area, a header with the status or start text on
 * the left and the league label on the right, and then two lines, away then home, each led by a
 * logo square. The live card right-aligns each side's score in tabular digits and fits the
 * abbreviation into what is left. The scheduled card instead advances an x cursor through the
 * abbreviation, betting line and starter. The start text, starter and short name helpers are
 * public so other views can reuse them.
 */
#include "WidgetGameCards.h"

#include "Clock.h"
#include "UpcomingTexts.h"
#include "WidgetPaint.h"

namespace orvanta::widgets {

using namespace widgetpaint;
using W = Fonts::Weight;

namespace {

constexpr qreal kPadX = 10;
constexpr qreal kPadY = 5;
constexpr qreal kHeaderHeight = 15;
constexpr qreal kLineHeight = 27;
constexpr qreal kLineSpacing = 2;
constexpr qreal kLogo = 23;

LetterTile cardTile()
{
    return LetterTile{3, white(0.08), textFont(9, W::black), white(0.35)};
}

QRectF contentRect(const QRectF &rect)
{
    return rect.adjusted(kPadX, kPadY, -kPadX, -kPadY);
}

QRectF headerRect(const QRectF &content)
{
    return QRectF(content.left(), content.top(), content.width(), kHeaderHeight);
}

QRectF lineRect(const QRectF &content, int line)
{
    return QRectF(content.left(), content.top() + kHeaderHeight + kLineSpacing + line * (kLineHeight + kLineSpacing),
                  content.width(), kLineHeight);
}

// Which text of a header gives way when both do not fit.
enum class HeaderGives { left, label };

// The league label on the right of a header; returns its left edge. It
// takes what the text on the left leaves free ("COLLEGE BASEBALL" beside
// "Top 4th"): at least half the header beside a live game's status, only
// what is left beside a start time, which is never cut.
qreal leagueLabel(QPainter &painter, const QRectF &header, Sport sport, qreal opacity, qreal leftWidth,
                  HeaderGives gives)
{
    const QFont labelFont = textFont(8, W::semibold);
    const QString label = sport.displayLabel().toUpper();
    // The room left by the left text is the header width minus that text and a 5-point gap,
    // floored at zero. For example, take a 120-wide header and an 80-wide status: the free room is
    // 35. When the left text gives way, the label may take max(60, 35) = 60. When the label gives
    // way, it gets only 35 and is elided.
    const qreal free = std::max(0.0, header.width() - leftWidth - 5);
    const qreal room = gives == HeaderGives::left ? std::max(header.width() / 2, free) : free;
    const qreal width = std::min(textWidth(labelFont, label), room);
    text(painter, QRectF(header.right() - width, header.top(), width, header.height()), label, labelFont,
         white(opacity), Qt::AlignRight | Qt::AlignVCenter);
    // The returned edge lets the caller end the left text 5 points before the label.
    return header.right() - width;
}

} // namespace

void paintCompactGameCard(QPainter &painter, const QRectF &rect, const WidgetGame &wg, const QColor &accent)
{
    const QRectF content = contentRect(rect);
    const QRectF header = headerRect(content);
    const QFont detailFont = Fonts::rounded(11, W::black);
    const qreal labelLeft =
        leagueLabel(painter, header, wg.sport, 0.25, textWidth(detailFont, wg.game.detail), HeaderGives::left);
    // If the label claimed half the header, the status is narrower than its natural width, and
    // `text()` elides it.
    text(painter, QRectF(header.left(), header.top(), labelLeft - 5 - header.left(), header.height()),
         wg.game.detail, detailFont, accent);

    for (int side = 0; side < 2; ++side) {
        const bool away = side == 0;
        const QRectF line = lineRect(content, side);
        const QString abbr = away ? wg.game.awayAbbr : wg.game.homeAbbr;
        const QString score = away ? wg.game.awayScore : wg.game.homeScore;
        logoSquare(painter, QRectF(line.left(), line.center().y() - kLogo / 2, kLogo, kLogo),
                   away ? wg.awayLogoData : wg.homeLogoData, abbr, cardTile());
        const QFont scoreFont = Fonts::rounded(22, W::black);
        // A side with no score yet shows a dash instead of an empty slot.
        const QString shown = score.isEmpty() ? QStringLiteral("\u2014") : score;
        // This one width both places the score and limits the abbreviation, which ends 7 points
        // before the score. A wider score therefore shortens the abbreviation.
        const qreal scoreWidth = Fonts::tabularWidth(scoreFont, shown);
        painter.setFont(scoreFont);
        painter.setPen(white());
        Fonts::drawTabular(painter, QRectF(line.right() - scoreWidth, line.top(), scoreWidth, line.height()),
                           Qt::AlignRight | Qt::AlignVCenter, shown);
        const qreal abbrLeft = line.left() + kLogo + 7;
        // If the remaining width is zero or negative, `text()` draws nothing.
        text(painter, QRectF(abbrLeft, line.top(), line.right() - scoreWidth - 7 - abbrLeft, line.height()), abbr,
             textFont(15, W::black), white());
    }
}

void paintUpcomingWidgetCard(QPainter &painter, const QRectF &rect, const WidgetUpcomingGame &wg,
                             const QColor &accent)
{
    const QRectF content = contentRect(rect);
    const QRectF header = headerRect(content);
    const QFont startFont = Fonts::rounded(11, W::black);
    const QString start = upcomingStartText(wg.game);
    // The extra point keeps the measured text from being elided by rounding when it is drawn into
    // a rect of exactly that width.
    const qreal startWidth = textWidth(startFont, start) + 1;
    // The left width covers the 10-point clock, a 5-point gap and the start text. Because the
    // label gives way, the start time is cut only when the header itself is narrower than it.
    leagueLabel(painter, header, wg.sport, 0.3, 10 + 5 + startWidth, HeaderGives::label);
    symbol(painter, QRectF(header.left(), header.top(), 10, header.height()), QStringLiteral("clock"),
           secondary(0.45), 9);
    const qreal startLeft = header.left() + 10 + 5;
    // The start text is clamped to the header's right edge so it never draws outside the card.
    text(painter, QRectF(startLeft, header.top(), std::min(startWidth, header.right() - startLeft), header.height()),
         start, startFont, white(0.75));

    for (int side = 0; side < 2; ++side) {
        const bool away = side == 0;
        const QRectF line = lineRect(content, side);
        const QString abbr = away ? wg.game.awayAbbr : wg.game.homeAbbr;
        logoSquare(painter, QRectF(line.left(), line.center().y() - kLogo / 2, kLogo, kLogo),
                   away ? wg.awayLogoData : wg.homeLogoData, abbr, cardTile());
        qreal x = line.left() + kLogo + 6;
        const QFont abbrFont = textFont(15, W::black);
        const qreal abbrWidth = textWidth(abbrFont, abbr);
        text(painter, QRectF(x, line.top(), abbrWidth + 1, line.height()), abbr, abbrFont, white());
        // The cursor advances by the measured width, not the drawn width with its extra point.
        x += abbrWidth;

        const OddsLine odds = wg.game.oddsLine(away, wg.sport);
        // A side with no line skips both the gap and the odds.
        if (odds.text) {
            x += 6;
            // A total gets a 10-point arrow symbol and a 2-point gap before the number.
            if (odds.isTotal) {
                symbol(painter, QRectF(x, line.top(), 10, line.height()), QStringLiteral("arrow.up.arrow.down"),
                       QColor::fromRgbF(accent.redF(), accent.greenF(), accent.blueF(), 0.7f), 9);
                x += 10 + 2;
            }
            const QFont oddsFont = Fonts::rounded(14, W::black);
            const qreal oddsWidth = textWidth(oddsFont, *odds.text);
            text(painter, QRectF(x, line.top(), oddsWidth + 1, line.height()), *odds.text, oddsFont,
                 QColor::fromRgbF(accent.redF(), accent.greenF(), accent.blueF(), 0.92f));
            x += oddsWidth;
        }
        // The starter is right-aligned in whatever remains past the cursor plus 10. When nothing
        // remains, `text()` draws nothing.
        if (const std::optional<QString> starter = sideStarter(wg.game, away)) {
            const qreal left = x + 6 + 4;
            text(painter, QRectF(left, line.top(), line.right() - left, line.height()), shortPlayerName(*starter),
                 Fonts::rounded(11, W::semibold), white(0.55), Qt::AlignRight | Qt::AlignVCenter);
        }
    }
}

QString upcomingStartText(const UpcomingGame &game)
{
    const TimeTextParts parts = upcomingTimeText(game.scheduledTime, true);
    // A date part in the parsed start text decides which branch applies. A game today keeps only
    // the rest of the text. A game on another day, or one with no scheduled date, keeps the feed's
    // full text.
    if (parts.date) {
        if (game.scheduledDate && Clock::toLocal(*game.scheduledDate).date() == Clock::today())
            return parts.rest;
        return game.scheduledTime;
    }
    // A league whose start text is only a time (basketball, hockey,
    // baseball) says the day of a game not today, as the boards do.
    if (const std::optional<QString> day = upcomingDayLabel(game.scheduledDate, game.timeTBD, Clock::today()))
        return *day + QStringLiteral(" - ") + parts.rest;
    return parts.rest;
}

std::optional<QString> sideStarter(const UpcomingGame &game, bool away)
{
    // An empty quarterback name counts as none, so the probable pitcher is tried next.
    const std::optional<QString> &qb = away ? game.awayQB : game.homeQB;
    if (qb && !qb->isEmpty())
        return qb;
    const std::optional<QString> &probable = away ? game.awayProbable : game.homeProbable;
    if (probable && !probable->isEmpty())
        return probable;
    return std::nullopt;
}

QString shortPlayerName(const QString &name)
{
    // The name is split on spaces with empty pieces dropped. An empty or all-space name comes back
    // unchanged.
    const QStringList pieces = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return name;
    // Suffixes match regardless of case through `toUpper`. For "Dale Fenwick Jr.", the last piece
    // "JR." matches, so "Fenwick Jr." is returned. A lone "Jr" has only one piece, so it returns
    // "Jr".
    static const QStringList suffixes{"JR", "JR.", "SR", "SR.", "II", "III", "IV", "V"};
    if (pieces.size() >= 2 && suffixes.contains(pieces.last().toUpper()))
        return pieces[pieces.size() - 2] + QLatin1Char(' ') + pieces.last();
    return pieces.last();
}

} // namespace orvanta::widgets
