#pragma once

#include "OrvantaEntry.h"

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace orvanta::widgets {

inline constexpr qreal kWidgetCardHeight = 83;

// A game in progress or finished: status and league, then each side's
// logo, abbreviation and score.
void paintCompactGameCard(QPainter &painter, const QRectF &rect, const WidgetGame &wg, const QColor &accent);
// A scheduled game: start and league, then each side's logo, abbreviation,
// betting line and starter.
void paintUpcomingWidgetCard(QPainter &painter, const QRectF &rect, const WidgetUpcomingGame &wg,
                             const QColor &accent);

// The start text of a scheduled game: only the time part of "date - time"
// for a game today, the feed's text otherwise; a bare time of a game on
// another day gets its day ("Thu - 7:30 PM").
QString upcomingStartText(const UpcomingGame &game);
// The starter a side shows: its quarterback, else its probable pitcher.
std::optional<QString> sideStarter(const UpcomingGame &game, bool away);
// "Calvin Holloway" -> "Holloway"; "Dale Fenwick Jr." -> "Fenwick Jr.".
QString shortPlayerName(const QString &name);

} // namespace orvanta::widgets
