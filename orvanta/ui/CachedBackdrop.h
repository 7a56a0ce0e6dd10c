#pragma once

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QSize>

class QPainter;
class QWidget;

namespace orvanta {

// What the window paints under a widget, kept, so that a widget animating
// over a still background paints opaquely and repaints alone: every frame
// of a see-through widget repaints everything under it. The backdrop is
// taken between paints (a widget cannot be rendered from inside a paint).
// When the widget or a container around it moves or resizes, the widget
// paints see-through until a new backdrop is taken; when a container under
// it repaints up to its edge (what it shows under the widget may have
// changed with it) the kept one is taken again.
class CachedBackdrop : public QObject
{
public:
    explicit CachedBackdrop(QWidget *owner);

    // True while a backdrop is being taken: the widget it is taken for, and
    // see-through layers over it, paint nothing then.
    static bool isBeingTaken() { return s_taking; }

    // Fills the owner's painter with its backdrop and returns true; without
    // one it returns false, and the owner paints see-through this time while
    // a backdrop is taken for the next.
    bool paint(QPainter &painter);
    // The owner paints see-through until it paints with a backdrop again.
    void release();
    // What lies under the owner changed: a new backdrop is taken.
    void invalidate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Key
    {
        QPoint at;
        QSize size;
        QSize windowSize;
        qreal ratio = 1;
        bool operator==(const Key &) const = default;
    };
    Key keyOf() const;
    void watchAncestors();
    void queueTake();
    void take();

    static inline bool s_taking = false;
    QWidget *m_owner;
    QList<QPointer<QWidget>> m_watched;
    QPixmap m_pixmap;
    Key m_key;
    bool m_queued = false;
};

} // namespace orvanta
