#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QScreen;
class QWidget;

namespace orvanta {

// `size` no larger than the screen's available area (unchanged without a
// screen): on a small screen a window's controls must stay reachable.
QSize fitToScreen(const QSize &size, const QScreen *screen);

// Where a window whose frame is `frame` goes so that it lies in the
// `available` area: centred on `centre` when given, then moved back inside
// where it crosses an edge (its top left edges win when it is larger).
QRect placedOnScreen(QRect frame, const QRect &available, std::optional<QPoint> centre = std::nullopt);

// Keeps a page that scrolls within its screen: the page asks for `preferred`
// where the screen's available area has room and for no more than the area
// where it has not, and the sheet (dialog) it opens in is brought within the
// area and kept on it, whatever size its opener gave it, so that what does
// not fit scrolls inside the page instead of lying below the screen's edge.
// Done at once, when the page is shown, and when its window moves to
// another screen or the screen's area changes.
class ScreenFittedPage : public QObject
{
public:
    ScreenFittedPage(QWidget *page, QSize preferred);

    // Stands in for the screen's available area (tests).
    void setAvailableArea(std::optional<QSize> area);
    std::optional<QSize> availableArea() const;
    // The least size the page asks for now.
    QSize fittedMinimum() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();
    void followScreen();

    QWidget *m_page;
    QSize m_preferred;
    std::optional<QSize> m_area;
    QMetaObject::Connection m_screenChange;
    QMetaObject::Connection m_areaChange;
};

} // namespace orvanta
