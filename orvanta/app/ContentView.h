#pragma once

#include "ContentSheets.h"
#include "MainWindowController.h"

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QDialog;
class QVBoxLayout;

namespace orvanta {

class HeaderBar;

class ModePicker;
class TabStrip;

// The main window: header, tab strip, a separator and the board of the
// selected tab, on the window background, with the sheets it opens.
class ContentView : public QWidget
{
    Q_OBJECT

public:
    explicit ContentView(QWidget *parent = nullptr);
    ~ContentView() override;

    MainWindowController &controller() { return m_controller; }
    HeaderBar *header() const { return m_header; }
    TabStrip *tabStrip() const { return m_tabs; }
    ModePicker *modePicker() const { return m_picker; }
    QWidget *board() const { return m_board; }
    QDialog *sheet(SheetKind kind) const { return m_sheets.value(kind); }
    // The application came forward: the widgets reload, unless the board
    // shown last is still on its way (its arrival reloads them).
    void applicationBecameActive();

    QSize sizeHint() const override { return QSize(960, 700); }
    QSize minimumSizeHint() const override { return QSize(540, 460); }

signals:
    // After a show, the board's first load reached the screen (or waiting
    // for it took longer than a warm-up delay): what the window put off
    // until then runs now.
    void boardShown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void rebuildContent();
    void updateBackdrop();
    void syncSheets();
    void finishShow();
    void followGlass();

    MainWindowController m_controller;
    HeaderBar *m_header;
    TabStrip *m_tabs;
    QWidget *m_contentArea;
    QVBoxLayout *m_contentLayout;
    ModePicker *m_picker;
    QWidget *m_board = nullptr;
    QWidget *m_backdrop = nullptr;
    QMap<SheetKind, QPointer<QDialog>> m_sheets;
    QMap<SheetKind, QString> m_sheetKeys;
    bool m_syncingSheets = false;
    // Shown, and the board's first load has not reached the screen yet.
    bool m_awaitingBoard = false;
    bool m_finishQueued = false;
    // The native window is being made again: hiding and showing it is not
    // the user's.
    bool m_remaking = false;
    const void *m_mappedBackBuffer = nullptr;
    QTimer m_boardWait;
};

} // namespace orvanta
