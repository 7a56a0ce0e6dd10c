/*
 * Lays out id-keyed child widgets in rows of equal-width columns whose count follows the grid's
 * width. setIds reconciles the widget map with a new id list, then orders keyboard focus and calls
 * arrange. arrange both places the widgets and, with apply false, measures the height for
 * heightForWidth. Resizes, column or spacing changes and children's layout requests all rerun
 * arrange, so the placement keeps up with the current width.
 */
#include "AdaptiveGrid.h"

#include <QEvent>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace orvanta {

int GridColumns::columnCount(qreal width) const
{
    // A non-positive minimum would let any width fit unlimited columns, so it falls back to one
    // column.
    if (minimum <= 0)
        return 1;
    // n columns need n × minimum + (n − 1) × spacing, hence the extra spacing on both sides. For
    // example, cards at width 600 give floor(610 / 282) = 2 columns.
    const int count = int(std::floor((width + spacing) / (minimum + spacing)));
    return std::max(1, count);
}

qreal GridColumns::columnWidth(qreal width) const
{
    const int count = columnCount(width);
    // For example, cards at width 700 give two columns sharing (700 − 10) / 2 = 345 each, capped
    // at 330. At width 200 the one column takes all 200, and a negative width gives 0. A maximum
    // of 0 means no cap.
    const qreal share = (width - spacing * (count - 1)) / count;
    if (share < minimum)
        return std::max<qreal>(0, share);
    return maximum > 0 ? std::min(share, maximum) : share;
}

AdaptiveGrid::AdaptiveGrid(GridColumns columns, QWidget *parent)
    : QWidget(parent)
    , m_columns(columns)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The items are put after this one in the keyboard's order. It is never
    // shown, so never a stop itself; it takes the focus only so that
    // setTabOrder() accepts it, which the grid itself, with the items among
    // its descendants, would not serve for.
    m_focusAnchor = new QWidget(this);
    m_focusAnchor->setFocusPolicy(Qt::TabFocus);
    m_focusAnchor->hide();
}

void AdaptiveGrid::setIds(const QStringList &ids, const Factory &create)
{
    QStringList order;
    QSet<QString> seen;
    for (const QString &id : ids) {
        if (seen.contains(id))
            continue;
        seen.insert(id);
        order.append(id);
    }

    // The same cards in the same order: nothing to lay out.
    if (order == m_order
        && std::all_of(order.cbegin(), order.cend(), [this](const QString &id) { return !m_widgets.value(id).isNull(); }))
        return;

    // Drops ids no longer listed, and entries whose widget was deleted elsewhere (the QPointer
    // became null); those ids are created again below.
    for (auto it = m_widgets.begin(); it != m_widgets.end();) {
        if (!seen.contains(it.key()) || it.value().isNull()) {
            if (QWidget *gone = it.value()) {
                // Hidden at once so it disappears now, while deleteLater defers the deletion to
                // the event loop.
                gone->hide();
                gone->deleteLater();
            }
            it = m_widgets.erase(it);
        } else {
            ++it;
        }
    }
    for (const QString &id : order) {
        if (m_widgets.contains(id))
            continue;
        QWidget *created = create ? create(id) : nullptr;
        // With no factory, or one that returns null, a blank widget stands in so every id still
        // has a cell.
        if (!created)
            created = new QWidget;
        created->setParent(this);
        // setParent hides a widget, so it is shown explicitly.
        created->show();
        m_widgets.insert(id, created);
    }
    m_order = order;
    orderFocus();
    // apply true moves the widgets now, and updateGeometry lets the parent layout ask for the new
    // height.
    arrange(width(), true);
    updateGeometry();
}

void AdaptiveGrid::orderFocus()
{
    // setTabOrder() leaves alone a widget that takes no focus: an item that
    // becomes a stop only later (a card handed its action after it was
    // made) takes it for as long as it is put in place.
    QList<std::pair<QWidget *, Qt::FocusPolicy>> policies;
    // The hidden anchor heads the chain, so the items follow it in the order shown.
    QWidget *previous = m_focusAnchor;
    for (const QString &id : std::as_const(m_order)) {
        QWidget *item = m_widgets.value(id);
        if (!item)
            continue;
        // The policy is recorded before any change, so the restore loop puts back exactly what
        // each item had.
        policies.append({item, item->focusPolicy()});
        if (item->focusPolicy() == Qt::NoFocus)
            item->setFocusPolicy(Qt::TabFocus);
        setTabOrder(previous, item);
        previous = item;
    }
    for (const auto &[widget, policy] : std::as_const(policies))
        widget->setFocusPolicy(policy);
}

QWidget *AdaptiveGrid::widget(const QString &id) const
{
    return m_widgets.value(id);
}

void AdaptiveGrid::setColumns(const GridColumns &columns)
{
    m_columns = columns;
    arrange(width(), true);
    updateGeometry();
}

void AdaptiveGrid::setRowSpacing(qreal spacing)
{
    m_rowSpacing = spacing;
    arrange(width(), true);
    updateGeometry();
}

int AdaptiveGrid::itemHeight(QWidget *widget, int width)
{
    // Widgets whose height follows their width report it for the column width; others report their
    // preferred height. The result is then raised to the minimums and capped at maximumHeight.
    int height = widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    height = std::max({height, widget->minimumSizeHint().height(), widget->minimumHeight(), 0});
    return std::min(height, widget->maximumHeight());
}

int AdaptiveGrid::arrange(int width, bool apply) const
{
    const int count = m_columns.columnCount(width);
    const qreal columnWidth = m_columns.columnWidth(width);
    // A negative row spacing, the default -1, means the column spacing is used.
    const qreal rowSpacing = m_rowSpacing >= 0 ? m_rowSpacing : m_columns.spacing;
    // Columns stopped at their maximum stand centred in the width.
    const qreal gridWidth = count * columnWidth + (count - 1) * m_columns.spacing;
    // For example, cards at width 700 take 2 × 330 + 10 = 670, so the grid starts 15 from the
    // left.
    const qreal left = std::max<qreal>(0, (width - gridWidth) / 2);

    qreal y = 0;
    // Items get the column width in whole pixels, rounded down.
    const int itemWidth = int(std::floor(columnWidth));
    for (qsizetype start = 0; start < m_order.size(); start += count) {
        const qsizetype end = std::min<qsizetype>(start + count, m_order.size());
        int rowHeight = 0;
        for (qsizetype i = start; i < end; ++i) {
            if (QWidget *w = m_widgets.value(m_order[i]))
                rowHeight = std::max(rowHeight, itemHeight(w, itemWidth));
        }
        if (apply) {
            for (qsizetype i = start; i < end; ++i) {
                QWidget *w = m_widgets.value(m_order[i]);
                if (!w)
                    continue;
                // Each item keeps its own height, at most the row's tallest, and the alignment
                // places it in the rest of the row.
                const int h = std::min(rowHeight, itemHeight(w, itemWidth));
                qreal top = y;
                if (m_columns.rowAlignment & Qt::AlignVCenter)
                    top = y + (rowHeight - h) / 2.0;
                else if (m_columns.rowAlignment & Qt::AlignBottom)
                    top = y + rowHeight - h;
                const qreal x = left + (i - start) * (columnWidth + m_columns.spacing);
                w->setGeometry(int(std::round(x)), int(std::round(top)), itemWidth, h);
            }
        }
        y += rowHeight;
        // Spacing goes only between rows, none after the last; an empty grid measures 0.
        if (end < m_order.size())
            y += rowSpacing;
    }
    return int(std::ceil(y));
}

int AdaptiveGrid::heightForWidth(int width) const
{
    return arrange(width, false);
}

QSize AdaptiveGrid::sizeHint() const
{
    // At the minimum width the grid has exactly one column, so the hint is one column wide and as
    // tall as that column.
    const int width = int(std::ceil(m_columns.minimum));
    return {width, heightForWidth(width)};
}

QSize AdaptiveGrid::minimumSizeHint() const
{
    // Zero lets the parent shrink the grid below one column's minimum; columnWidth then gives the
    // single column whatever width there is.
    return {0, 0};
}

bool AdaptiveGrid::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        // A child's size hint changed.
        arrange(width(), true);
        updateGeometry();
    }
    return QWidget::event(event);
}

void AdaptiveGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The base handler runs first, then the items are placed for the new width.
    arrange(width(), true);
}

} // namespace orvanta
