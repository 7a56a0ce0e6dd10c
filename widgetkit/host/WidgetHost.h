#pragma once

#include "ScreenFit.h"
#include "TimelineScheduler.h"
#include "WidgetBundle.h"
#include "WidgetInstance.h"

#include <QColor>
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
    // Every widget reloads soon (requests close together count as one). The
    // views draw in the accent the application published, which asks for a
    // reload when it changes: a new accent redraws every window at once,
    // since entries that draw alike are not drawn again.
    void reloadAllTimelines();

    // Restores the saved widgets, or places `firstRun` when nothing was ever
    // saved: left to right from the top left of the main screen's available
    // area, wrapping where a row is full, each inside the area (overlapping
    // where the screen has no room for them all). A saved widget that does
    // not lie inside the screens comes back inside the one it is most on.
    // Windows are shown when `show` is set. A damaged layout gives
    // the widgets that still read; it is copied aside before anything
    // replaces it (and never replaced while no copy could be made), and the
    // host says so in a notice. A saved widget the widgets no longer offer
    // (its kind or family, or a family this host does not know) or whose id
    // another took is not shown but kept: written back as it was at every
    // save, so nothing of it is lost and no copy is made. The notice tells
    // of kept widgets once for each new set of them, and offers to remove
    // them.
    void restore(const QList<WidgetInstance> &firstRun, bool show = true);
    // Removes the kept widgets from the layout, and saves it.
    void removeKeptWidgets();
    // Places a new widget; empty when the kind or family is not offered or
    // the layout holds kMaxWidgetInstances widgets, shown or kept.
    QString addWidget(const QString &kind, WidgetFamily family);
    void removeWidget(const QString &id);
    void editWidget(const QString &id, QWidget *parent);
    void showGallery();

    // Runs the intent once; an unknown type does nothing.
    void perform(const IntentInvocation &intent);
    // How a tap outside a widget's buttons opens the application: the
    // running one is asked over `channel` to come forward; `program` is
    // started when none takes the request. A program that cannot be started,
    // or starts but ends at once with a failure, is named in the notice with
    // how it ended, until one starts.
    void setApplication(QString channel, QString program);
    // A tap outside a widget's buttons; nothing until setApplication().
    void openApplication();

    WidgetWindow *window(const QString &id) const;
    // The open "Add Widget" gallery, or null.
    GalleryDialog *gallery() const;
    // Stands in for the screen that widgets and the gallery are placed on,
    // and its window manager's frame (tests).
    void setScreenStandIn(std::optional<orvanta::ScreenStandIn> screen) { m_standIn = screen; }
    // What the host told the user about the layout (damaged, widgets kept
    // that are not shown, a save that failed) and about the application (it
    // could not be started); empty while all is well.
    QString layoutNotice() const { return m_layoutNotice; }

private:
    // The screens' available areas, the main one first.
    QList<QRect> screenAreas() const;
    void openWindow(const QString &id);
    void save();
    void startApplication();
    // Brings an open notice up to date; `open` opens one when none is.
    void showLayoutNotice(bool open = true);

    WidgetBundle &m_bundle;
    QString m_storePath;
    TimelineScheduler m_scheduler;
    QHash<QString, ActionIntentType> m_actions;
    QString m_appChannel;
    QString m_appProgram;
    bool m_appSet = false;
    // Why the application could not be opened (the program, and why it
    // could not be started or how it ended); cleared once one starts.
    QString m_appStartFailure;
    QHash<QString, WidgetWindow *> m_windows;
    QPointer<GalleryDialog> m_gallery;
    std::optional<orvanta::ScreenStandIn> m_standIn;
    QColor m_accent;
    bool m_showWindows = true;
    bool m_restoring = false;
    // The layout file did not read in full; once a copy of it is kept, it
    // may be replaced.
    bool m_layoutDamaged = false;
    bool m_layoutUnreadable = false;
    QList<QJsonObject> m_kept;
    // The kept widgets are news: a set the user was not told of before.
    bool m_tellKept = false;
    QString m_layoutCopy;
    // A save failed and the user was told; cleared by the next that works.
    bool m_saveFailed = false;
    QString m_layoutNotice;
    QPointer<QWidget> m_noticeWindow;
};

} // namespace orvanta::widgetkit
