#pragma once

#include "CalendarWidgets.h"
#include "WidgetView.h"

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace orvanta::widgets {

// The list of a calendar widget: header and rows (one column in the large
// family, three compact columns in the extra large), or the empty state,
// under the corner badge with the entry's time.
QList<widgetkit::InteractiveRegion> paintCalListWidget(QPainter &painter, const QSizeF &size,
                                                       const widgetkit::WidgetEnvironment &environment,
                                                       const CalEntry &entry, const QString &emptyIcon);
// One row: league, both teams (favourites in the accent) and the status.
void paintCalRow(QPainter &painter, const QRectF &rect, const WidgetCalGame &wg, const QColor &accent, bool compact);
qreal calRowHeight(bool compact);

// "F 24–17", "Final", "7–3 · Q2 4:12", "Sat 1:00 PM", or "TBD"; a start
// time or a text standing alone is the clock part.
StatusParts calStatus(const CalendarGame &game);
// The extra-large columns: the first 21 rows in three of ⌈n/3⌉.
QList<QList<WidgetCalGame>> calColumns(const QList<WidgetCalGame> &rows);

// Whether two entries draw alike: the same rows, made at the same minute
// (all the badge tells of the load).
bool calEntryDrawsSame(const CalEntry &shown, const CalEntry &next);

} // namespace orvanta::widgets
