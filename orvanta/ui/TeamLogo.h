#pragma once

#include <QImage>
#include <QString>

class QPainter;
class QRectF;
class QWidget;

namespace orvanta {

// What a team-logo load draws: the loaded image fitted into the square, or
// while loading and after a failure a faint rounded square with the
// abbreviation's first letter.
void teamLogoImage(QPainter &painter, const QRectF &rect, const QImage &loaded, const QString &abbr);

// A size x size view that shows the logo at `address` through
// teamLogoImage: from the logo cache's memory at once, else downloaded
// once the view is first painted.
QWidget *makeTeamLogo(const QString &address, const QString &abbr, int size, QWidget *parent);
// Points an existing logo view at another address and abbreviation.
void updateTeamLogo(QWidget *logo, const QString &address, const QString &abbr);

} // namespace orvanta
