#pragma once

#include "TimelineScheduler.h"
#include "WidgetBundle.h"
#include "WidgetInstance.h"

#include <QHash>
#include <QObject>
#include <QPointer>

namespace orvanta::widgetkit {

class WidgetWindow;
class GalleryDialog;

// The running host: one window per placed widget over one scheduler, the
// placed widgets saved whenever they change, and the action intents the
// widgets' click regions run.
class WidgetHost : public QObject
{
    Q_OBJECT

public:
    // `storePath` is the file of placed widgets; empty keeps them in memory.
    WidgetHost(WidgetBundle &bundle, QString storePath, QObject *parent = nullptr);
    ~WidgetHost() override;

    TimelineScheduler &scheduler() { return m_scheduler; }

    // Restores the saved widgets, or places `firstRun` when nothing was ever
    // saved. Windows are shown when `show` is set. A damaged layout gives
    // the widgets that still read; it is copied aside before anything
    // replaces it (and never replaced while no copy could be made), and the
    // host says so in a notice.
    void restore(const QList<WidgetInstance> &firstRun, bool show = true);
    // Places a new widget; empty when the kind or family is not offered or
    // the desktop holds kMaxWidgetInstances widgets.
    QString addWidget(const QString &kind, WidgetFamily family);
    void removeWidget(const QString &id);
    void editWidget(const QString &id, QWidget *parent);
    void showGallery();

    // Runs the intent once; an unknown type does nothing.
    void perform(const IntentInvocation &intent);

    WidgetWindow *window(const QString &id) const;
    // What the host told the user about a damaged layout; empty when the
    // layout read in full.
    QString layoutNotice() const { return m_layoutNotice; }

private:
    void openWindow(const QString &id);
    void save();
    void showLayoutNotice();

    WidgetBundle &m_bundle;
    QString m_storePath;
    TimelineScheduler m_scheduler;
    QHash<QString, ActionIntentType> m_actions;
    QHash<QString, WidgetWindow *> m_windows;
    QPointer<GalleryDialog> m_gallery;
    bool m_showWindows = true;
    bool m_restoring = false;
    // The layout file did not read in full; once a copy of it is kept, it
    // may be replaced.
    bool m_layoutDamaged = false;
    QString m_layoutCopy;
    QString m_layoutNotice;
    QPointer<QWidget> m_noticeWindow;
};

} // namespace orvanta::widgetkit
