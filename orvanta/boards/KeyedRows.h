#pragma once

#include <QHash>
#include <QLayoutItem>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

namespace orvanta {

// The rows of a board's list, one widget per id. An update keeps the row of
// every id still listed, and with it what the row holds (an open row stays
// open across polls); rows of ids that are gone are deleted. The dividers
// between rows are made anew each time.
template<typename Row>
class KeyedRows
{
public:
    // Adds an empty column for the rows to `layout` (the list face being
    // built); the rows of an earlier column went with their face.
    void addColumnTo(QVBoxLayout *layout)
    {
        auto *holder = new QWidget(layout->parentWidget());
        auto *column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        layout->addWidget(holder);
        reset(column);
    }
    // The board shows another face, whose removal took the rows with it.
    void clear() { reset(nullptr); }
    QWidget *container() const { return m_column ? m_column->parentWidget() : nullptr; }
    Row *row(const QString &id) const { return m_rows.value(id); }
    // In the order shown.
    const QList<Row *> &rows() const { return m_order; }
    int dividerCount() const { return int(m_dividers.size()); }

    // One row per id of `ids`, in order; an id listed again is skipped.
    // `place(kept, i)` receives the row kept for ids[i] (null for a new id)
    // and returns the row to show, brought up to date; `divider(i)` returns
    // the rule under it, or null for none.
    template<typename Place, typename Divider>
    void update(const QStringList &ids, Place place, Divider divider)
    {
        if (!m_column)
            return;
        while (QLayoutItem *item = m_column->takeAt(0))
            delete item;
        qDeleteAll(m_dividers);
        m_dividers.clear();
        m_order.clear();
        QHash<QString, Row *> kept;
        for (qsizetype i = 0; i < ids.size(); ++i) {
            if (kept.contains(ids[i]))
                continue;
            Row *row = place(m_rows.take(ids[i]), i);
            kept.insert(ids[i], row);
            m_order.append(row);
            m_column->addWidget(row);
            if (QWidget *rule = divider(i)) {
                m_dividers.append(rule);
                m_column->addWidget(rule);
            }
        }
        qDeleteAll(m_rows);
        m_rows = kept;
    }

private:
    void reset(QVBoxLayout *column)
    {
        m_column = column;
        m_rows.clear();
        m_order.clear();
        m_dividers.clear();
    }

    QVBoxLayout *m_column = nullptr;
    QHash<QString, Row *> m_rows;
    QList<Row *> m_order;
    QList<QWidget *> m_dividers;
};

} // namespace orvanta
