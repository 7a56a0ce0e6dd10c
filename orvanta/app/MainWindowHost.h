#pragma once

#include "ContentView.h"

#include <QObject>
#include <QPointer>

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
    // Shows the window, made afresh when none is open, and brings it forward.
    ContentView *open();

signals:
    // The window's board reached the screen (see ContentView::boardShown),
    // or the window was closed before: what waits for that starts now.
    void windowSettled();

private:
    QPointer<ContentView> m_window;
};

} // namespace orvanta
