#pragma once

#include "TimelineScheduler.h"
#include "WidgetView.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QTimer>
#include <QWidget>

namespace orvanta::widgetkit {

class WidgetHost;

// One placed widget on the desktop: frameless, below normal windows, not in
// the taskbar. It paints the entry on show, runs the intent of a clicked
// region, opens the application on a click elsewhere, moves when dragged
// and opens the widget menu on a right click or a long press.
class WidgetWindow : public QWidget
{
    Q_OBJECT

public:
    WidgetWindow(WidgetHost &host, QString instanceId);

    QString instanceId() const { return m_id; }
    const QList<InteractiveRegion> &regions() const { return m_regions; }

signals:
    void moved(const QString &id, const QPoint &position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void openMenu(const QPoint &globalPosition);

    WidgetHost &m_host;
    QString m_id;
    QList<InteractiveRegion> m_regions;
    QPoint m_pressOffset;
    QPoint m_pressGlobal;
    bool m_pressed = false;
    bool m_dragging = false;
    QTimer m_longPress;
};

} // namespace orvanta::widgetkit
