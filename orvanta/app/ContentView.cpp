#include "ContentView.h"

#include "SearchIndexStore.h"

#include "AccentSettings.h"
#include "AccentedView.h"
#include "Backdrops.h"
#include "ContentBoards.h"
#include "DarkTheme.h"
#include "GlassSetting.h"
#include "GlowLayer.h"
#include "HeaderBar.h"
#include "ScreenFit.h"
#include "SearchIndexStore.h"
#include "TabStrip.h"
#include "WindowBackground.h"

#include <QDialog>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QHideEvent>
#include <QVBoxLayout>

namespace orvanta {

namespace {
const QList<SheetKind> kSheetOrder{SheetKind::settings, SheetKind::calendar, SheetKind::football,
                                   SheetKind::focus,    SheetKind::team,     SheetKind::search,
                                   SheetKind::crew,     SheetKind::coach,    SheetKind::player};

class Separator : public QWidget
{
public:
    explicit Separator(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), DarkTheme::white(0.1));
    }
};
} // namespace

ContentView::ContentView(QWidget *parent)
    : QWidget(parent)
    , m_contentArea(new QWidget(this))
    , m_contentLayout(new QVBoxLayout(m_contentArea))
{
    // First, so that the board's answer arrives while the window is made.
    m_controller.windowOpening();
    setWindowTitle(QStringLiteral("Orvanta"));
    setMinimumSize(540, 460);
    // Only a glass window needs an alpha channel: an opaque one maps and
    // paints with less work in the window system.
    setAttribute(Qt::WA_TranslucentBackground, GlassSetting::instance().value());
    // The background paints every pixel: no fill of the toolkit's own first.
    setAttribute(Qt::WA_OpaquePaintEvent);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new HeaderBar(m_controller, this);
    m_tabs = new TabStrip(m_controller, this);
    column->addWidget(m_header);
    column->addWidget(m_tabs);
    column->addWidget(new Separator(this));
    column->addWidget(m_contentArea, 1);

    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(0);
    m_picker = new ModePicker(m_controller, m_contentArea);
    m_contentLayout->addWidget(m_picker);

    auto *refresh = new QShortcut(QKeySequence(QStringLiteral("Ctrl+R")), this);
    connect(refresh, &QShortcut::activated, &m_controller, &MainWindowController::refresh);
    auto *search = new QShortcut(QKeySequence(QStringLiteral("Ctrl+F")), this);
    connect(search, &QShortcut::activated, this, [this] { m_controller.setShowSearch(true); });
    m_controller.setSearchWarmUp([] { SearchIndexStore::shared().load(false); });

    connect(&m_controller, &MainWindowController::selectedTabChanged, this, &ContentView::rebuildContent);
    connect(&m_controller, &MainWindowController::boardModeChanged, this, &ContentView::rebuildContent);
    connect(&m_controller, &MainWindowController::sheetsChanged, this, &ContentView::syncSheets);
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, [this] {
        updateBackdrop();
        // Boards were handed the colour when made; their kept cards and rows
        // take the new one now rather than at the next tab change.
        applyAccent(m_board, AccentSettings::instance().accent().color());
        update();
    });
    connect(&GlassSetting::instance(), &GlassSetting::changed, this, &ContentView::followGlass);
    m_boardWait.setSingleShot(true);
    m_boardWait.setInterval(MainWindowController::warmUpDelayMs);
    connect(&m_boardWait, &QTimer::timeout, this, &ContentView::finishShow);

    // Last, so that it lies over the header and the strip.
    auto *glow = new GlowLayer(this);
    glow->adopt(m_header->logoGroup());
    glow->adopt(m_header->liveBadge());
    m_tabs->setGlowLayer(glow);

    updateBackdrop();
    rebuildContent();
}

ContentView::~ContentView()
{
    for (const QPointer<QDialog> &dialog : std::as_const(m_sheets))
        delete dialog.data();
}

void ContentView::rebuildContent()
{
    const AppTab tab = m_controller.selectedTab();
    const BoardMode shown = m_controller.shownMode();
    const bool league = !tab.isLive() && tab.league() != Sport::pga;
    const QList<BoardMode> modes = league ? boardModes(tab.league()) : QList<BoardMode>{};
    m_picker->setModes(modes, shown);
    m_picker->setVisible(modes.size() >= 2);

    if (m_board) {
        // Hidden at once: the deletion waits for the event loop, and the old
        // board must not show over the new one meanwhile.
        m_contentLayout->removeWidget(m_board);
        m_board->hide();
        m_board->deleteLater();
    }
    m_board = makeContentBoard(m_controller, tab, shown, m_contentArea);
    m_contentLayout->addWidget(m_board, 1);
}

void ContentView::updateBackdrop()
{
    delete m_backdrop;
    m_backdrop = nullptr;
    const AccentChoice accent = AccentSettings::instance().accent();
    if (accent == AccentChoice::cosmic)
        m_backdrop = new CosmicBackdrop(this);
    else if (accent == AccentChoice::beach)
        m_backdrop = new BeachBackdrop(this);
    if (m_backdrop) {
        m_backdrop->setGeometry(rect());
        m_backdrop->lower();
        m_backdrop->show();
    }
}

void ContentView::paintEvent(QPaintEvent *)
{
    WindowBackground::mapBackBuffer(this, m_mappedBackBuffer);
    QPainter painter(this);
    WindowBackground::paint(painter, rect(), GlassSetting::instance().value(), DarkTheme::windowBackground());
    // The board's children do not fill their background: a paint after its
    // first load paints the loaded board as well. The put-off work runs
    // once that paint is done.
    if (m_awaitingBoard && !m_finishQueued && !m_controller.isLoading()) {
        m_finishQueued = true;
        QMetaObject::invokeMethod(this, &ContentView::finishShow, Qt::QueuedConnection);
    }
}

void ContentView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_backdrop)
        m_backdrop->setGeometry(rect());
}

void ContentView::followGlass()
{
    const bool glass = GlassSetting::instance().value();
    if (testAttribute(Qt::WA_TranslucentBackground) != glass) {
        setAttribute(Qt::WA_TranslucentBackground, glass);
        // A native window's pixel format is chosen when it is made: one
        // already made is made again, in place.
        if (testAttribute(Qt::WA_WState_Created)) {
            const bool shown = isVisible();
            const QRect frame = geometry();
            // Open sheets stay open but would end up under the new window:
            // they are raised over it again.
            QList<QPointer<QDialog>> openSheets;
            for (const QPointer<QDialog> &dialog : std::as_const(m_sheets)) {
                if (dialog && dialog->isVisible())
                    openSheets.append(dialog);
            }
            m_remaking = true;
            if (shown)
                hide();
            destroy(true, false);
            create();
            setGeometry(frame);
            if (shown)
                show();
            m_remaking = false;
            for (const QPointer<QDialog> &dialog : std::as_const(openSheets)) {
                if (dialog) {
                    dialog->raise();
                    dialog->activateWindow();
                }
            }
        }
    }
    update();
}

void ContentView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous() || m_remaking)
        return;
    m_controller.startPolls();
    // The widgets' reload, the warm-ups and whoever waits for boardShown()
    // wait until the board is on screen.
    m_awaitingBoard = true;
    m_boardWait.start();
}

void ContentView::finishShow()
{
    m_finishQueued = false;
    if (!m_awaitingBoard)
        return;
    m_awaitingBoard = false;
    m_boardWait.stop();
    m_controller.runShownTasks();
    m_controller.runStartupTasks();
    emit boardShown();
}

void ContentView::applicationBecameActive()
{
    if (!m_awaitingBoard)
        m_controller.applicationBecameActive();
}

void ContentView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous() || m_remaking)
        return;
    m_awaitingBoard = false;
    m_boardWait.stop();
    m_controller.windowHidden();
}

void ContentView::syncSheets()
{
    if (m_syncingSheets)
        return;
    m_syncingSheets = true;
    const MainWindowController::Sheets &state = m_controller.sheets();
    // Close first, then open: a page opened from another replaces it, and
    // opens over it, where its user clicked.
    std::optional<QRect> replaced;
    for (SheetKind kind : kSheetOrder) {
        QPointer<QDialog> dialog = m_sheets.value(kind);
        const bool open = sheetIsOpen(kind, state);
        if (dialog && (!open || m_sheetKeys.value(kind) != sheetKey(kind, state))) {
            if (dialog->isVisible())
                replaced = dialog->frameGeometry();
            m_sheets.remove(kind);
            dialog->disconnect(this);
            dialog->close();
            dialog->deleteLater();
        }
    }
    for (SheetKind kind : kSheetOrder) {
        if (!sheetIsOpen(kind, state) || m_sheets.value(kind))
            continue;
        auto *dialog = new QDialog(this);
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        if (replaced)
            openOver(dialog, *replaced);
        auto *layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget *content = makeSheetContent(kind, m_controller, dialog);
        if (!content) {
            delete dialog;
            continue;
        }
        layout->addWidget(content);
        // A large sheet asks for its size where the screen has room for it
        // and its frame; the others are as large as their content asks.
        const QSize minimum = sheetMinimumSize(kind);
        if (minimum.isValid())
            new ScreenFit(content, minimum);
        else
            dialog->resize(520, 420);
        // The system's dismissal (Escape, the window's close button) clears the sheet's state.
        connect(dialog, &QDialog::finished, this, [this, kind] { dismissSheet(kind, m_controller); });
        m_sheets.insert(kind, dialog);
        m_sheetKeys.insert(kind, sheetKey(kind, state));
        showSheet(dialog, content);
    }
    m_syncingSheets = false;
}

} // namespace orvanta
