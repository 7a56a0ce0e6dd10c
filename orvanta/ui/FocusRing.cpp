/*
 * Draws a keyboard focus ring and gives widgets keyboard handling through event filters owned by
 * the widgets they serve. The ring shows only while the widget has focus and its window is marked
 * as having changed focus by keyboard. Plain widgets get the ring painted after their own paint,
 * within the same event. Scroll areas get a see-through overlay child that follows their focus.
 * Buttons can be clicked with Return or Enter. PartFocus gives one widget several tab stops: Tab
 * and Shift+Tab move its current part, and Return, Enter or Space report that part to a callback.
 * Focus that arrives by keyboard scrolls the widget, or its current part, into view in the nearest
 * enclosing QScrollArea.
 */
#include "FocusRing.h"

#include "AccentSettings.h"
#include "Shapes.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>

namespace orvanta {

bool FocusRing::shows(const QWidget *widget)
{
    // Qt sets WA_KeyboardFocusChange on a top-level window when the user moves focus with Tab,
    // Backtab or a shortcut.
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void FocusRing::paint(QPainter &painter, const QRectF &rect, qreal radius, Ground ground)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(1);
    // On an accent ground the ring is black and inset 2.5 so that it stands out; elsewhere it uses
    // the accent colour, inset 1. A radius of 8 on an accent ground strokes at 5.5, and std::max
    // keeps the radius from going negative.
    const QColor color = ground == Ground::accent ? QColor(Qt::black) : AccentSettings::instance().accent().color();
    const qreal inset = ground == Ground::accent ? 2.5 : 1;
    Shapes::strokeRoundedRect(painter, rect.adjusted(inset, inset, -inset, -inset),
                              std::max<qreal>(0, radius - inset), color, 2);
    painter.restore();
}

namespace {

// Paints the ring after the widget's own paint event, within the same event.
class RingAfterPaint : public QObject
{
public:
    RingAfterPaint(QWidget *widget, qreal radius, qreal inset)
        : QObject(widget)
        , m_radius(radius)
        , m_inset(inset)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        // A widget that receives focus by keyboard is scrolled into view, whether or not it
        // paints.
        if (widget && event->type() == QEvent::FocusIn
            && FocusRing::cameByKeyboard(static_cast<QFocusEvent *>(event)))
            FocusRing::bringIntoView(widget);
        if (m_painting || !widget || event->type() != QEvent::Paint || !FocusRing::shows(widget))
            return false;
        // event() is protected in QWidget but public in QObject, so the widget's paint is called
        // through a QObject pointer.
        m_painting = true;
        // The widget's own paint first, as the event would have run it.
        static_cast<QObject *>(widget)->event(event);
        m_painting = false;
        // This painter opens after the widget's own has closed, so the ring lands on top of
        // everything the widget drew. Returning true keeps the event from reaching the widget a
        // second time.
        QPainter painter(widget);
        FocusRing::paint(painter, QRectF(widget->rect()).adjusted(m_inset, m_inset, -m_inset, -m_inset), m_radius);
        return true;
    }

private:
    qreal m_radius;
    qreal m_inset;
    bool m_painting = false;
};

// An overlay over the area (its viewport and the content scrolling in it)
// that paints nothing but the ring, and lets the pointer through.
class AreaRing : public QWidget
{
public:
    explicit AreaRing(QAbstractScrollArea *area)
        : QWidget(area)
        , m_area(area)
    {
        // Passing mouse events through and taking no focus leave the area itself to receive both.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_area)
            return false;
        if (event->type() == QEvent::Resize) {
            // The overlay tracks the area's size, so the ring outlines the whole area, scroll bars
            // included.
            setGeometry(m_area->rect());
        } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // Once the focus has moved, when the window says how it moved.
            QMetaObject::invokeMethod(this, [this] { follow(); }, Qt::QueuedConnection);
        }
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        FocusRing::paint(painter, QRectF(rect()), 8);
    }

private:
    void follow()
    {
        const bool shown = FocusRing::shows(m_area);
        if (shown) {
            setGeometry(m_area->rect());
            // Raising keeps the overlay above the viewport and scroll bars, which are also
            // children of the area.
            raise();
        }
        setVisible(shown);
    }

    QAbstractScrollArea *m_area;
};

// Clicks a button on Return or Enter with no modifier other than the keypad's. The key is consumed
// even when it is auto-repeated or the button is disabled, so holding it clicks only once.
// Shift+Return passes through untouched.
class ReturnClicks : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        if (!key->isAutoRepeat() && button->isEnabled())
            button->click();
        return true;
    }
};

} // namespace

void FocusRing::clickOnReturn(QAbstractButton *button)
{
    // The filter is parented to the button and is deleted with it.
    button->installEventFilter(new ReturnClicks(button));
}

void FocusRing::followArea(QAbstractScrollArea *area)
{
    // The overlay is a child of the area, which owns it from here on.
    new AreaRing(area);
}

void FocusRing::follow(QWidget *widget, qreal radius, qreal inset)
{
    widget->installEventFilter(new RingAfterPaint(widget, radius, inset));
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        clickOnReturn(button);
}

// Only Tab, Backtab and shortcuts count as keyboard focus; mouse, popup and other reasons do not.
bool FocusRing::cameByKeyboard(const QFocusEvent *event)
{
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:
        return false;
    }
}

void FocusRing::bringIntoView(QWidget *widget, const QRect &part)
{
    // Only the nearest QScrollArea whose content contains the widget is scrolled; outer areas are
    // left as they are, and the walk stops at the window.
    for (QWidget *up = widget->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(up);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(widget))
            continue;
        // With no part, the whole widget is shown with 8-pixel margins. With a part of 20×10, its
        // centre is shown with margins of 18 and 13.
        if (part.isEmpty()) {
            area->ensureWidgetVisible(widget, 8, 8);
        } else {
            const QRect inContent(widget->mapTo(area->widget(), part.topLeft()), part.size());
            area->ensureVisible(inContent.center().x(), inContent.center().y(), inContent.width() / 2 + 8,
                                inContent.height() / 2 + 8);
        }
        return;
    }
}

PartFocus::PartFocus(QWidget *owner, std::function<void(int)> press)
    : QObject(owner)
    , m_owner(owner)
    , m_press(std::move(press))
{
    // The widget starts out of the tab order until setCount gives it parts.
    owner->setFocusPolicy(Qt::NoFocus);
    owner->installEventFilter(this);
}

void PartFocus::setCount(int count)
{
    // A negative count becomes 0. The current part is clamped into range: with a count of 3, part
    // 5 becomes 2, and a count of 0 gives 0.
    m_count = std::max(0, count);
    m_current = std::clamp(m_current, 0, std::max(0, m_count - 1));
    m_owner->setFocusPolicy(m_count > 0 ? Qt::TabFocus : Qt::NoFocus);
    // A widget that has nothing left to press hands the keyboard on.
    if (m_count == 0 && m_owner->hasFocus()) {
        // Focus goes to the next widget in the chain that takes Tab focus and is visible, enabled
        // and in the same window. The loop ends when the chain comes back round to the owner.
        for (QWidget *next = m_owner->nextInFocusChain(); next != m_owner; next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled()
                && next->window() == m_owner->window()) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
}

void PartFocus::setCurrent(int part)
{
    // Out-of-range parts and the part already current are ignored.
    if (part < 0 || part >= m_count || part == m_current)
        return;
    m_current = part;
    if (m_owner->hasFocus())
        showCurrent();
    else
        m_owner->update();
}

bool PartFocus::ringsPart(int part) const
{
    return part == current() && FocusRing::shows(m_owner);
}

void PartFocus::showCurrent()
{
    m_owner->update();
    // Without a part-rectangle function, the whole widget is brought into view instead.
    if (m_rect && current() >= 0)
        FocusRing::bringIntoView(m_owner, m_rect(m_current).toAlignedRect());
    else
        FocusRing::bringIntoView(m_owner);
}

bool PartFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_owner)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn: {
        // Coming forward the keyboard lands on the first part, coming back on the last.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Other reasons, such as a click, keep whichever part was current before.
        if (reason == Qt::TabFocusReason)
            m_current = 0;
        else if (reason == Qt::BacktabFocusReason)
            m_current = std::max(0, m_count - 1);
        if (FocusRing::cameByKeyboard(static_cast<QFocusEvent *>(event)))
            showCurrent();
        else
            m_owner->update();
        break;
    }
    case QEvent::FocusOut:
        m_owner->update();
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Keys with Ctrl, Alt or Meta are left for shortcuts and the widget itself.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            break;
        const bool back = key->key() == Qt::Key_Backtab
            || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (key->key() == Qt::Key_Tab || back) {
            const int next = m_current + (back ? -1 : 1);
            // With 3 parts and part 2 current, Tab gives 3, which is out of range; the event is
            // not consumed, and Qt moves focus on.
            if (next < 0 || next >= m_count)
                break;  // on to the window's next stop
            m_current = next;
            showCurrent();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space) {
            // Activation keys are consumed even when auto-repeated or when no callback is set, so
            // they never reach the widget.
            if (current() >= 0 && !key->isAutoRepeat() && m_press)
                m_press(m_current);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace orvanta
