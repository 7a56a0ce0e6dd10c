#include "WidgetWindow.h"

#include "HostTheme.h"
#include "WidgetHost.h"
#include "WidgetRenderer.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace orvanta::widgetkit {

WidgetWindow::WidgetWindow(WidgetHost &host, QString instanceId)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint | Qt::Tool)
    , m_host(host)
    , m_id(std::move(instanceId))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (const auto instance = m_host.scheduler().instance(m_id)) {
        setFixedSize(familySize(instance->family));
        const WidgetDescription *widget = m_host.scheduler().description(instance->kind);
        setWindowTitle(widget ? widget->displayName : instance->kind);
    }
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(600);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        m_pressed = false;
        openMenu(m_pressGlobal);
    });
}

void WidgetWindow::paintEvent(QPaintEvent *)
{
    const auto instance = m_host.scheduler().instance(m_id);
    const WidgetDescription *widget = instance ? m_host.scheduler().description(instance->kind) : nullptr;
    if (!widget)
        return;
    QPainter painter(this);
    m_regions = paintWidget(painter, *widget, WidgetEnvironment{instance->family, devicePixelRatioF(), true},
                            m_host.scheduler().currentEntry(m_id), QSizeF(size()));
}

void WidgetWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_dragging = false;
    m_pressGlobal = event->globalPosition().toPoint();
    m_pressOffset = m_pressGlobal - frameGeometry().topLeft();
    m_longPress.start();
}

void WidgetWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const QPoint global = event->globalPosition().toPoint();
    if (!m_dragging && (global - m_pressGlobal).manhattanLength() < 6)
        return;
    m_longPress.stop();
    m_dragging = true;
    move(global - m_pressOffset);
}

void WidgetWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    m_longPress.stop();
    if (m_dragging) {
        m_dragging = false;
        emit moved(m_id, pos());
        return;
    }
    // A tap outside the widget's buttons opens the application.
    if (const InteractiveRegion *region = regionAt(m_regions, event->position()))
        m_host.perform(region->intent);
    else
        m_host.openApplication();
}

void WidgetWindow::contextMenuEvent(QContextMenuEvent *event)
{
    openMenu(event->globalPos());
}

void WidgetWindow::openMenu(const QPoint &globalPosition)
{
    refreshHostAccent();
    QMenu menu(this);
    const auto instance = m_host.scheduler().instance(m_id);
    const WidgetDescription *widget = instance ? m_host.scheduler().description(instance->kind) : nullptr;
    if (widget && widget->configuration) {
        menu.addAction(QStringLiteral("Edit Widget…"), this, [this] { m_host.editWidget(m_id, this); });
    }
    menu.addAction(QStringLiteral("Remove Widget"), this, [this] { m_host.removeWidget(m_id); });
    menu.addSeparator();
    menu.addAction(QStringLiteral("Add Widget…"), this, [this] { m_host.showGallery(); });
    menu.exec(globalPosition);
}

} // namespace orvanta::widgetkit
