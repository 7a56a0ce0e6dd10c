#pragma once

#include <QColor>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>
#include <tuple>

class QMenu;
class QSystemTrayIcon;
class QTimer;

namespace orvanta {

class LiveCounter;
class MenuBarView;

// The application's second face in the system tray, alive from launch to
// quit whether or not the main window is open: the mark with the number
// of live games, opening the menu-bar window beside it. Where the desktop
// has no tray there is no item (and no counting) and the application runs
// as usual; it keeps looking, and a tray that comes later (a panel that
// starts after the application at login) gets the item then.
class TrayItem : public QObject
{
    Q_OBJECT

public:
    // Whether the desktop has a tray now.
    using TrayCheck = std::function<bool()>;
    static constexpr std::chrono::milliseconds lookForTrayEvery{5000};

    // `openMainWindow` shows the main window, making a new one when it was
    // closed. Only whether the desktop has a tray is looked at here (and
    // again while it has none); the item appears with show().
    explicit TrayItem(std::function<void()> openMainWindow, QObject *parent = nullptr);
    // For tests: the tray looked for with `trayAvailable`, every `lookEvery`
    // while there is none.
    TrayItem(std::function<void()> openMainWindow, TrayCheck trayAvailable, std::chrono::milliseconds lookEvery,
             QObject *parent = nullptr);
    ~TrayItem() override;

    bool isAvailable() const { return m_available; }
    // Makes the item, its counter and its window, and shows it (once): the
    // counter's polls and the window's making wait until the main window's
    // first board is on screen. Without a tray yet, the item is made as
    // soon as one appears.
    void show();
    // Whether the item is made and shown.
    bool isShown() const { return m_icon != nullptr; }
    static QIcon productIcon();

    MenuBarView *menuBarView() const { return m_popup; }
    // Opens the menu-bar window beside the icon, or closes it when open.
    void togglePopup();

private:
    // Takes a tray that is there now: the application then outlives its
    // window, and an item asked for is made.
    void lookForTray();
    void showMainWindow();
    void updateIcon();
    // Looks at the screen behind the icon, where the platform lets us.
    void readTrayBackground();

    std::function<void()> m_openMainWindow;
    TrayCheck m_trayAvailable;
    QTimer *m_lookForTray = nullptr;
    bool m_available = false;
    bool m_showAsked = false;
    QSystemTrayIcon *m_icon = nullptr;
    QMenu *m_menu = nullptr;
    LiveCounter *m_counter = nullptr;
    MenuBarView *m_popup = nullptr;
    std::optional<QColor> m_trayBackground;
    // What the icon was last drawn for: count, whether it is current, mark
    // and badge colours.
    std::optional<std::tuple<qint64, bool, QRgb, QRgb>> m_drawnFor;
};

} // namespace orvanta
