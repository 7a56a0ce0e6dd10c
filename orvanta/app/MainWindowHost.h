#pragma once

#include "ContentView.h"
#include "ScreenFit.h"

#include <QObject>
#include <QPointer>

#include <optional>

namespace orvanta {

// Keeps at most one main window. Closing the window ends it with all its
// state; opening it again makes a new one, which starts on Today with only
// the all-leagues model polling.
class MainWindowHost : public QObject
{
    Q_OBJECT

public:
    explicit MainWindowHost(QObject *parent = nullptr);
    ~MainWindowHost() override;

    // The open window, or null once it was closed.
    ContentView *window() const { return m_window; }
    // Shows the window, made afresh when none is open, and brings it
    // forward, out of the minimised state too. A new window opens where its
    // user left the last one, when a monitor still holds that place, else
    // centred on the primary monitor at its preferred size where there is
    // room for it and its frame; it is kept inside its monitor.
    ContentView *open();
    // What keeps the open window inside its screen; null without one.
    ScreenFit *screenFit() const { return m_screenFit; }
    // Stands in for the screen of the windows opened from now on (tests).
    void setScreenStandIn(std::optional<ScreenStandIn> screen) { m_standIn = screen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The window's board reached the screen (see ContentView::boardShown),
    // or the window was closed before: what waits for that starts now.
    void windowSettled();

private:
    // Keeps where the window lies now for the next one to open there.
    void rememberPlace();

    QPointer<ContentView> m_window;
    QPointer<ScreenFit> m_screenFit;
    std::optional<ScreenStandIn> m_standIn;
};

} // namespace orvanta
