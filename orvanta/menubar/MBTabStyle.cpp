/*
 * Draws a league tab as a filled capsule with centred text, sized from the title's width in the
 * tab font plus fixed padding. MBTabButton stores an MBTabStyle and paints with it on every
 * repaint. It adds a focus ring whose ground follows the active flag.
 */
#include "MBTabStyle.h"

#include "DarkTheme.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace orvanta {

QColor MBTabStyle::background() const
{
    if (active)
        return accent;
    QColor faint = DarkTheme::secondary();
    // 15 % of the secondary colour's own alpha, so an inactive tab is only a faint tint over what
    // lies behind it.
    faint.setAlphaF(faint.alphaF() * 0.15f);
    return faint;
}

QColor MBTabStyle::textColor() const
{
    return active ? QColor(Qt::black) : QColor(Qt::white);
}

QFont MBTabStyle::font()
{
    return Fonts::font(11, Fonts::Weight::bold);
}

QSizeF MBTabStyle::size(const QString &title)
{
    const QFontMetricsF metrics(font());
    // Example: a title 40 px wide with a 14 px line gives a 60 × 24 tab.
    return {metrics.horizontalAdvance(title) + 2 * padX, metrics.height() + 2 * padY};
}

void MBTabStyle::paint(QPainter &painter, const QRectF &rect, const QString &title, bool pressed) const
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Scaled about the centre, so a pressed tab shrinks in place inside its rect.
    if (pressed) {
        painter.translate(rect.center());
        painter.scale(pressedScale, pressedScale);
        painter.translate(-rect.center());
    }
    Shapes::fillCapsule(painter, rect, background());
    painter.setFont(font());
    painter.setPen(textColor());
    painter.drawText(rect, Qt::AlignCenter, title);
    painter.restore();
}

MBTabButton::MBTabButton(const QString &title, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    // Tab focus only: clicking a tab does not move keyboard focus to it.
    setFocusPolicy(Qt::TabFocus);
    FocusRing::clickOnReturn(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void MBTabButton::setTabStyle(const MBTabStyle &style)
{
    m_style = style;
    update();
}

QSize MBTabButton::sizeHint() const
{
    const QSizeF size = MBTabStyle::size(text());
    // Rounded up, so integer sizing never cuts into the text or its padding.
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

void MBTabButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_style.paint(painter, QRectF(rect()), text(), isDown());
    if (FocusRing::shows(this))
        FocusRing::paint(painter, QRectF(rect()), height() / 2.0,
                         m_style.active ? FocusRing::Ground::accent : FocusRing::Ground::plain);
}

} // namespace orvanta
