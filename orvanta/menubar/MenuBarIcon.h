#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QString>

#include <optional>

namespace orvanta {

// The tray item's picture: the product mark in one colour, and from one
// live game on the count on a badge in the lower right corner, its digits
// in black or white, whichever reads on the badge.
QImage menuBarIconImage(qint64 liveCount, int side, const QColor &markColor, const QColor &badgeColor);
QIcon menuBarIcon(qint64 liveCount, const QColor &markColor, const QColor &badgeColor);
// "Orvanta", then the number of live games when there are any.
QString menuBarToolTip(qint64 liveCount);
// The text colour of the desktop's panel, which the mark is drawn in where
// the tray's own background cannot be seen.
QColor panelTextColor();
// The tray's background behind the icon, read from a picture of the
// screen where the icon stands: the two upper corners, which the round
// mark leaves clear and the badge never reaches. Nothing when they differ
// (a window over the tray, a busy wallpaper under a clear panel).
std::optional<QColor> trayBackground(const QImage &iconArea);

} // namespace orvanta
