#pragma once

#include "LiveCounter.h"

#include <QColor>
#include <QDateTime>
#include <QIcon>
#include <QImage>
#include <QString>

#include <optional>

namespace orvanta {

// The tray item's picture: the product mark in one colour, and from one
// live game on the count on a badge in the lower right corner, its digits
// in black or white, whichever reads on the badge. A count that is not
// current (kept through failed sweeps) has a grey badge instead, as the
// main window greys its own.
QImage menuBarIconImage(qint64 liveCount, int side, const QColor &markColor, const QColor &badgeColor,
                        bool current = true);
QIcon menuBarIcon(qint64 liveCount, const QColor &markColor, const QColor &badgeColor, bool current = true);
// The badge of a count that is not current.
QColor staleBadgeColor();
// "Orvanta", then the number of live games when there are any; the
// leagues that count leaves out, with why ("Orvanta: 3 live games · not
// counted: PGA (HTTP 404)"); after a sweep that counted no league, what
// failed and when the count was last current, as the main window's header
// says it ("Orvanta: 3 live games · Offline · updated 7:42 PM").
QString menuBarToolTip(qint64 liveCount, const FetchFailure &failure = {},
                       const QDateTime &lastUpdated = {}, const QList<LiveCounter::Uncounted> &uncounted = {});
// The text colour of the desktop's panel, which the mark is drawn in where
// the tray's own background cannot be seen.
QColor panelTextColor();
// The tray's background behind the icon, read from a picture of the
// screen where the icon stands: the two upper corners, which the round
// mark leaves clear and the badge never reaches. Nothing when they differ
// (a window over the tray, a busy wallpaper under a clear panel).
std::optional<QColor> trayBackground(const QImage &iconArea);

} // namespace orvanta
