#pragma once
// Counts the paint events each widget receives while installed on the
// application: whether an animation repaints its widget alone.

#include <QEvent>
#include <QHash>
#include <QObject>

class PaintCounter : public QObject
{
public:
    QHash<QObject *, int> paints;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
};
