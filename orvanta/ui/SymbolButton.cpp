#include "SymbolButton.h"

#include "AccentSettings.h"
#include "DarkTheme.h"
#include "Icons.h"

#include <QPainter>

namespace orvanta {

SymbolButton::SymbolButton(const QString &symbol, qreal pixelSize, QSize frame, qreal opacity, QWidget *parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_pixelSize(pixelSize)
    , m_frame(frame)
    , m_opacity(opacity)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(frame);
}

void SymbolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.25);
    const QColor color = DarkTheme::white(isDown() ? m_opacity * 0.6 : m_opacity);
    Icons::draw(painter, QRectF(rect()), m_symbol, color, m_pixelSize);
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(AccentSettings::instance().accent().color(), 1.5));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
}

} // namespace orvanta
