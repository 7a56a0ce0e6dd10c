#include "WidgetHost.h"

#include "EditWidgetDialog.h"
#include "GalleryDialog.h"
#include "HostTheme.h"
#include "WidgetWindow.h"

#include <QDir>
#include <QMessageBox>
#include <QGuiApplication>
#include <QScreen>
#include <QUuid>

namespace orvanta::widgetkit {

WidgetHost::WidgetHost(WidgetBundle &bundle, QString storePath, QObject *parent)
    : QObject(parent)
    , m_bundle(bundle)
    , m_storePath(std::move(storePath))
    , m_scheduler(bundle.widgets())
{
    for (const ActionIntentType &action : bundle.actionIntents())
        m_actions.insert(action.type, action);
    connect(&m_scheduler, &TimelineScheduler::instancesChanged, this, [this] {
        if (!m_restoring)
            save();
    });
    connect(&m_scheduler, &TimelineScheduler::entryChanged, this, [this](const QString &id) {
        if (WidgetWindow *window = m_windows.value(id))
            window->update();
    });
}

WidgetHost::~WidgetHost()
{
    qDeleteAll(m_windows);
    delete m_noticeWindow;
}

void WidgetHost::restore(const QList<WidgetInstance> &firstRun, bool show)
{
    m_showWindows = show;
    m_restoring = true;
    // Saves that a kill cut short leave their temporaries behind.
    if (!m_storePath.isEmpty())
        removeLeftoverSaves(m_storePath);
    const StoredInstances stored = m_storePath.isEmpty() ? StoredInstances() : loadInstances(m_storePath);
    const bool saved = stored.found;
    QList<WidgetInstance> instances = saved ? stored.instances : firstRun;
    if (stored.damaged) {
        m_layoutDamaged = true;
        m_layoutCopy = keepDamagedInstances(m_storePath);
        showLayoutNotice();
    }
    for (WidgetInstance &instance : instances) {
        if (instance.id.isEmpty())
            instance.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (m_scheduler.addInstance(instance))
            openWindow(instance.id);
    }
    m_restoring = false;
    if (!saved)
        save();
}

QString WidgetHost::addWidget(const QString &kind, WidgetFamily family)
{
    if (m_scheduler.instances().size() >= kMaxWidgetInstances)
        return {};
    WidgetInstance instance{QUuid::createUuid().toString(QUuid::WithoutBraces), kind, family, {}, {}};
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        instance.position = area.center() - QPoint(familySize(family).width(), familySize(family).height()) / 2;
    }
    if (!m_scheduler.addInstance(instance))
        return {};
    openWindow(instance.id);
    return instance.id;
}

void WidgetHost::removeWidget(const QString &id)
{
    if (WidgetWindow *window = m_windows.take(id)) {
        window->hide();
        window->deleteLater();
    }
    m_scheduler.removeInstance(id);
}

void WidgetHost::editWidget(const QString &id, QWidget *parent)
{
    const auto instance = m_scheduler.instance(id);
    const WidgetDescription *widget = instance ? m_scheduler.description(instance->kind) : nullptr;
    if (!widget || !widget->configuration)
        return;
    EditWidgetDialog dialog(*widget->configuration, instance->configuration, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_scheduler.setConfiguration(id, dialog.values());
}

void WidgetHost::showGallery()
{
    refreshHostAccent();
    if (!m_gallery)
        m_gallery = new GalleryDialog(*this);
    m_gallery->show();
    m_gallery->raise();
    m_gallery->activateWindow();
}

void WidgetHost::perform(const IntentInvocation &intent)
{
    const auto it = m_actions.constFind(intent.type);
    if (it == m_actions.constEnd() || !it->perform)
        return;
    // The task runs on by itself; the host keeps nothing of it.
    [[maybe_unused]] QCoro::Task<void> task = it->perform(intent.values);
}

WidgetWindow *WidgetHost::window(const QString &id) const
{
    return m_windows.value(id);
}

void WidgetHost::openWindow(const QString &id)
{
    auto *window = new WidgetWindow(*this, id);
    if (const auto instance = m_scheduler.instance(id))
        window->move(instance->position);
    connect(window, &WidgetWindow::moved, this, &WidgetHost::save);
    m_windows.insert(id, window);
    if (m_showWindows)
        window->show();
}

void WidgetHost::save()
{
    if (m_storePath.isEmpty())
        return;
    QList<WidgetInstance> instances = m_scheduler.instances();
    for (WidgetInstance &instance : instances) {
        if (const WidgetWindow *window = m_windows.value(instance.id))
            instance.position = window->pos();
    }
    if (m_layoutDamaged && m_layoutCopy.isEmpty())
        m_layoutCopy = keepDamagedInstances(m_storePath);
    if (m_layoutDamaged && m_layoutCopy.isEmpty()) {
        qWarning("orvanta-widget-host: the damaged layout %s could not be copied, so it is not replaced",
                 qPrintable(m_storePath));
        return;
    }
    if (!saveInstances(m_storePath, instances))
        qWarning("orvanta-widget-host: could not save the placed widgets to %s", qPrintable(m_storePath));
}

void WidgetHost::showLayoutNotice()
{
    m_layoutNotice = QStringLiteral("The saved widget layout could not be read in full, so some widgets may be "
                                    "missing. ");
    m_layoutNotice += m_layoutCopy.isEmpty()
        ? QStringLiteral("It is left as it is, and changes to the layout will not be saved.")
        : QStringLiteral("A copy of it was kept at %1.").arg(QDir::toNativeSeparators(m_layoutCopy));
    if (!m_showWindows)
        return;
    auto *notice = new QMessageBox(QMessageBox::Warning, QStringLiteral("Orvanta Widgets"), m_layoutNotice,
                                   QMessageBox::Ok);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setModal(false);
    notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notice->show();
    m_noticeWindow = notice;
}

} // namespace orvanta::widgetkit
