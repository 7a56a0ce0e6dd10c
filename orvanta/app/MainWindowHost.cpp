#include "MainWindowHost.h"

#include "BringForward.h"
#include "ContentView.h"

#include <QGuiApplication>

namespace orvanta {

MainWindowHost::MainWindowHost(QObject *parent)
    : QObject(parent)
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && m_window)
            m_window->applicationBecameActive();
    });
}

MainWindowHost::~MainWindowHost()
{
    if (m_window)
        m_window->disconnect(this);
    delete m_window.data();
}

ContentView *MainWindowHost::open()
{
    if (!m_window) {
        m_window = new ContentView;
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_screenFit = new ScreenFit(m_window, m_window->sizeHint(), ScreenFit::Sizing::window);
        m_screenFit->setStandIn(m_standIn);
        connect(m_window, &ContentView::boardShown, this, &MainWindowHost::windowSettled);
        connect(m_window, &QObject::destroyed, this, &MainWindowHost::windowSettled);
    }
    bringForward(m_window);
    return m_window;
}

} // namespace orvanta
