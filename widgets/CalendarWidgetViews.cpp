/*
 * Paints the calendar widgets: a header with the title and a right-hand subtitle, then rows of
 * games, an empty state or an error view, with a corner badge showing the entry's time in every
 * case. paintCalListWidget picks the branch in order: error, then no rows, then the extra-large
 * family's columns, then a single list. rows draws a header and stacks paintCalRow at calRowHeight
 * steps. Each row lays out its status from the right first, and the team names get only what the
 * status leaves. calEntryDrawsSame lets a caller tell when a new entry would look the same as the
 * shown one.
 */
#include "CalendarWidgetViews.h"

#include "Clock.h"
#include "OrvantaLogo.h"
#include "ScoreLine.h"
#include "ScoresWidgetViews.h"
#include "WidgetAccent.h"
#include "WidgetPaint.h"

#include <QLocale>
#include <QPainterPath>

#include <cmath>

namespace orvanta::widgets {

using namespace widgetpaint;
using widgetkit::InteractiveRegion;
using widgetkit::WidgetFamily;
using W = Fonts::Weight;

namespace {

// Side of each team's logo square; calRowHeight is built on it, so the rows grow with it.
constexpr qreal kLogo = 15;
// The corner badge's product mark, as tall as the badge's text.
constexpr qreal kMark = 9;

// Draws the subtitle first, right-aligned and never wider than half the line, so the title takes
// what remains less a 4 px gap. Returns the height used (8 above the line, its height, 4 below),
// which is where the rows begin.
qreal header(QPainter &painter, const QRectF &rect, const CalEntry &entry, bool compact)
{
    const QFont titleFont = textFont(compact ? 8 : 9, W::black);
    const QFont subtitleFont = textFont(compact ? 7 : 8, W::black);
    const qreal height = lineHeight(titleFont);
    const QRectF line(rect.left() + 9, rect.top() + 8, rect.width() - 18, height);
    const qreal subtitleWidth = std::min(textWidth(subtitleFont, entry.subtitle), line.width() / 2);
    text(painter, QRectF(line.right() - subtitleWidth, line.top(), subtitleWidth + 1, height), entry.subtitle,
         subtitleFont, secondary(0.55), Qt::AlignRight | Qt::AlignVCenter);
    text(painter, QRectF(line.left(), line.top(), line.width() - subtitleWidth - 4, height), entry.title, titleFont,
         widgetAccent());
    return 8 + height + 4;
}

void rows(QPainter &painter, const QRectF &rect, const CalEntry &entry, const QList<WidgetCalGame> &shown,
          bool compact)
{
    qreal y = rect.top() + header(painter, rect, entry, compact);
    for (const WidgetCalGame &row : shown) {
        paintCalRow(painter, QRectF(rect.left(), y, rect.width(), calRowHeight(compact)), row, widgetAccent(),
                    compact);
        y += calRowHeight(compact);
    }
}

// The 26 px icon and the wrapped message are stacked 8 px apart and centred in the rect, which is
// inset 14 px on each side.
void emptyState(QPainter &painter, const QRectF &rect, const QString &icon, const QString &message)
{
    const QRectF inner = rect.adjusted(14, 0, -14, 0);
    const QFont messageFont = Fonts::rounded(12, W::bold);
    centredStack(painter, inner,
                 {{26, [&](QPainter &p, const QRectF &r) { symbol(p, r, icon, white(0.14), 22); }},
                  {wrappedHeight(messageFont, inner.width(), message),
                   [&](QPainter &p, const QRectF &r) { wrappedText(p, r, message, messageFont, secondary()); }}},
                 8);
}

// A dark pill 5 px from the bottom-right corner holding the mark and "↻ time". Its width is 6 + 9
// + 4 + text + 6, and its height is at least 11 plus 3 above and 3 below.
void cornerBadge(QPainter &painter, const QSizeF &size, const QDateTime &date)
{
    const QFont timeFont = textFont(7);
    const QString time = QStringLiteral("\u21BB ") + shortTime(date);
    const qreal timeWidth = textWidth(timeFont, time);
    const qreal height = std::max(kMark + 2, lineHeight(timeFont));
    const QSizeF pill(6 + kMark + 4 + timeWidth + 6, 3 + height + 3);
    const QRectF box(QPointF(size.width() - 5 - pill.width(), size.height() - 5 - pill.height()), pill);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(box, 8, 8);
    painter.fillPath(path, QColor::fromRgbF(0, 0, 0, 0.55f));
    painter.fillPath(orvantaLogoPath(QRectF(box.left() + 6, box.top() + 3 + (height - kMark) / 2, kMark, kMark)),
                     white());
    painter.restore();
    text(painter, QRectF(box.left() + 6 + kMark + 4, box.top() + 3, timeWidth + 1, height), time, timeFont,
         white(0.22));
}

} // namespace

// The logo, plus the vertical inset paintCalRow uses on each side, plus 1: 15 + 10 + 1 = 26, or 24
// when compact.
qreal calRowHeight(bool compact)
{
    return kLogo + 2 * (compact ? 4 : 5) + 1;
}

// A played game's own status wins. Failing that comes the local start time, unless isDistantPast
// reports the date; then it is the game's detail, or "TBD" when that is empty.
StatusParts calStatus(const CalendarGame &game)
{
    if (StatusParts played = playedGameStatusParts(game); !played.text().isEmpty())
        return played;
    if (!isDistantPast(game.date))
        return {{}, QLocale().toString(Clock::toLocal(game.date), QStringLiteral("ddd h:mm AP"))};
    return {{}, game.detail.isEmpty() ? QStringLiteral("TBD") : game.detail};
}

QList<QList<WidgetCalGame>> calColumns(const QList<WidgetCalGame> &rows)
{
    // At most 21 rows, ⌈n/3⌉ per column: 10 rows give 4, 4 and 2; 2 rows give 1, 1 and 0, and the
    // caller drops the empty third column.
    const QList<WidgetCalGame> shown = rows.mid(0, 21);
    const qsizetype perColumn = qsizetype(std::ceil(double(shown.size()) / 3.0));
    if (perColumn == 0)
        return {{}, {}, {}};
    return {shown.mid(0, perColumn), shown.mid(perColumn, perColumn), shown.mid(2 * perColumn)};
}

void paintCalRow(QPainter &painter, const QRectF &rect, const WidgetCalGame &wg, const QColor &accent, bool compact)
{
    const CalendarGame &game = wg.game;
    const QRectF line = rect.adjusted(9, compact ? 4 : 5, -9, compact ? -4 : -5);
    const LetterTile tile{3, white(0.07), textFont(7, W::black), white(0.3)};
    const QFont abbrFont = textFont(compact ? 10 : 11, W::black);
    const QFont statusFont = textFont(compact ? 8 : 9, W::bold);
    const QFont atFont = textFont(8);
    const qreal atWidth = textWidth(atFont, QStringLiteral("@"));
    // The league, both logos, "@" and the gaps between them; the names come on top.
    const qreal fixedWidth = 24 + 5 + 2 * (kLogo + 5) + 5 + atWidth + 5;
    const qreal namesWidth = textWidth(abbrFont, game.awayAbbr) + 1 + textWidth(abbrFont, game.homeAbbr) + 1;
    // The status takes what the teams leave, so its clock gives way first;
    // the names give way to its score (and to its least width of 48), the
    // logos never do.
    const StatusParts status = calStatus(game);
    const qreal statusRoom = line.width() - fixedWidth - namesWidth - 4;
    const qreal statusWidth =
        std::min(std::max({48.0, std::min(textWidth(statusFont, status.text()), statusRoom),
                           textWidth(statusFont, status.score)}),
                 std::max(line.width() - fixedWidth - 4, 0.0));
    // Live games (state "in") take the accent; all others take the secondary colour.
    painter.setPen(game.state == QLatin1String("in") ? accent : secondary());
    fitScoreLine(statusFont, QRectF(line.right() - statusWidth, line.top(), statusWidth, line.height()), status)
        .draw(painter);
    const qreal limit = line.right() - statusWidth - 4;

    qreal x = line.left();
    text(painter, QRectF(x, line.top(), 24, line.height()), game.sport.displayLabel(), textFont(8, W::black),
         white(0.4));
    x += 24 + 5;
    // Advances the shared x, so the away side, the "@" and the home side must be drawn in this
    // order.
    auto side = [&](bool away) {
        const QString abbr = away ? game.awayAbbr : game.homeAbbr;
        logoSquare(painter, QRectF(x, line.center().y() - kLogo / 2, kLogo, kLogo),
                   away ? wg.awayLogoData : wg.homeLogoData, abbr, tile);
        x += kLogo + 5;
        // An abbreviation is cut to the room left before the limit, down to zero width, while its
        // logo is still drawn.
        const qreal width = std::min(textWidth(abbrFont, abbr) + 1, std::max(limit - x, 0.0));
        text(painter, QRectF(x, line.top(), width, line.height()), abbr, abbrFont,
             (away ? wg.favAway : wg.favHome) ? accent : white());
        x += width + 5;
    };
    side(true);
    text(painter, QRectF(x, line.top(), atWidth + 1, line.height()), QStringLiteral("@"), atFont, white(0.3));
    x += atWidth + 5;
    side(false);
}

QList<InteractiveRegion> paintCalListWidget(QPainter &painter, const QSizeF &size,
                                            const widgetkit::WidgetEnvironment &environment, const CalEntry &entry,
                                            const QString &emptyIcon)
{
    const QRectF whole(QPointF(0, 0), size);
    if (entry.error) {
        // The widget still says what it is: its title over the failure.
        const qreal top = header(painter, whole, entry, false);
        // The error view starts under the header and keeps 20 px at the bottom clear for the
        // badge.
        paintWidgetErrorView(painter, whole.adjusted(0, top, 0, -20));
    } else if (entry.rows.isEmpty()) {
        emptyState(painter, whole, emptyIcon, entry.emptyText);
    } else if (environment.family == WidgetFamily::systemExtraLarge) {
        // Empty columns are dropped so the width is shared only by filled ones; rows are not empty
        // here, so at least one column remains.
        QList<QList<WidgetCalGame>> columns;
        for (const auto &column : calColumns(entry.rows)) {
            if (!column.isEmpty())
                columns.append(column);
        }
        // Gaps are 12 px: a 700 px widget with three columns gives (700 − 24) / 3 ≈ 225 px each.
        const qreal width = (size.width() - 12 * qreal(columns.size() - 1)) / qreal(columns.size());
        for (qsizetype c = 0; c < columns.size(); ++c)
            rows(painter, QRectF(qreal(c) * (width + 12), 0, width, size.height() - 22), entry, columns[c], true);
    } else {
        rows(painter, QRectF(0, 0, size.width(), size.height() - 20), entry, entry.rows.mid(0, 10), false);
    }
    cornerBadge(painter, size, entry.date);
    return {};
}

bool calEntryDrawsSame(const CalEntry &shown, const CalEntry &next)
{
    if (shortTime(shown.date) != shortTime(next.date) || shown.rows.size() != next.rows.size())
        return false;
    // A copy of next takes shown's date and game ids, so the defaulted == compares every other
    // field; the minute and row count were checked above, and the loop relies on that count check.
    CalEntry alike = next;
    alike.date = shown.date;
    // Every reading gives a game a new id, which nothing draws.
    for (qsizetype i = 0; i < alike.rows.size(); ++i)
        alike.rows[i].game.id = shown.rows[i].game.id;
    return alike == shown;
}

} // namespace orvanta::widgets
