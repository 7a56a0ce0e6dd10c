#pragma once

#include "OrvantaEntry.h"
#include "WidgetView.h"

#include <QColor>
#include <QList>
#include <QPainter>
#include <QRectF>

namespace orvanta::widgets {

// One card of a games grid: a game in progress or a scheduled game.
struct GridItem
{
    QString id;
    const WidgetGame *game = nullptr;
    const WidgetUpcomingGame *upcoming = nullptr;
};

// The medium row: the first two games, or the first two scheduled games
// when no game is in progress.
QList<GridItem> mediumRowItems(const OrvantaEntry &entry);
// The large grid: games then scheduled games, at most 8, columns of 4.
QList<QList<GridItem>> largeGridColumns(const OrvantaEntry &entry);
// The extra-large grid: at most 12, in up to three columns of ⌈n/3⌉.
QList<QList<GridItem>> xlGridColumns(const OrvantaEntry &entry);

// The scores widget's content for an entry in the environment's family:
// the state (error, golf, empty or games) under the corner badge.
QList<widgetkit::InteractiveRegion> paintOrvantaEntry(QPainter &painter, const QSizeF &size,
                                                      const widgetkit::WidgetEnvironment &environment,
                                                      const OrvantaEntry &entry);

// The bottom-right pill: page dots and the next-page button when there are
// pages, and the time its games were loaded. Returns the button's region,
// if any.
QList<widgetkit::InteractiveRegion> paintCornerBadge(QPainter &painter, const QSizeF &size, const QColor &accent,
                                                     const QDateTime &date, int page, int totalPages);
void paintWidgetErrorView(QPainter &painter, const QRectF &rect);
void paintWidgetEmptyView(QPainter &painter, const QRectF &rect, SportParam param);
// "No live games right now", or "No NFL games right now".
QString emptyTitle(SportParam param);

// Whether two entries draw alike: the same games on the same page, loaded
// at the same minute (all the badge tells of the load).
bool orvantaEntryDrawsSame(const OrvantaEntry &shown, const OrvantaEntry &next);

} // namespace orvanta::widgets
