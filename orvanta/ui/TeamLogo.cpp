/*
 * Draws team logos inside a RemoteImage view. makeTeamLogo creates the fixed-size square view, and
 * updateTeamLogo installs a renderer and then sets the address. The renderer calls teamLogoImage
 * with whatever image the view holds. teamLogoImage fits a loaded image into the square, or draws
 * a placeholder showing the abbreviation's first character.
 */
#include "TeamLogo.h"

#include "DarkTheme.h"
#include "Fonts.h"
#include "RemoteImage.h"
#include "Shapes.h"

#include <QPainter>

namespace orvanta {


void teamLogoImage(QPainter &painter, const QRectF &rect, const QImage &loaded, const QString &abbr)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!loaded.isNull()) {
        QSizeF size = loaded.size();
        // The image is scaled keeping its aspect ratio: a 200x100 image in a 40x40 square becomes
        // 40x20, placed 10 pixels from the top.
        size.scale(rect.size(), Qt::KeepAspectRatio);
        const QRectF target(rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
        painter.drawImage(target, loaded);
    } else {
        Shapes::fillRoundedRect(painter, rect, 5, DarkTheme::white(0.07));
        if (!abbr.isEmpty()) {
            painter.setFont(Fonts::rounded(11, Fonts::Weight::black));
            painter.setPen(DarkTheme::white(0.35));
            // The first character, kept whole when it is a surrogate pair.
            const qsizetype length = abbr.at(0).isHighSurrogate() && abbr.size() > 1 ? 2 : 1;
            painter.drawText(rect, Qt::AlignCenter, abbr.left(length));
        }
    }
    // The save and restore keep the caller's render hints, font and pen unchanged.
    painter.restore();
}

QWidget *makeTeamLogo(const QString &address, const QString &abbr, int size, QWidget *parent)
{
    auto *view = new RemoteImage(parent);
    view->setFixedSize(size, size);
    // Clicks pass through the logo to the widget beneath it.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    updateTeamLogo(view, address, abbr);
    return view;
}

void updateTeamLogo(QWidget *logo, const QString &address, const QString &abbr)
{
    auto *view = qobject_cast<RemoteImage *>(logo);
    // Any widget that is not a RemoteImage is left untouched.
    if (!view)
        return;
    // The abbreviation is captured by value, so the renderer keeps it after the caller's string is
    // gone.
    view->setRenderer([abbr](QPainter &painter, const QRectF &rect, RemoteImage::Phase, const QImage &image) {
        teamLogoImage(painter, rect, image, abbr);
    });
    view->setAddress(address);
}

} // namespace orvanta
