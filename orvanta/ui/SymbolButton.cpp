/*
 * A fixed-size button that draws one symbol in white: dimmed while pressed, faded while disabled,
 * and with a focus ring when FocusRing says the ring shows.
 */
#include "SymbolButton.h"

#include "DarkTheme.h"
#include "FocusRing.h"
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
    // Tab focus only, so a mouse click does not take focus.
    setFocusPolicy(Qt::TabFocus);
    FocusRing::clickOnReturn(this);
    setFixedSize(frame);
}

void SymbolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 0.25 painter opacity multiplies the colour's own opacity while disabled.
    painter.setOpacity(isEnabled() ? 1.0 : 0.25);
    // Pressing drops the symbol to 60% of its opacity: with 0.5 it draws at 0.3.
    const QColor color = DarkTheme::white(isDown() ? m_opacity * 0.6 : m_opacity);
    Icons::draw(painter, QRectF(rect()), m_symbol, color, m_pixelSize);
    if (FocusRing::shows(this))
        FocusRing::paint(painter, QRectF(rect()), 7);
}

} // namespace orvanta
