#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace orvanta {

// An adaptive grid column: as many columns as fit at the minimum width,
// each then widened up to the maximum.
struct GridColumns
{
    qreal minimum = 0;
    qreal maximum = 0;
    qreal spacing = 0;
    // Vertical alignment of the items within a row.
    Qt::Alignment rowAlignment = Qt::AlignVCenter;

    static GridColumns cards() { return {272, 330, 10}; }
    static GridColumns finals() { return {186, 224, 10}; }
    static GridColumns standings() { return {320, 440, 12, Qt::AlignTop}; }

    int columnCount(qreal width) const;
    // Below the minimum width the single column takes the width it has.
    qreal columnWidth(qreal width) const;
};

// A grid of child widgets keyed by id. Updating it with a new list of ids
// keeps the widget of every id it already shows (and with it any state the
// widget holds, such as a running flash), creates widgets for new ids and
// deletes those of ids that are gone. The grid's height follows its width,
// and the keyboard reaches its items in the order they are shown.
class AdaptiveGrid : public QWidget
{
    Q_OBJECT

public:
    using Factory = std::function<QWidget *(const QString &id)>;

    explicit AdaptiveGrid(GridColumns columns, QWidget *parent = nullptr);

    // Shows one widget per id in the order given; duplicate ids after the
    // first are ignored. `create` is called only for ids not shown yet.
    void setIds(const QStringList &ids, const Factory &create);
    QStringList ids() const { return m_order; }
    QWidget *widget(const QString &id) const;
    template<typename T>
    T *widgetAs(const QString &id) const
    {
        return qobject_cast<T *>(widget(id));
    }
    qsizetype count() const { return m_order.size(); }

    GridColumns columns() const { return m_columns; }
    void setColumns(const GridColumns &columns);
    // Spacing between rows; the column spacing unless set.
    void setRowSpacing(qreal spacing);
    int columnCount() const { return m_columns.columnCount(width()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Lays the items out for `width`; returns the height used. Moves the
    // widgets only when `apply` is true.
    int arrange(int width, bool apply) const;
    static int itemHeight(QWidget *widget, int width);
    // Tab reaches the items in the order shown (left to right, row by row),
    // right after whatever comes before the grid, however late an item was
    // made or became a stop.
    void orderFocus();

    GridColumns m_columns;
    qreal m_rowSpacing = -1;
    QStringList m_order;
    QHash<QString, QPointer<QWidget>> m_widgets;
    QWidget *m_focusAnchor;
};

} // namespace orvanta
