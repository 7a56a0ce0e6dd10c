#pragma once

#include <QObject>
#include <QRectF>

#include <functional>

class QAbstractButton;
class QAbstractScrollArea;
class QFocusEvent;
class QPainter;
class QWidget;

namespace orvanta {

// Keyboard focus, shown the same way on every painted button, card and row.
namespace FocusRing {

// Whether `widget` shows that it has the keyboard: it has the focus and the
// keyboard moved it there (a click in the window hides the rings until the
// next Tab, as the ready-made buttons do).
bool shows(const QWidget *widget);

// What the ring lies on: on a face filled with the accent it is drawn in black.
enum class Ground { plain, accent };

// The ring: a line in the stored accent's colour just inside `rect`.
void paint(QPainter &painter, const QRectF &rect, qreal radius, Ground ground = Ground::plain);

// Rings `widget` (rounded by `radius`, `inset` inside its edges) whenever
// it shows its focus, over whatever it paints itself, and brings it into
// view as it takes the focus; for buttons that paint their own face and
// nothing of their focus. A button also clicks on Return and Enter.
void follow(QWidget *widget, qreal radius, qreal inset = 0);

// Return and Enter click `button` while it has the focus, as Space does:
// our painted buttons stand for buttons that answer to either.
void clickOnReturn(QAbstractButton *button);

// Rings a scroll area whenever it shows its focus: the arrows and Page Up
// and Down then scroll it. The ring lies over its content, which would
// cover one painted by the area.
void followArea(QAbstractScrollArea *area);

// Scrolls the nearest scroll area holding `widget` so that it (or its
// `part`, in its own coordinates) can be seen. A stop reached by Tab from
// outside its scroll area is not brought into view by the area itself.
void bringIntoView(QWidget *widget, const QRect &part = {});
// Whether focus came by the keyboard (Tab, Backtab, a shortcut), and so
// should be brought into view: focus given back as the window comes
// forward again leaves the list where the user scrolled it.
bool cameByKeyboard(const QFocusEvent *event);

} // namespace FocusRing

// The keyboard's way through the parts of one painted widget that take a
// click (tabs, team chips, player lines): while the widget has the focus,
// Tab and Shift+Tab step from part to part before leaving it, and Enter,
// Return or Space presses the part the keyboard is on. The owner says how
// many parts it has whenever that changes, and rings the current one when
// `ringsPart` says so. A widget without parts is no stop.
class PartFocus : public QObject
{
public:
    PartFocus(QWidget *owner, std::function<void(int part)> press);

    void setCount(int count);
    // The part the keyboard is on; -1 without parts.
    int current() const { return m_count > 0 ? m_current : -1; }
    void setCurrent(int part);
    bool ringsPart(int part) const;
    // Where a part lies in the owner, to scroll it into view as the keyboard reaches it.
    void setPartRect(std::function<QRectF(int part)> rect) { m_rect = std::move(rect); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_owner;
    void showCurrent();

    std::function<void(int)> m_press;
    std::function<QRectF(int)> m_rect;
    int m_count = 0;
    int m_current = 0;
};

} // namespace orvanta
