/*
 * Builds the tray icon and its tooltip, and reads the tray's background from a screen grab.
 * menuBarIconImage draws the mark and, from a count of one upward, a capsule badge with the count.
 * menuBarIcon collects that image at several square sizes into one QIcon. trayBackground averages
 * two corner patches of the grab and returns a colour only when the two agree.
 */
#include "MenuBarIcon.h"

#include "DarkTheme.h"
#include "Fonts.h"
#include "OrvantaLogo.h"
#include "Shapes.h"
#include "StatusSlot.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

#include <algorithm>

namespace orvanta {

QColor staleBadgeColor()
{
    // A neutral grey reads as "not live" on a light panel and a dark one.
    return QColor(142, 142, 147);
}

QImage menuBarIconImage(qint64 liveCount, int side, const QColor &markColor, const QColor &badgeColor, bool current)
{
    // Premultiplied ARGB filled with transparency, so everything the mark and badge leave
    // uncovered stays see-through.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF square(0, 0, side, side);
    // Inset by 1 px so the mark's antialiased edge is not cut off at the image border.
    Shapes::fill(painter, orvantaLogoPath(square.adjusted(1, 1, -1, -1)), QBrush(markColor));
    if (liveCount < 1)
        return image;

    const QString text = QString::number(liveCount);
    // The badge is about half the side but at least 8 px tall: side 16 gives 8.32, side 64 gives
    // 33.28.
    const qreal height = std::max<qreal>(8, side * 0.52);
    QFont font = Fonts::font(height * 0.82, Fonts::Weight::black);
    qreal textWidth = QFontMetricsF(font).horizontalAdvance(text);
    const qreal padX = height * 0.22;
    // Long counts shrink their digits rather than cover the whole mark.
    if (textWidth + 2 * padX > side) {
        // Scales the font by the room left after padding over the text's width, never below 5 px,
        // then measures the text again for the badge width.
        font.setPixelSize(std::max(5, int(font.pixelSize() * (side - 2 * padX) / textWidth)));
        textWidth = QFontMetricsF(font).horizontalAdvance(text);
    }
    // At least as wide as it is tall, so a single digit gives a circle, and never wider than the
    // icon.
    const qreal width = std::min<qreal>(side, std::max(height, textWidth + 2 * padX));
    const QRectF badge(side - width, side - height, width, height);
    // A clear rim keeps the badge apart from the mark at tray sizes.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    Shapes::fillCapsule(painter, badge.adjusted(-1, -1, 1, 1), QBrush(Qt::black));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QColor fill = current ? badgeColor : staleBadgeColor();
    Shapes::fillCapsule(painter, badge, QBrush(fill));
    painter.setFont(font);
    painter.setPen(DarkTheme::readableOn(fill));
    painter.drawText(badge, Qt::AlignCenter, text);
    return image;
}

QIcon menuBarIcon(qint64 liveCount, const QColor &markColor, const QColor &badgeColor, bool current)
{
    QIcon icon;
    // Several sizes let the platform pick the picture nearest to the tray's size instead of
    // scaling a single one.
    for (int side : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(menuBarIconImage(liveCount, side, markColor, badgeColor, current)));
    return icon;
}

QString menuBarToolTip(qint64 liveCount, const FetchFailure &failure, const QDateTime &lastUpdated,
                       const QList<LiveCounter::Uncounted> &uncounted)
{
    // A count of 0 or less gives just the name; exactly 1 takes the singular.
    const QString count = liveCount < 1 ? QStringLiteral("Orvanta")
        : liveCount == 1                ? QStringLiteral("Orvanta: 1 live game")
                                        : QStringLiteral("Orvanta: %1 live games").arg(liveCount);
    // A failure replaces the not-counted list entirely: the failure text wins over any uncounted
    // leagues.
    if (failure.failed())
        return count + QStringLiteral(" \u00B7 ") + failureStatusText(failure, lastUpdated);
    if (uncounted.isEmpty())
        return count;
    QStringList leagues;
    for (const LiveCounter::Uncounted &league : uncounted) {
        leagues.append(league.sport.displayLabel() + QStringLiteral(" (") + partFailureName(league.why)
                       + QLatin1Char(')'));
    }
    return count + QStringLiteral(" \u00B7 not counted: ") + leagues.join(QStringLiteral(", "));
}

QColor panelTextColor()
{
    return DarkTheme::desktopPalette().color(QPalette::Active, QPalette::WindowText);
}

std::optional<QColor> trayBackground(const QImage &iconArea)
{
    // Each patch is 3×3 pixels; a grab under 12 px on either side is too small to read and gives
    // nothing.
    constexpr int corner = 3;
    if (iconArea.width() < 4 * corner || iconArea.height() < 4 * corner)
        return std::nullopt;
    // Converting to RGB32 drops alpha, so only opaque screen colours are averaged.
    const QImage image = iconArea.convertToFormat(QImage::Format_RGB32);
    QList<QColor> corners;
    for (const int left : {0, image.width() - corner}) {
        qreal red = 0, green = 0, blue = 0;
        for (int y = 0; y < corner; ++y) {
            for (int x = left; x < left + corner; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                red += pixel.redF();
                green += pixel.greenF();
                blue += pixel.blueF();
            }
        }
        constexpr qreal n = corner * corner;
        corners.append(QColor::fromRgbF(float(red / n), float(green / n), float(blue / n)));
    }
    const auto apart = [](const QColor &a, const QColor &b) {
        return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
    };
    // Corners more than 24 of 255 apart on any channel mean the background is not uniform.
    // Example: (30,30,30) and (50,40,35) differ by at most 20 and pass, giving their integer mean
    // (40,35,32).
    if (apart(corners[0], corners[1]) > 24)
        return std::nullopt;
    return QColor((corners[0].red() + corners[1].red()) / 2, (corners[0].green() + corners[1].green()) / 2,
                  (corners[0].blue() + corners[1].blue()) / 2);
}

} // namespace orvanta
