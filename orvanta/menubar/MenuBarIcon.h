#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QString>

namespace orvanta {

// The tray item's picture: the product mark in one colour (the panel's
// text colour), and from one live game on the count on a badge in the
// lower right corner.
QImage menuBarIconImage(qint64 liveCount, int side, const QColor &markColor, const QColor &badgeColor);
QIcon menuBarIcon(qint64 liveCount, const QColor &markColor, const QColor &badgeColor);
// "Orvanta", then the number of live games when there are any.
QString menuBarToolTip(qint64 liveCount);
// The text colour of the desktop's panel, which the mark is drawn in.
QColor panelTextColor();

} // namespace orvanta
