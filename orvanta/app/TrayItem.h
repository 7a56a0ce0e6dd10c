#pragma once

#include <QObject>
#include <QPointer>

class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace orvanta {

// The application's second face in the system tray, alive from launch to
// quit whether or not the main window is open. Where the desktop has no
// tray there is no item and the application runs as usual.
class TrayItem : public QObject
{
    Q_OBJECT

public:
    explicit TrayItem(QWidget *mainWindow, QObject *parent = nullptr);
    ~TrayItem() override;

    bool isAvailable() const { return m_icon != nullptr; }
    static QIcon productIcon();

private:
    void showMainWindow();

    QPointer<QWidget> m_mainWindow;
    QSystemTrayIcon *m_icon = nullptr;
    QMenu *m_menu = nullptr;
};

} // namespace orvanta
