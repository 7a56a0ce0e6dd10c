#include "TappableCard.h"

#include "DarkTheme.h"
#include "PaintSlot.h"
#include "Shapes.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QPainter>

namespace orvanta {

namespace {
// Off unless asked for ("orvanta.startup.info=true" in QT_LOGGING_RULES):
// scripts/measure-startup reads when the first card reached the screen.
Q_LOGGING_CATEGORY(startupLog, "orvanta.startup", QtWarningMsg)
} // namespace

TappableCard::TappableCard(std::function<void()> onTap, QWidget *parent)
    : Tappable(parent)
{
    setOnTap(std::move(onTap));
    // Cards keep the ordinary pointer, and nothing on them changes under it.
    unsetCursor();
    setAttribute(Qt::WA_Hover, false);
}

void TappableCard::paintFace(QPainter &painter, qreal cornerRadius, qreal fillOpacity, qreal strokeOpacity)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = Shapes::roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius);
    Shapes::fill(painter, shape, DarkTheme::white(fillOpacity));
    Shapes::stroke(painter, shape, DarkTheme::white(strokeOpacity), 1);
    PaintSlot::paintAll(this, painter);
    static bool painted = false;
    if (!painted) {
        painted = true;
        qCInfo(startupLog, "first card painted %lld", QDateTime::currentMSecsSinceEpoch());
    }
}

} // namespace orvanta
