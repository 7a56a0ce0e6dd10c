/*
 * Paints golf leaderboards in three forms: a medium view of the top three players, one column of
 * up to 13, or up to 30 split over three columns. Every column has a header whose POS, title,
 * SCORE and THRU labels use the same geometry as the player lines below, so the two must change
 * together. Lines stack from the top, each with a faint separator under it. Scores are coloured by
 * golfScoreColor, and the thru column shortens tee times that do not fit. An empty player list
 * shows a message instead.
 */
#include "GolfWidgetViews.h"

#include "GolfStyle.h"
#include "WidgetPaint.h"

#include <cmath>

namespace orvanta::widgets {

using namespace widgetpaint;
using W = Fonts::Weight;

namespace {

// Gap between the position, name, score and thru columns.
constexpr qreal kSpacing = 8;

// The thru column holds the holes played, or before a round the tee time
// ("12:30 PM"), which is wider: a time that does not fit drops its AM/PM
// marker, as start times on the cards do, and then shrinks if it must.
void thruText(QPainter &painter, const QRectF &rect, const QString &thru)
{
    const QFont font = textFont(9, W::semibold);
    QString shown = thru;
    if (textWidth(font, shown) > rect.width()
        && (shown.endsWith(QLatin1String(" AM")) || shown.endsWith(QLatin1String(" PM"))))
        shown.chop(3);
    fittedText(painter, rect, shown, font, secondary(), Qt::AlignRight | Qt::AlignVCenter, 0.75);
}

QString titleText(const QString &tournamentName)
{
    // An empty tournament name falls back to the tour's name.
    return tournamentName.isEmpty() ? QStringLiteral("PGA TOUR") : tournamentName;
}

void emptyLeaderboard(QPainter &painter, const QRectF &rect)
{
    text(painter, rect, QStringLiteral("No active PGA tournament"), textFont(11, W::semibold), secondary(),
         Qt::AlignCenter);
}

// Position, name, score and thru in their columns; returns the line height.
qreal golfLine(QPainter &painter, qreal top, qreal left, qreal width, const GolfPlayer &player, const QColor &accent)
{
    const QFont posFont = textFont(9, W::bold);
    const QFont nameFont = textFont(10, W::semibold);
    const QFont scoreFont = QFont(Fonts::font(11, W::black));
    const qreal height = lineHeight(scoreFont);
    // Columns sit inside an 8 px inset: position 24 wide, thru 30 at the right, score 38 to its
    // left, and the name between. For width 300 at left 0: thru starts at 262, score at 216, and
    // the name runs from 40 with 168 px.
    const QRectF line(left + 8, top + 3, width - 16, height);
    text(painter, QRectF(line.left(), line.top(), 24, height), player.position, posFont, secondary());
    const qreal thruLeft = line.right() - 30;
    const qreal scoreLeft = thruLeft - kSpacing - 38;
    const qreal nameLeft = line.left() + 24 + kSpacing;
    text(painter, QRectF(nameLeft, line.top(), scoreLeft - kSpacing - nameLeft, height), player.name, nameFont,
         white());
    painter.setFont(scoreFont);
    painter.setPen(golfScoreColor(player.score, accent));
    Fonts::drawTabular(painter, QRectF(scoreLeft, line.top(), 38, height), Qt::AlignRight | Qt::AlignVCenter,
                       player.score);
    thruText(painter, QRectF(thruLeft, line.top(), 30, height), player.thru);
    const qreal bottom = top + 3 + height + 3;
    painter.fillRect(QRectF(left + 8, bottom, width - 16, 1), white(0.06));
    // The line's height: 3 above, the text, 3 below and the 1 px separator.
    return bottom + 1 - top;
}

// Must keep golfLine's column positions so each label sits over its column. Returns the space
// taken, with 8 above and 4 below.
qreal golfHeader(QPainter &painter, qreal top, qreal left, qreal width, const QString &title, const QColor &accent)
{
    const QFont headerFont = textFont(7, W::black);
    const qreal height = lineHeight(headerFont);
    const QRectF line(left + 8, top + 8, width - 16, height);
    text(painter, QRectF(line.left(), line.top(), 24, height), QStringLiteral("POS"), headerFont, accent);
    const qreal thruLeft = line.right() - 30;
    const qreal scoreLeft = thruLeft - kSpacing - 38;
    const qreal titleLeft = line.left() + 24 + kSpacing;
    text(painter, QRectF(titleLeft, line.top(), scoreLeft - kSpacing - titleLeft, height), title, headerFont, accent);
    text(painter, QRectF(scoreLeft, line.top(), 38, height), QStringLiteral("SCORE"), headerFont, accent,
         Qt::AlignRight | Qt::AlignVCenter);
    text(painter, QRectF(thruLeft, line.top(), 30, height), QStringLiteral("THRU"), headerFont, accent,
         Qt::AlignRight | Qt::AlignVCenter);
    return 8 + height + 4;
}

// A column: header and lines, all at the top; the list is centred across.
void golfColumn(QPainter &painter, const QRectF &rect, const QList<GolfPlayer> &players, const QString &title,
                const QColor &accent)
{
    // Nothing stops the lines at the rect's bottom; the caller bounds how many are passed.
    qreal y = rect.top();
    y += golfHeader(painter, y, rect.left(), rect.width(), title, accent);
    for (const GolfPlayer &player : players)
        y += golfLine(painter, y, rect.left(), rect.width(), player, accent);
}

} // namespace

QList<QList<GolfPlayer>> golfColumns(const QList<GolfPlayer> &players)
{
    // At most 30 players, ⌈n/3⌉ per column: 25 give 9, 9 and 7; 4 give 2, 2 and 0, and the caller
    // drops the empty column.
    const QList<GolfPlayer> shown = players.mid(0, 30);
    const qsizetype c = qsizetype(std::ceil(double(shown.size()) / 3.0));
    if (c == 0)
        return {{}, {}, {}};
    return {shown.mid(0, c), shown.mid(c, c), shown.mid(2 * c)};
}

void paintWidgetGolfView(QPainter &painter, const QRectF &rect, const QList<GolfPlayer> &players,
                         const QString &tournamentName, const QColor &accent, bool twoColumn)
{
    if (players.isEmpty()) {
        emptyLeaderboard(painter, rect);
        return;
    }
    const QString title = titleText(tournamentName);
    // With twoColumn set, golfColumns may still give up to three columns.
    if (!twoColumn) {
        golfColumn(painter, rect, players.mid(0, 13), title, accent);
        return;
    }
    QList<QList<GolfPlayer>> columns;
    for (const auto &column : golfColumns(players)) {
        // Empty columns are dropped so the width is shared only by filled ones; players are not
        // empty here, so at least one remains.
        if (!column.isEmpty())
            columns.append(column);
    }
    // Gaps are 12 px: a 600 px rect with three columns gives (600 − 24) / 3 = 192 px each.
    const qreal width = (rect.width() - 12 * qreal(columns.size() - 1)) / qreal(columns.size());
    for (qsizetype c = 0; c < columns.size(); ++c)
        golfColumn(painter, QRectF(rect.left() + qreal(c) * (width + 12), rect.top(), width, rect.height()),
                   columns[c], title, accent);
}

// Draws a title with a right-hand "LEADERBOARD" tag, then the first three players in larger type.
void paintMediumGolfView(QPainter &painter, const QRectF &rect, const QList<GolfPlayer> &players,
                         const QString &tournamentName, const QColor &accent)
{
    if (players.isEmpty()) {
        emptyLeaderboard(painter, rect);
        return;
    }
    const QFont titleFont = textFont(8, W::black);
    const QFont boardFont = textFont(6, W::black);
    const qreal headerHeight = lineHeight(titleFont);
    const QRectF header(rect.left() + 10, rect.top() + 8, rect.width() - 20, headerHeight);
    const qreal boardWidth = textWidth(boardFont, QStringLiteral("LEADERBOARD"));
    text(painter, QRectF(header.right() - boardWidth, header.top(), boardWidth + 1, header.height()),
         QStringLiteral("LEADERBOARD"), boardFont, secondary(0.45), Qt::AlignRight | Qt::AlignVCenter);
    text(painter, QRectF(header.left(), header.top(), header.width() - boardWidth - 8, header.height()),
         titleText(tournamentName), titleFont, accent);
    qreal y = header.bottom() + 5;

    const QList<GolfPlayer> shown = players.mid(0, 3);
    const QFont scoreFont = Fonts::font(14, W::black);
    const qreal height = lineHeight(scoreFont);
    for (const GolfPlayer &player : shown) {
        const QRectF line(rect.left() + 10, y + 5, rect.width() - 20, height);
        text(painter, QRectF(line.left(), line.top(), 22, height), player.position, textFont(10, W::bold), secondary());
        const qreal thruLeft = line.right() - 26;
        // Each score is as wide as its own tabular text, so the name takes whatever the score
        // leaves before the 26 px thru column.
        const qreal scoreWidth = Fonts::tabularWidth(scoreFont, player.score);
        const qreal scoreLeft = thruLeft - 6 - scoreWidth;
        const qreal nameLeft = line.left() + 22 + 6;
        text(painter, QRectF(nameLeft, line.top(), scoreLeft - 6 - nameLeft, height), player.name,
             textFont(12, W::semibold), white());
        painter.setFont(scoreFont);
        painter.setPen(golfScoreColor(player.score, accent));
        Fonts::drawTabular(painter, QRectF(scoreLeft, line.top(), scoreWidth, height),
                           Qt::AlignRight | Qt::AlignVCenter, player.score);
        thruText(painter, QRectF(thruLeft, line.top(), 26, height), player.thru);
        y = line.bottom() + 5;
        // A separator follows every player whose id differs from the last shown one's, so none is
        // drawn under the last line.
        if (player.id != shown.last().id) {
            painter.fillRect(QRectF(rect.left() + 8, y, rect.width() - 16, 1), white(0.07));
            y += 1;
        }
    }
}

} // namespace orvanta::widgets
