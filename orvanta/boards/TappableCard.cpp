#include "TappableCard.h"

#include "DarkTheme.h"
#include "KeptFace.h"
#include "PaintSlot.h"
#include "Shapes.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>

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
    setFocusRingRadius(cornerRadius);
    const QString look = QStringLiteral("card|%1|%2|%3").arg(cornerRadius).arg(fillOpacity).arg(strokeOpacity);
    paintKeptFace(painter, size(), look, [&](QPainter &face) {
        const QPainterPath shape = Shapes::roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius);
        Shapes::fill(face, shape, DarkTheme::white(fillOpacity));
        Shapes::stroke(face, shape, DarkTheme::white(strokeOpacity), 1);
    });
    painter.setRenderHint(QPainter::Antialiasing);
    PaintSlot::paintAll(this, painter);
    static bool painted = false;
    if (!painted) {
        painted = true;
        qCInfo(startupLog, "first card painted %lld", QDateTime::currentMSecsSinceEpoch());
    }
}

} // namespace orvanta
