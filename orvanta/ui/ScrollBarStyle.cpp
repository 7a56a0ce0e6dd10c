/*
 * Draws scroll bars as a lone rounded handle on an invisible track, and makes scroll areas
 * frameless and see-through. track() cuts the inset margins off the bar, handle() works out the
 * handle's length and place within that track, and subControlRect() builds the groove, the handle
 * and the two page areas beside it from those two. Hit testing and drawing both go back through
 * subControlRect(), so they follow the same layout. Arrow buttons get an empty rectangle and so
 * take no room and no clicks. Controls other than scroll bars pass on to the base style.
 */
#include "ScrollBarStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace orvanta {

namespace {

// The bar's track: its rectangle less the margins that keep the handle off
// the window's edge (none on the side that faces the content).
QRect track(const QStyleOptionSlider &bar)
{
    const int inset = ScrollBarStyle::inset;
    return bar.orientation == Qt::Vertical ? bar.rect.adjusted(0, inset, -inset, -inset)
                                           : bar.rect.adjusted(inset, 0, -inset, -inset);
}

QRect handle(const QStyleOptionSlider &bar, int minimumLength)
{
    const QRect groove = track(bar);
    const bool vertical = bar.orientation == Qt::Vertical;
    const int room = vertical ? groove.height() : groove.width();
    int length = room;
    // With no range the handle fills the whole track. Otherwise its share of the track is the
    // page's share of all there is to scroll: pageStep 100 over a range of 300 on a 200-pixel
    // track gives 100 * 200 / 400 = 50 pixels.
    if (bar.maximum != bar.minimum) {
        const qint64 range = qint64(bar.maximum) - bar.minimum;
        length = int(qint64(bar.pageStep) * room / (range + bar.pageStep));
        // A handle shorter than the minimum, or any handle on a range above half of INT_MAX, takes
        // the minimum length; the clamp below then keeps it within the track.
        if (length < minimumLength || range > INT_MAX / 2)
            length = minimumLength;
        length = std::min(length, room);
    }
    // The handle's start slides across what the track leaves beside it, from 0 at the minimum
    // value to room - length at the maximum.
    const int start = QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition,
                                                      room - length, bar.upsideDown);
    return vertical ? QRect(groove.x(), groove.y() + start, groove.width(), length)
                    : QRect(groove.x() + start, groove.y(), length, groove.height());
}

} // namespace

// Without a base style the proxy wraps a new Fusion style.
ScrollBarStyle::ScrollBarStyle(QStyle *base)
    : QProxyStyle(base ? base : QStyleFactory::create(QStringLiteral("Fusion")))
{
}

int ScrollBarStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return extent;
    case PM_ScrollBarSliderMin:
        return minimumHandleLength;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize ScrollBarStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                       const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (type != CT_ScrollBar || !bar)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    // The margins at both ends lengthen the bar; its thickness holds its one margin.
    return bar->orientation == Qt::Vertical ? QSize(size.width(), size.height() + 2 * inset)
                                            : QSize(size.width() + 2 * inset, size.height());
}

QRect ScrollBarStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                                     const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, sub, widget);
    const QRect groove = track(*bar);
    const QRect knob = handle(*bar, minimumHandleLength);
    const bool vertical = bar->orientation == Qt::Vertical;
    QRect rect;
    switch (sub) {
    case SC_ScrollBarGroove:
        rect = groove;
        break;
    case SC_ScrollBarSlider:
        rect = knob;
        break;
    case SC_ScrollBarSubPage:
        // The page areas run from the track's ends to one pixel short of the handle; with the
        // handle at an end, the area on that side comes out with a negative extent and so is
        // invalid.
        rect = vertical ? QRect(groove.topLeft(), QPoint(groove.right(), knob.top() - 1))
                        : QRect(groove.topLeft(), QPoint(knob.left() - 1, groove.bottom()));
        break;
    case SC_ScrollBarAddPage:
        rect = vertical ? QRect(QPoint(groove.left(), knob.bottom() + 1), groove.bottomRight())
                        : QRect(QPoint(knob.right() + 1, groove.top()), groove.bottomRight());
        break;
    default:  // no arrow buttons
        return {};
    }
    // Built left to right, the rectangle is mirrored within the bar for a right-to-left layout.
    return visualRect(bar->direction, bar->rect, rect);
}

QStyle::SubControl ScrollBarStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                         const QPoint &point, const QWidget *widget) const
{
    if (control != CC_ScrollBar)
        return QProxyStyle::hitTestComplexControl(control, option, point, widget);
    // The handle is tested first, so it wins over the page areas; an invalid page area at a track
    // end catches no clicks.
    for (const SubControl sub : {SC_ScrollBarSlider, SC_ScrollBarSubPage, SC_ScrollBarAddPage}) {
        const QRect rect = subControlRect(control, option, sub, widget);
        if (rect.isValid() && rect.contains(point))
            return sub;
    }
    return SC_None;
}

void ScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                        const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Only the handle: the track, pages and arrows are not drawn.
    if (!(bar->subControls & SC_ScrollBarSlider))
        return;
    const QRect knob = subControlRect(control, bar, SC_ScrollBarSlider, widget);
    if (knob.isEmpty())
        return;
    // Lighter only while the pointer is over the handle itself, not over the track around it.
    const bool hovered = (bar->state & State_MouseOver) && (bar->activeSubControls & SC_ScrollBarSlider);
    QPainterPath path;
    path.addRoundedRect(QRectF(knob), handleRadius, handleRadius);
    // Saving and restoring keeps antialiasing from carrying over to whatever the painter draws
    // next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path, QColor(255, 255, 255, hovered ? hoveredHandleAlpha : handleAlpha));
    painter->restore();
}

void ScrollBarStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    // The corner between two bars shows the backdrop like the bars do.
    if (element == PE_PanelScrollAreaCorner)
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ScrollBarStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    if (qobject_cast<QScrollBar *>(widget)) {
        widget->setAttribute(Qt::WA_Hover);  // the handle lightens under the pointer
        return;
    }
    // Scroll areas are frameless and see-through. The widget an area shows
    // fills its background (QScrollArea::setWidget turns that on) unless its
    // maker turns it off.
    if (auto *area = qobject_cast<QScrollArea *>(widget)) {
        area->setFrameShape(QFrame::NoFrame);
        area->setAutoFillBackground(false);
        // The viewport is a widget of its own with its own fill, so it is cleared as well as the
        // area.
        area->viewport()->setAutoFillBackground(false);
    }
}

} // namespace orvanta
