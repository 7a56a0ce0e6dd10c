#include "WidgetHost.h"

#include "AccentSettings.h"
#include "AppChannel.h"
#include "EditWidgetDialog.h"
#include "GalleryDialog.h"
#include "HostTheme.h"
#include "ProgramStart.h"
#include "WidgetWindow.h"

#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace orvanta::widgetkit {

namespace {

// Where the first-run widgets go in `area`: in rows from its top left, with
// the room a desktop keeps at its edges and between them. A widget that
// does not fit beside the last starts a row below where one fits; where none
// does, it stays in the last row, and a row too wide for its edges and gaps
// spreads over the whole width, so that where its widgets must overlap, each
// gives up the same narrow strip.
QList<QPoint> flowedPositions(const QList<QSize> &sizes, const QRect &area)
{
    constexpr int kEdge = 40;
    constexpr int kTop = 60;
    constexpr int kGap = 36;
    struct Row
    {
        int top = 0;
        int height = 0;
        int width = 0;  // the widgets' widths and the gaps between them
        QList<qsizetype> widgets;
    };
    QList<Row> rows;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const QSize size = sizes[i];
        if (rows.isEmpty()) {
            rows.append(Row{area.top() + kTop, 0, -kGap, {}});
        } else {
            const Row &last = rows.last();
            const int below = last.top + last.height + kGap;
            if (last.width + kGap + size.width() > area.width() - 2 * kEdge && below + size.height() <= area.bottom() + 1)
                rows.append(Row{below, 0, -kGap, {}});
        }
        Row &row = rows.last();
        row.widgets.append(i);
        row.width += kGap + size.width();
        row.height = std::max(row.height, size.height());
    }
    QList<QPoint> positions(sizes.size());
    for (const Row &row : std::as_const(rows)) {
        const auto count = int(row.widgets.size());
        double edge = kEdge;
        double gap = kGap;
        if (row.width + 2 * kEdge > area.width()) {
            const int slack = area.width() - (row.width - (count - 1) * kGap);
            edge = slack >= 0 ? slack / (count + 1.0) : 0;
            gap = slack >= 0 ? edge : count > 1 ? slack / (count - 1.0) : 0;
        }
        double x = area.left() + edge;
        for (const qsizetype i : row.widgets) {
            const QRect placed = placedOnScreen(QRect(QPoint(int(std::lround(x)), row.top), sizes[i]), area);
            positions[i] = placed.topLeft();
            x += sizes[i].width() + gap;
        }
    }
    return positions;
}

// `frame` where it lies inside the screens' `areas`; else inside the one it
// is most on (the first where it is on none).
QPoint insideScreens(const QRect &frame, const QList<QRect> &areas)
{
    QRegion screens;
    for (const QRect &area : areas)
        screens += area;
    if (areas.isEmpty() || QRegion(frame).subtracted(screens).isEmpty())
        return frame.topLeft();
    const auto overlap = [&frame](const QRect &area) {
        const QRect shared = area.intersected(frame);
        return qint64(shared.width()) * shared.height();
    };
    const QRect area = *std::max_element(areas.cbegin(), areas.cend(), [&](const QRect &a, const QRect &b) {
        return overlap(a) < overlap(b);
    });
    return placedOnScreen(frame, area).topLeft();
}

} // namespace

WidgetHost::WidgetHost(WidgetBundle &bundle, QString storePath, QObject *parent)
    : QObject(parent)
    , m_bundle(bundle)
    , m_storePath(std::move(storePath))
    , m_scheduler(bundle.widgets())
    , m_accent(readPublishedAccent())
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
    if (const QList<QRect> areas = screenAreas(); !saved && !areas.isEmpty()) {
        // Only the widgets that will be shown take room.
        QList<WidgetInstance *> placed;
        QList<QSize> sizes;
        for (WidgetInstance &instance : instances) {
            if (!m_scheduler.description(instance.kind))
                continue;
            placed.append(&instance);
            sizes.append(familySize(instance.family));
        }
        const QList<QPoint> positions = flowedPositions(sizes, areas.first());
        for (qsizetype i = 0; i < placed.size(); ++i)
            placed[i]->position = positions.at(i);
    }
    for (qsizetype i = 0; i < instances.size(); ++i) {
        WidgetInstance &instance = instances[i];
        if (instance.id.isEmpty())
            instance.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (m_scheduler.addInstance(instance))
            openWindow(instance.id);
        else if (saved)
            m_kept.append(stored.elements.at(i));
    }
    m_kept.append(stored.foreign);
    m_layoutUnreadable = stored.damaged;
    m_layoutDamaged = stored.damaged;
    if (m_layoutDamaged)
        m_layoutCopy = keepDamagedInstances(m_storePath);
    if (!m_storePath.isEmpty()) {
        // Told once for each new set: a set already told, or a part of it
        // (some shown again), is no news.
        const QStringList kept = keptDigests(m_kept);
        const QStringList told = loadToldKept(m_storePath);
        m_tellKept = std::any_of(kept.cbegin(), kept.cend(), [&](const QString &digest) { return !told.contains(digest); });
        if (kept != told)
            saveToldKept(m_storePath, kept);
    }
    if (m_layoutDamaged || m_tellKept)
        showLayoutNotice();
    m_restoring = false;
    if (!saved) {
        // Where the first-run widgets overlap, a widget's right edge (where
        // the scores stand) stays in view: each lies over its right-hand
        // neighbour's left edge.
        QList<WidgetWindow *> windows = m_windows.values();
        std::stable_sort(windows.begin(), windows.end(),
                         [](const WidgetWindow *a, const WidgetWindow *b) { return a->x() > b->x(); });
        for (WidgetWindow *window : std::as_const(windows))
            window->raise();
        save();
    }
}

QString WidgetHost::addWidget(const QString &kind, WidgetFamily family)
{
    // The kept widgets are in the file too, which reads no more than that.
    if (m_scheduler.instances().size() + m_kept.size() >= kMaxWidgetInstances)
        return {};
    WidgetInstance instance{QUuid::createUuid().toString(QUuid::WithoutBraces), kind, family, {}, {}};
    if (const QList<QRect> areas = screenAreas(); !areas.isEmpty())
        instance.position = placedOnScreen(QRect(QPoint(), familySize(family)), areas.first(), areas.first().center())
                                .topLeft();
    if (!m_scheduler.addInstance(instance))
        return {};
    openWindow(instance.id);
    return instance.id;
}

void WidgetHost::removeKeptWidgets()
{
    if (m_kept.isEmpty())
        return;
    m_kept.clear();
    m_tellKept = false;
    save();
    if (!m_storePath.isEmpty())
        saveToldKept(m_storePath, {});
    showLayoutNotice(false);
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
    if (!m_gallery) {
        m_gallery = new GalleryDialog(*this);
        m_gallery->screenFit().setStandIn(m_standIn);
    }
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

void WidgetHost::setApplication(QString channel, QString program)
{
    m_appChannel = std::move(channel);
    m_appProgram = std::move(program);
    m_appSet = true;
}

void WidgetHost::openApplication()
{
    // Without a channel (no private runtime folder) the request finds
    // nobody, and the application is started.
    if (m_appSet)
        widgetkit::openApplication(m_appChannel, [this] { startApplication(); }, this);
}

void WidgetHost::startApplication()
{
    const QString program = QDir::toNativeSeparators(m_appProgram);
    const QString failure = startProgram(m_appProgram, this, [this, program](const QString &how) {
        m_appStartFailure = QStringLiteral("%1 ended at once (%2)").arg(program, how);
        qWarning("orvanta-widget-host: %s", qPrintable(m_appStartFailure));
        showLayoutNotice();
    });
    if (failure.isEmpty()) {
        if (!m_appStartFailure.isEmpty()) {
            m_appStartFailure.clear();
            showLayoutNotice(false);
        }
        return;
    }
    m_appStartFailure = QStringLiteral("%1 cannot be started (%2)").arg(program, failure);
    qWarning("orvanta-widget-host: %s", qPrintable(m_appStartFailure));
    showLayoutNotice();
}

void WidgetHost::reloadAllTimelines()
{
    const QColor accent = readPublishedAccent();
    if (accent != m_accent) {
        m_accent = accent;
        for (WidgetWindow *window : std::as_const(m_windows))
            window->update();
    }
    m_scheduler.reloadAllTimelines();
}

WidgetWindow *WidgetHost::window(const QString &id) const
{
    return m_windows.value(id);
}

GalleryDialog *WidgetHost::gallery() const
{
    return m_gallery;
}

QList<QRect> WidgetHost::screenAreas() const
{
    if (m_standIn)
        return {m_standIn->available};
    QList<QRect> areas;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    }
    return areas;
}

void WidgetHost::openWindow(const QString &id)
{
    auto *window = new WidgetWindow(*this, id);
    if (const auto instance = m_scheduler.instance(id))
        window->move(insideScreens(QRect(instance->position, window->size()), screenAreas()));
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
    if (saveInstances(m_storePath, instances, m_kept)) {
        m_saveFailed = false;
        return;
    }
    qWarning("orvanta-widget-host: could not save the placed widgets to %s", qPrintable(m_storePath));
    // Told once while saves keep failing (every drag would otherwise say it
    // again), and again after one has worked.
    if (m_saveFailed)
        return;
    m_saveFailed = true;
    showLayoutNotice();
}

void WidgetHost::showLayoutNotice(bool open)
{
    QStringList lines;
    if (m_layoutUnreadable)
        lines.append(QStringLiteral("The saved widget layout could not be read in full, so some widgets may be "
                                    "missing."));
    const bool tellKept = m_tellKept && !m_kept.isEmpty();
    if (tellKept && m_kept.size() == 1)
        lines.append(QStringLiteral("A saved widget cannot be shown: its kind or size is no longer offered, or "
                                    "another widget has its id. It is kept in the layout as it was."));
    else if (tellKept)
        lines.append(QStringLiteral("%1 saved widgets cannot be shown: their kind or size is no longer offered, or "
                                    "another widget has their id. They are kept in the layout as they were.")
                         .arg(m_kept.size()));
    if (m_layoutDamaged)
        lines.append(m_layoutCopy.isEmpty()
                         ? QStringLiteral("The layout is left as it is, and changes to it will not be saved.")
                         : QStringLiteral("A copy of the layout as it was found is kept at %1.")
                               .arg(QDir::toNativeSeparators(m_layoutCopy)));
    if (m_saveFailed)
        lines.append(QStringLiteral("The latest change to the widgets could not be saved to %1 (the disk may be "
                                    "full or read-only). It will be saved with the next change that can be.")
                         .arg(QDir::toNativeSeparators(m_storePath)));
    if (!m_appStartFailure.isEmpty())
        lines.append(QStringLiteral("Orvanta could not be opened: %1.").arg(m_appStartFailure));
    m_layoutNotice = lines.join(QLatin1Char(' '));
    if (!m_showWindows)
        return;
    // One notice, brought up to date while it is open; one closed by its
    // own button is on its way out.
    auto *notice = qobject_cast<QMessageBox *>(m_noticeWindow.data());
    if (notice && !notice->isVisible())
        notice = nullptr;
    if (!notice) {
        if (m_layoutNotice.isEmpty() || !open)
            return;
        notice = new QMessageBox(QMessageBox::Warning, QStringLiteral("Orvanta Widgets"), QString(), QMessageBox::Ok);
        notice->setAttribute(Qt::WA_DeleteOnClose);
        notice->setModal(false);
        // The notice names folders, which may hold any character.
        notice->setTextFormat(Qt::PlainText);
        notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_noticeWindow = notice;
    }
    if (m_layoutNotice.isEmpty()) {
        notice->close();
        return;
    }
    notice->setText(m_layoutNotice);
    QAbstractButton *remove = notice->findChild<QAbstractButton *>(QStringLiteral("removeKept"));
    if (tellKept && !remove) {
        remove = notice->addButton(m_kept.size() == 1 ? QStringLiteral("Remove It") : QStringLiteral("Remove Them"),
                                   QMessageBox::DestructiveRole);
        remove->setObjectName(QStringLiteral("removeKept"));
        connect(remove, &QAbstractButton::clicked, this, &WidgetHost::removeKeptWidgets);
    } else if (!tellKept && remove) {
        notice->removeButton(remove);
        remove->deleteLater();
    }
    notice->show();
}

} // namespace orvanta::widgetkit
