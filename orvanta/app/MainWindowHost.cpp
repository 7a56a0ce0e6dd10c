#include "MainWindowHost.h"

#include "BringForward.h"
#include "ContentView.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSettings>

namespace orvanta {

namespace {
// Where the user left the window, without and with its frame.
const QString kPlaceKey = QStringLiteral("mainWindow/geometry");
const QString kFrameKey = QStringLiteral("mainWindow/frame");
} // namespace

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
    if (m_window) {
        m_window->disconnect(this);
        rememberPlace();
    }
    delete m_window.data();
}

bool MainWindowHost::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: a window being destroyed is no longer a ContentView.
    if (event->type() == QEvent::Close && watched == m_window)
        rememberPlace();
    return QObject::eventFilter(watched, event);
}

void MainWindowHost::rememberPlace()
{
    // A maximised, full-screen or minimised window is not where its user
    // put it: the place it had before stays.
    if (!m_window->isVisible()
        || (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    QSettings settings;
    settings.setValue(kPlaceKey, m_window->geometry());
    settings.setValue(kFrameKey, m_window->frameGeometry());
}

ContentView *MainWindowHost::open()
{
    if (!m_window) {
        m_window = new ContentView;
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_screenFit = new ScreenFit(m_window, m_window->sizeHint(), ScreenFit::Sizing::window);
        m_screenFit->setStandIn(m_standIn);
        // Where its user left it, when a monitor still holds that place.
        const QSettings settings;
        const QRect left = settings.value(kPlaceKey).toRect();
        const QRect framed = settings.value(kFrameKey).toRect();
        if (left.isValid()) {
            const bool hasFrame = framed.isValid() && framed.contains(left);
            m_screenFit->openAt(left, hasFrame ? QMargins(left.left() - framed.left(), left.top() - framed.top(),
                                                          framed.right() - left.right(), framed.bottom() - left.bottom())
                                               : assumedWindowFrame);
        }
        m_window->installEventFilter(this);
        connect(m_window, &ContentView::boardShown, this, &MainWindowHost::windowSettled);
        connect(m_window, &QObject::destroyed, this, &MainWindowHost::windowSettled);
    }
    bringForward(m_window);
    return m_window;
}

} // namespace orvanta
