/*
 * Paints one scores entry as one of four views: the error view, the golf board, the empty state,
 * or game cards in columns laid out per widget family. Cards are taken from games first, and
 * upcoming games fill the room that is left, up to the family's cap. Every view gets the corner
 * badge with the load time and, when there is more than one page, the page dots and next-page
 * button. paintOrvantaEntry returns the button's interactive region. orvantaEntryDrawsSame ignores
 * entry dates, so pages that would look identical are not repainted.
 */
#include "ScoresWidgetViews.h"

#include "FailedLoadRetry.h"
#include "GolfWidgetViews.h"
#include "WidgetAccent.h"
#include "WidgetGameCards.h"
#include "WidgetIntents.h"
#include "WidgetPaint.h"

#include <cmath>

namespace orvanta::widgets {

using namespace widgetpaint;
using widgetkit::InteractiveRegion;
using widgetkit::WidgetFamily;
using W = Fonts::Weight;

namespace {

constexpr qreal kGap = 12;
constexpr qreal kGridTop = 6;
constexpr qreal kGridBottom = 9;

// With cap 8, 5 games and 6 upcoming give 5 games plus 3 upcoming. More games than the cap are cut
// to the cap.
QList<GridItem> gridItems(const OrvantaEntry &entry, int cap)
{
    QList<GridItem> items;
    for (const WidgetGame &game : entry.games)
        items.append(GridItem{game.id, &game, nullptr});
    // Room is zero rather than negative once the games fill the cap.
    const qsizetype room = entry.games.size() <= cap ? cap - entry.games.size() : 0;
    for (qsizetype i = 0; i < std::min(room, entry.upcomingGames.size()); ++i)
        items.append(GridItem{entry.upcomingGames[i].id, nullptr, &entry.upcomingGames[i]});
    if (items.size() > cap)
        items.resize(cap);
    return items;
}

void paintCard(QPainter &painter, const QRectF &rect, const GridItem &item, const QColor &accent)
{
    if (item.game)
        paintCompactGameCard(painter, rect, *item.game, accent);
    else if (item.upcoming)
        paintUpcomingWidgetCard(painter, rect, *item.upcoming, accent);
}

// Columns side by side with 12-point gaps, cards from the top.
void paintColumns(QPainter &painter, const QRectF &rect, const QList<QList<GridItem>> &columns)
{
    QList<QList<GridItem>> shown;
    for (const auto &column : columns) {
        // Empty columns are dropped so the rest share the full width; a large grid with 3 items
        // becomes one full-width column.
        if (!column.isEmpty())
            shown.append(column);
    }
    if (shown.isEmpty())
        return;
    // With a 300-point width and two columns, each column is (300 − 12) / 2 = 144.
    const qreal width = (rect.width() - kGap * qreal(shown.size() - 1)) / qreal(shown.size());
    for (qsizetype c = 0; c < shown.size(); ++c) {
        const qreal x = rect.left() + qreal(c) * (width + kGap);
        // Rows are stacked at the fixed card height from the top, without being fitted to the
        // rect's height.
        for (qsizetype r = 0; r < shown[c].size(); ++r)
            paintCard(painter, QRectF(x, rect.top() + qreal(r) * kWidgetCardHeight, width, kWidgetCardHeight),
                      shown[c][r], widgetAccent());
    }
}

QRectF gridRect(const QSizeF &size)
{
    // Insets of 6 points at the top and 9 at the bottom, across the full width.
    return QRectF(0, kGridTop, size.width(), size.height() - kGridTop - kGridBottom);
}

QColor withOpacity(const QColor &color, qreal opacity)
{
    QColor result = color;
    result.setAlphaF(float(opacity));
    return result;
}

} // namespace

QList<GridItem> mediumRowItems(const OrvantaEntry &entry)
{
    QList<GridItem> items;
    // Medium shows up to two live games, or up to two upcoming games only when there is no live
    // game; the two kinds are never mixed.
    if (!entry.games.isEmpty()) {
        for (qsizetype i = 0; i < std::min<qsizetype>(2, entry.games.size()); ++i)
            items.append(GridItem{entry.games[i].id, &entry.games[i], nullptr});
    } else {
        for (qsizetype i = 0; i < std::min<qsizetype>(2, entry.upcomingGames.size()); ++i)
            items.append(GridItem{entry.upcomingGames[i].id, nullptr, &entry.upcomingGames[i]});
    }
    return items;
}

QList<QList<GridItem>> largeGridColumns(const OrvantaEntry &entry)
{
    const QList<GridItem> items = gridItems(entry, 8);
    // Up to four cards on the left and the rest, at most four, on the right.
    return {items.mid(0, 4), items.mid(4)};
}

QList<QList<GridItem>> xlGridColumns(const OrvantaEntry &entry)
{
    const QList<GridItem> items = gridItems(entry, 12);
    // Each column holds ⌈n/3⌉ cards: 7 items split 3, 3, 1, and 4 items split 2, 2, 0, where
    // paintColumns drops the empty third column.
    const qsizetype c = qsizetype(std::ceil(double(items.size()) / 3.0));
    // With no items, three empty columns are returned, so paintColumns paints nothing.
    if (c == 0)
        return {{}, {}, {}};
    return {items.mid(0, c), items.mid(c, c), items.mid(2 * c)};
}

QString emptyTitle(SportParam param)
{
    if (param == SportParam::live)
        return QStringLiteral("No live games right now");
    return QStringLiteral("No ") + shortLabel(param) + QStringLiteral(" games right now");
}

void paintWidgetErrorView(QPainter &painter, const QRectF &rect)
{
    const QFont title = textFont(11, W::semibold);
    const QFont note = textFont(9);
    centredStack(painter, rect,
                 {{22, [](QPainter &p, const QRectF &r) { symbol(p, r, QStringLiteral("wifi.slash"), secondary(0.4), 18); }},
                  {lineHeight(title),
                   [&](QPainter &p, const QRectF &r) {
                       text(p, r, QStringLiteral("Couldn't load scores"), title, secondary(), Qt::AlignCenter);
                   }},
                  {lineHeight(note),
                   [&](QPainter &p, const QRectF &r) {
                       // Integer minutes from the retry interval in seconds.
                       text(p, r, QStringLiteral("Tries again in %1 min").arg(kFailedLoadRetry.count() / 60), note,
                            secondary(0.5), Qt::AlignCenter);
                   }}},
                 6);
}

void paintWidgetEmptyView(QPainter &painter, const QRectF &rect, SportParam param)
{
    const QRectF inner = rect.adjusted(12, 0, -12, 0);
    const QFont titleFont = Fonts::rounded(12, W::bold);
    const QFont checkFont = textFont(9);
    const QFont showingFont = textFont(8, W::semibold);
    const QFont hintFont = textFont(8);
    const QString title = emptyTitle(param);
    const QString hint = QStringLiteral("Long-press \u2192 Edit Widget to switch");
    QList<StackItem> items{
        {26,
         [param](QPainter &p, const QRectF &r) {
             symbol(p, r,
                    param == SportParam::live ? QStringLiteral("dot.radiowaves.left.and.right")
                                              : QStringLiteral("tv.slash"),
                    white(0.12), 22);
         }},
        {wrappedHeight(titleFont, inner.width(), title),
         [&](QPainter &p, const QRectF &r) { wrappedText(p, r, title, titleFont, secondary()); }},
        {lineHeight(checkFont), [&](QPainter &p, const QRectF &r) {
             text(p, r, QStringLiteral("Check back at game time"), checkFont, secondary(0.45), Qt::AlignCenter);
         }}};
    // A chosen league adds a divider, a "Showing" label and the hint on how to switch.
    if (param != SportParam::live) {
        items.append({5, [](QPainter &p, const QRectF &r) {
                          p.fillRect(QRectF(r.center().x() - 40, r.bottom() - 1, 80, 1), white(0.15));
                      }});
        items.append({lineHeight(showingFont), [&](QPainter &p, const QRectF &r) {
                          text(p, r, QStringLiteral("Showing: ") + shortLabel(param), showingFont, secondary(0.5),
                               Qt::AlignCenter);
                      }});
        items.append({wrappedHeight(hintFont, inner.width(), hint),
                      [&](QPainter &p, const QRectF &r) { wrappedText(p, r, hint, hintFont, secondary(0.35)); }});
    }
    centredStack(painter, inner, items, 8);
}

QList<InteractiveRegion> paintCornerBadge(QPainter &painter, const QSizeF &size, const QColor &accent,
                                          const QDateTime &date, int page, int totalPages)
{
    const QFont timeFont = textFont(8);
    // Shows `loadedAt`, not the entry's date, so every page of one load shows the same time.
    const QString time = QStringLiteral("\u21BB ") + shortTime(date);
    const qreal timeWidth = textWidth(timeFont, time);
    // The badge row is at least 15 points high even with small fonts.
    const qreal height = std::max(lineHeight(timeFont) + 2, 15.0);
    // The time ends 14 points from the right edge.
    const qreal right = size.width() - 8 - 6;
    const qreal top = size.height() - 1 - height;
    text(painter, QRectF(right - timeWidth, top, timeWidth + 1, height), time, timeFont, white(0.22));
    QList<InteractiveRegion> regions;
    // A single page gets no button and no dots, so it has no regions.
    if (totalPages < 2)
        return regions;

    // The chevron button, padded 3 and 2, before the time.
    const QRectF button(right - timeWidth - 6 - (9 + 6), top + height / 2 - (11 + 4) / 2, 9 + 6, 11 + 4);
    symbol(painter, button, QStringLiteral("chevron.right"), withOpacity(accent, 0.85), 9);
    // The tap asks for page + 1; on the last page that is one past the end, which continueRotation
    // wraps to the first page.
    regions.append(InteractiveRegion{button, widgetkit::invocation(NextPageIntent(page + 1))});

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The dots are 5 points wide with 3-point gaps and end 6 points left of the button; 3 pages
    // take 3·5 + 2·3 = 21 points.
    qreal x = button.left() - 6 - (totalPages * 5 + (totalPages - 1) * 3);
    for (int i = 1; i <= totalPages; ++i) {
        // `page` counts from 1, like `i`.
        painter.setBrush(i == page ? accent : white(0.25));
        painter.drawEllipse(QRectF(x, top + height / 2 - 2.5, 5, 5));
        x += 5 + 3;
    }
    painter.restore();
    return regions;
}

QList<InteractiveRegion> paintOrvantaEntry(QPainter &painter, const QSizeF &size,
                                           const widgetkit::WidgetEnvironment &environment, const OrvantaEntry &entry)
{
    const QRectF whole(QPointF(0, 0), size);
    const WidgetFamily family = environment.family;
    if (entry.error) {
        paintWidgetErrorView(painter, whole);
    } else if (entry.param == SportParam::pga) {
        // Medium shows the golf summary. Extra large passes true for the column layout, and large
        // shows a single list.
        if (family == WidgetFamily::systemMedium)
            paintMediumGolfView(painter, whole, entry.golfPlayers, entry.tournamentName, widgetAccent());
        else
            paintWidgetGolfView(painter, whole, entry.golfPlayers, entry.tournamentName, widgetAccent(),
                                family == WidgetFamily::systemExtraLarge);
    } else if (entry.games.isEmpty() && entry.upcomingGames.isEmpty()) {
        paintWidgetEmptyView(painter, whole, entry.param);
    } else if (family == WidgetFamily::systemExtraLarge) {
        paintColumns(painter, gridRect(size), xlGridColumns(entry));
    } else if (family == WidgetFamily::systemMedium) {
        QList<QList<GridItem>> columns;
        for (const GridItem &item : mediumRowItems(entry))
            columns.append({item});
        paintColumns(painter, gridRect(size), columns);
    } else {
        paintColumns(painter, gridRect(size), largeGridColumns(entry));
    }
    // Drawn over every view, including the error view and the golf board.
    return paintCornerBadge(painter, size, widgetAccent(), entry.loadedAt, entry.page, entry.totalPages);
}

bool orvantaEntryDrawsSame(const OrvantaEntry &shown, const OrvantaEntry &next)
{
    // Only the minute text matters, so two loads within the same shown minute can still count as
    // the same drawing.
    if (shortTime(shown.loadedAt) != shortTime(next.loadedAt))
        return false;
    // Each page has its own `date`, so both dates are copied from `shown` and only the content and
    // page fields are compared.
    OrvantaEntry alike = next;
    alike.date = shown.date;
    alike.loadedAt = shown.loadedAt;
    return alike == shown;
}

} // namespace orvanta::widgets
