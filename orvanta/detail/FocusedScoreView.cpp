#include "FocusedScoreView.h"

#include "BrandWatermark.h"
#include "CalendarParts.h"
#include "DetailSection.h"
#include "FieldPanel.h"
#include "FieldPanelView.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "PageSheets.h"
#include "ScreenFit.h"
#include "ScoreHeader.h"
#include "StatisticsColumn.h"
#include "StatusSlot.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

namespace orvanta {

namespace {

// The transparent strip over the football layout's field.
constexpr int kScoreColumnTop = 6;

// How long a sheet waits for its first pass before it opens with what it
// has: about as long as a click may go without an answer.
constexpr std::chrono::milliseconds kOpenWait(1000);

// The game label centred between the close button and, while refreshes
// fail, what failed and the sheet's age ("Offline · updated 7:42 PM",
// "Can't read scores · updated 7:42 PM").
class TopBar : public QWidget
{
public:
    TopBar(std::function<void()> onClose, QWidget *parent)
        : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(20, 16, 20, 8);
        auto *close = new SymbolButton(QStringLiteral("xmark.circle.fill"), 22, QSize(22, 22), 0.4, this);
        connect(close, &QAbstractButton::clicked, this, std::move(onClose));
        row->addWidget(close);
        row->addStretch(1);
        m_status = new StatusSlot(this);
        row->addWidget(m_status);
    }
    void setLabel(const QString &label)
    {
        if (label != m_label) {
            m_label = label;
            update();
        }
    }
    void setState(const DetailState &state)
    {
        setLabel(state.gameLabel());
        m_status->setState(false, failureStatusText(state.passFailure, state.updatedAt));
    }
    const StatusSlot *status() const { return m_status; }
    QSize sizeHint() const override { return QSize(400, 16 + 22 + 8); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(Fonts::rounded(13, Fonts::Weight::black, 1.5));
        QColor secondary(Qt::white);
        secondary.setAlphaF(0.6);
        p.setPen(secondary);
        p.drawText(QRectF(60, 16, width() - 120, 22), Qt::AlignCenter, m_label);
    }

private:
    QString m_label;
    StatusSlot *m_status;
};

// A fixed-height transparent strip.
QWidget *strip(int height, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setFixedHeight(height);
    return w;
}

// Puts `inner` in a box with the given margins.
QWidget *padded(QWidget *inner, const QMargins &margins, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(margins);
    layout->setSpacing(0);
    layout->addWidget(inner);
    return box;
}

// The football layout's row: the score column, the divider and the
// statistics column side by side, sharing the row's width.
class FootballRow : public QWidget
{
public:
    explicit FootballRow(QWidget *parent)
        : QWidget(parent)
    {
    }
    void setColumns(QWidget *score, QWidget *divider, QWidget *statistics)
    {
        for (QWidget *w : {score, divider, statistics})
            w->setParent(this);
        m_score = score;
        m_divider = divider;
        m_statistics = statistics;
        place();
    }
    QSize sizeHint() const override { return QSize(1221, 600); }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    void place()
    {
        if (!m_score)
            return;
        const FootballColumns columns = footballColumns(width());
        m_score->setGeometry(0, 0, columns.score, height());
        m_divider->setGeometry(columns.score, 0, 1, height());
        m_statistics->setGeometry(columns.score + 1, 0, columns.statistics, height());
    }

    QWidget *m_score = nullptr;
    QWidget *m_divider = nullptr;
    QWidget *m_statistics = nullptr;
};

bool isInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

QScrollArea *scrollColumn(QWidget *body, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    // The sheet is drawn on black.
    QPalette black = body->palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::Base, Qt::black);
    for (QWidget *w : {static_cast<QWidget *>(scroll), scroll->viewport(), body}) {
        w->setPalette(black);
        w->setAutoFillBackground(true);
    }
    scroll->setWidget(body);
    // A stop of its own, so that a sheet without buttons scrolls from the keyboard.
    FocusRing::followArea(scroll);
    return scroll;
}

} // namespace

FocusedScoreView::FocusedScoreView(const FocusTarget &target, QColor accent, QWidget *parent)
    : QWidget(parent)
    , m_accent(std::move(accent))
    , m_controller(new DetailController(target, this))
    , m_screenFit(new ScreenFit(this, [this] { fitSheet(); }))
{
    m_openWait.setSingleShot(true);
    m_openWait.setInterval(kOpenWait);
    connect(&m_openWait, &QTimer::timeout, this, &FocusedScoreView::showSheet);

    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    auto *bar = new TopBar([this] { emit closeRequested(); }, this);
    m_root->addWidget(bar);
    m_bar = bar;

    m_field = new FieldPanelView(*m_controller, m_accent, this);
    m_header = new ScoreHeader(
        m_accent,
        [this](const QString &id, const QString &abbr, const QString &logo) { m_controller->openTeam(id, abbr, logo); },
        [this](const ProbablePitcher &pitcher, bool enabled) { m_controller->openProbable(pitcher, enabled); }, this);

    m_headerBox = new QWidget(this);
    m_headerMargins = new QVBoxLayout(m_headerBox);
    m_headerMargins->setSpacing(0);
    m_headerMargins->addWidget(m_header);

    connect(m_controller, &DetailController::changed, this, &FocusedScoreView::onChanged);
    connect(m_controller, &DetailController::sheetsChanged, this, &FocusedScoreView::syncSheets);
    connect(m_controller, &DetailController::changed, bar, [this, bar] { bar->setState(state()); });
    m_offlineNote = bar->status();
    bar->setState(state());
    onChanged();
}

FocusedScoreView::~FocusedScoreView()
{
    m_controller->stop();
    for (Sheet *sheet : {&m_crewSheet, &m_teamSheet, &m_coachSheet, &m_playerSheet, &m_gameSheet})
        delete sheet->dialog.data();
}

QString FocusedScoreView::offlineNote() const
{
    return m_offlineNote->offlineText();
}

void FocusedScoreView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_controller->start();
}

void FocusedScoreView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Shown again, the sheet opens afresh; minimised, it keeps its size.
    if (!event->spontaneous())
        m_given.reset();
}

void FocusedScoreView::openSheet()
{
    QWidget *sheet = window();
    if (sheet == this || sheet->isVisible()) {
        sheet->show();
        return;
    }
    // A sheet closed before it opened stays closed.
    sheet->installEventFilter(this);
    setAwaitingOpen(true);
    m_controller->start();
    if (m_controller->passesCompleted() > 0)
        showSheet();
    else
        m_openWait.start();
}

void FocusedScoreView::showSheet()
{
    m_openWait.stop();
    if (!m_awaitingOpen)
        return;
    setAwaitingOpen(false);
    // Showing it lays out what the pass brought; the screen fit then sizes
    // it for that (fitSheet) and centres it over its window.
    window()->show();
}

void FocusedScoreView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

bool FocusedScoreView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scoreColumn && event->type() == QEvent::Resize)
        fitField();
    if (watched == window() && event->type() == QEvent::Close) {
        setAwaitingOpen(false);
        m_openWait.stop();
    }
    if (m_awaitingOpen && isInput(event) && blockedWhileAwaitingOpen(watched))
        return true;
    return QWidget::eventFilter(watched, event);
}

void FocusedScoreView::setAwaitingOpen(bool awaiting)
{
    if (awaiting == m_awaitingOpen)
        return;
    m_awaitingOpen = awaiting;
    // Until the sheet shows, the input it will block is held off here: a
    // click meanwhile would open a second sheet under it.
    if (awaiting)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool FocusedScoreView::blockedWhileAwaitingOpen(QObject *receiver) const
{
    // Input goes to a widget or its native window, a shortcut's to the
    // shortcut, whose parent is the widget it belongs to.
    const QWidget *widget = qobject_cast<QWidget *>(receiver);
    if (!widget && !receiver->isWindowType() && receiver->parent())
        widget = qobject_cast<QWidget *>(receiver->parent());
    const QWidget *target = widget ? widget->window() : nullptr;
    if (!target) {
        for (const QWidget *w : QApplication::topLevelWidgets()) {
            if (w->windowHandle() == receiver)
                target = w;
        }
    }
    // As the window-modal sheet will: the window it opens over, the windows
    // that one opened from, and every other window of theirs.
    const QWidget *sheet = window();
    const auto opener = [](const QWidget *w) { return w->parentWidget() ? w->parentWidget()->window() : nullptr; };
    for (const QWidget *w = target; w; w = opener(w)) {
        if (w == sheet)
            return false;
        for (const QWidget *under = opener(sheet); under; under = opener(under)) {
            if (under == w)
                return true;
        }
    }
    return false;
}

void FocusedScoreView::fitField()
{
    if (!m_football || !m_scoreColumn)
        return;
    // Measured as if the scroll bar were shown: the lines of the last play
    // then wrap the same whether it is or not, and the fit cannot swing.
    const int width = m_scoreColumn->width() - m_scoreColumn->verticalScrollBar()->sizeHint().width();
    const QMargins margins = m_headerMargins->contentsMargins();
    int others = kScoreColumnTop + m_field->heightForWidth(width) - m_field->fieldHeight() + margins.top()
        + m_header->heightForWidth(width - margins.left() - margins.right()) + margins.bottom();
    if (m_scoreMark)
        others += m_scoreMark->sizeHint().height();
    m_field->setFieldHeight(fittedFieldHeight(m_scoreColumn->height(), others));
    keepScoresInView();
}

void FocusedScoreView::keepScoresInView()
{
    if (!m_scoreColumn || m_scoresScrolledByUser || !m_scoreColumn->widget()
        || !m_scoreColumn->widget()->isAncestorOf(m_headerBox))
        return;
    const QRect header(m_headerBox->mapTo(m_scoreColumn->widget(), QPoint(0, 0)), m_headerBox->size());
    QScrollBar *bar = m_scoreColumn->verticalScrollBar();
    // Just far enough for the scores' bottom edge, never past the header's
    // top: the field stays as much in view as it can.
    const int shown = m_scoreColumn->viewport()->height();
    bar->setValue(std::max(0, std::min(header.top(), header.bottom() + 1 - shown)));
}

std::optional<int> FocusedScoreView::contentHeight(int width) const
{
    auto *scroll = qobject_cast<QScrollArea *>(m_content);
    if (m_football || !scroll || !scroll->widget() || !scroll->widget()->layout())
        return std::nullopt;
    const QLayout *body = scroll->widget()->layout();
    const int height = body->hasHeightForWidth() ? body->totalHeightForWidth(width) : body->totalSizeHint().height();
    return m_bar->sizeHint().height() + height;
}

SheetSize FocusedScoreView::wantedSize() const
{
    const std::optional<QSize> area = availableArea();
    // Until its first pass the sheet cannot tell how tall its content will
    // be: it takes its whole height, where what comes has room.
    const std::optional<int> content =
        state().bodyResolved ? contentHeight(sheetSize(area, state()).size.width()) : std::nullopt;
    return sheetSize(area, state(), content);
}

void FocusedScoreView::fitSheet()
{
    auto *sheet = qobject_cast<QDialog *>(window());
    if (!sheet)
        return;
    const SheetSize wanted = wantedSize();
    // It opens at the size of what it shows. When the room on its screen
    // changes, a sheet still at the size it was given takes its opening
    // size again within that room; one its user resized keeps their size
    // where it fits.
    if (!m_given)
        m_openedAt = wanted.size;
    if (!m_given || sheet->size() == *m_given)
        m_given = setSheetSize(*sheet, m_openedAt, wanted);
    else
        setSheetSize(*sheet, sheet->size(), wanted);
}

void FocusedScoreView::keepSheetSize()
{
    // A sheet not open yet is sized as it opens.
    auto *sheet = qobject_cast<QDialog *>(window());
    if (!sheet || !m_given)
        return;
    // What a pass adds scrolls inside the sheet: growing, it would move
    // under the pointer.
    const bool given = sheet->size() == *m_given;
    const QSize size = setSheetSize(*sheet, sheet->size(), wantedSize());
    if (given)
        m_given = size;
}

QSize FocusedScoreView::setSheetSize(QDialog &sheet, QSize size, const SheetSize &layout)
{
    // A maximised or full-screen sheet has the size its window manager gave it.
    if (sheet.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return sheet.size();
    // The sheet and the frame around it stay on the screen.
    if (const std::optional<QSize> room = m_screenFit->room())
        size = size.boundedTo(*room);
    if (layout.fixed) {
        sheet.setMinimumSize(size);
        sheet.setMaximumSize(size);
    } else {
        sheet.setMinimumSize(layout.minimum.boundedTo(size));
        sheet.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (sheet.size() != size)
        sheet.resize(size);
    return size;
}

std::optional<QSize> FocusedScoreView::availableArea() const
{
    const std::optional<QRect> area = m_screenFit->availableGeometry();
    return area ? std::optional<QSize>(area->size()) : std::nullopt;
}

QWidget *FocusedScoreView::slotWidget(DetailSlot slot)
{
    if (QWidget *existing = m_sections.value(slot))
        return existing;
    QWidget *widget = nullptr;
    switch (slot) {
    case DetailSlot::topStrip: widget = strip(10, this); break;
    case DetailSlot::fieldPanel: widget = m_field; break;
    case DetailSlot::scoreHeader: widget = m_headerBox; break;
    case DetailSlot::watermark:
        widget = padded(new BrandWatermark(false, 44, 11, Fonts::Weight::medium, 0.18), QMargins(0, 30, 0, 20), this);
        break;
    default: widget = makeDetailSection(slot, *m_controller, m_accent, this); break;
    }
    if (widget)
        m_sections.insert(slot, widget);
    return widget;
}

void FocusedScoreView::onChanged()
{
    const DetailState &s = state();
    const bool football = s.showsLiveFootballLayout();
    QList<DetailSlot> planned = planSlots(s);
    if (!m_built || football != m_football || (!football && planned != m_slots)) {
        m_football = football;
        m_slots = planned;
        rebuild();
    }
    m_field->setState(s);
    m_header->setState(s);
    if (m_statsColumn)
        m_statsColumn->setState(s);
    for (auto it = m_sections.cbegin(); it != m_sections.cend(); ++it) {
        if (auto *section = dynamic_cast<DetailSection *>(it.value()); section && section != m_field)
            section->setState(s);
    }
    keepSheetSize();
    fitField();
    if (m_awaitingOpen && m_controller->passesCompleted() > 0)
        QMetaObject::invokeMethod(this, &FocusedScoreView::showSheet, Qt::QueuedConnection);
}

void FocusedScoreView::rebuild()
{
    m_built = true;
    // Keep the persistent pieces, drop the containers around them.
    for (QWidget *w : std::as_const(m_sections)) {
        w->hide();
        w->setParent(this);
    }
    m_headerBox->setParent(this);
    m_field->setParent(this);
    QHash<DetailSlot, QWidget *> kept;
    if (m_content) {
        m_root->removeWidget(m_content);
        m_content->deleteLater();
        m_content = nullptr;
    }
    m_statsColumn.clear();
    m_scoreColumn.clear();
    m_scoreMark.clear();

    const auto take = [&](DetailSlot slot) -> QWidget * {
        QWidget *w = slotWidget(slot);
        if (w)
            kept.insert(slot, w);
        return w;
    };

    if (m_football) {
        auto *row = new FootballRow(this);

        auto *left = new QWidget;
        auto *lv = new QVBoxLayout(left);
        lv->setContentsMargins(0, 0, 0, 0);
        lv->setSpacing(0);
        lv->addWidget(strip(kScoreColumnTop, left));
        lv->addWidget(take(DetailSlot::fieldPanel));
        m_headerMargins->setContentsMargins(16, 10, 16, 0);
        lv->addWidget(m_headerBox);
        m_headerBox->show();
        auto *mark = new BrandWatermark(false, 44, 11, Fonts::Weight::medium, 0.18);
        m_scoreMark = padded(mark, QMargins(0, 14, 0, 8), left);
        lv->addWidget(m_scoreMark);
        lv->addStretch(1);
        // The field gives way on a short screen (fitField); where even its
        // floor leaves the scores below the edge, the column scrolls, opened
        // on the whole scores, and its scroll bar shows that it does.
        auto *leftScroll = scrollColumn(left, row);
        m_scoreColumn = leftScroll;
        m_scoresScrolledByUser = false;
        leftScroll->installEventFilter(this);
        // Wheel, keys and the bar's own controls; never our setValue().
        connect(leftScroll->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
                [this] { m_scoresScrolledByUser = true; });
        // The column is laid out after the field's height changes.
        connect(leftScroll->verticalScrollBar(), &QAbstractSlider::rangeChanged, this,
                &FocusedScoreView::keepScoresInView);

        auto *divider = new QWidget(row);
        QPalette line = divider->palette();
        line.setColor(QPalette::Window, QColor(255, 255, 255, 18));
        divider->setPalette(line);
        divider->setAutoFillBackground(true);

        auto *right = new QWidget;
        auto *rv = new QVBoxLayout(right);
        rv->setContentsMargins(0, 0, 0, 0);
        rv->setSpacing(0);
        m_statsColumn = new StatisticsColumn(*m_controller, m_accent, right);
        rv->addWidget(m_statsColumn);
        rv->addStretch(1);
        auto *rightScroll = scrollColumn(right, row);
        row->setColumns(leftScroll, divider, rightScroll);
        m_content = row;
    } else {
        auto *body = new QWidget;
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        for (DetailSlot slot : std::as_const(m_slots)) {
            if (slot == DetailSlot::scoreHeader)
                m_headerMargins->setContentsMargins(16, 0, 16, 0);
            if (QWidget *w = take(slot)) {
                v->addWidget(w);
                w->show();
            }
        }
        v->addStretch(1);
        m_content = scrollColumn(body, this);
    }
    // Slots no longer shown are dropped; the field and header persist.
    for (auto it = m_sections.begin(); it != m_sections.end();) {
        if (!kept.contains(it.key())) {
            if (it.value() != m_field && it.value() != m_headerBox)
                it.value()->deleteLater();
            it = m_sections.erase(it);
        } else {
            ++it;
        }
    }
    m_field->show();
    m_root->addWidget(m_content, 1);
}

void FocusedScoreView::syncSheets()
{
    const DetailState &s = state();
    DetailController *c = m_controller;
    const QColor accent = m_accent;
    struct Wanted
    {
        Sheet &sheet;
        QString key;
        std::function<QWidget *(QDialog *)> content;
        std::function<void()> dismiss;
    };
    const Wanted wanted[] = {
        {m_crewSheet, s.crewTarget ? s.crewTarget->id() : QString(),
         [c, accent, t = s.crewTarget](QDialog *d) {
             return makeCrewPageSheet(*t, accent, {[c] { c->closeCrew(); }, {}, {}, {}, {}}, d);
         },
         [c] { c->closeCrew(); }},
        {m_teamSheet, s.teamSheet ? s.teamSheet->id : QString(),
         [c, accent, t = s.teamSheet](QDialog *d) {
             PageCallbacks callbacks;
             callbacks.close = [c] { c->closeTeam(); };
             callbacks.openPlayer = [c](const PlayerTarget &p) { c->openPlayerFromTeam(p); };
             callbacks.openCoach = [c](const CoachTarget &k) { c->openCoachFromTeam(k); };
             callbacks.openGame = [c](const FocusTarget &g) { c->openGameFromTeam(g); };
             return makeTeamPageSheet(*t, accent, callbacks, d);
         },
         [c] { c->closeTeam(); }},
        {m_coachSheet, s.coachSheet ? s.coachSheet->id() : QString(),
         [c, accent, t = s.coachSheet](QDialog *d) {
             return makeCoachPageSheet(*t, accent, {[c] { c->closeCoach(); }, {}, {}, {}, {}}, d);
         },
         [c] { c->closeCoach(); }},
        {m_playerSheet, s.playerSheet ? s.playerSheet->id : QString(),
         [c, accent, t = s.playerSheet](QDialog *d) {
             PageCallbacks callbacks;
             callbacks.close = [c] { c->closePlayer(); };
             callbacks.openTeam = [c](const TeamTarget &team) { c->openTeamFromPlayer(team); };
             return makePlayerPageSheet(*t, accent, callbacks, d);
         },
         [c] { c->closePlayer(); }},
        {m_gameSheet, s.focusFromTeam ? s.focusFromTeam->id : QString(),
         [accent, t = s.focusFromTeam, screen = m_screenFit->standIn()](QDialog *d) -> QWidget * {
             // The nested sheet keeps this sheet's accent and closes itself.
             auto *nested = new FocusedScoreView(*t, accent, d);
             nested->screenFit().setStandIn(screen);
             QObject::connect(nested, &FocusedScoreView::closeRequested, d, &QDialog::reject);
             return nested;
         },
         [c] { c->closeNestedGame(); }},
    };
    // Closing first: a page opened from another replaces it, and opens
    // over it, where its user clicked.
    std::optional<QRect> replaced;
    for (const Wanted &w : wanted) {
        Sheet &sheet = w.sheet;
        if (!sheet.dialog || (!w.key.isEmpty() && sheet.key == w.key))
            continue;
        QDialog *old = sheet.dialog.data();
        if (old->isVisible())
            replaced = old->frameGeometry();
        sheet.dialog.clear();
        sheet.key.reset();
        old->disconnect(this);
        old->close();
        old->deleteLater();
    }
    for (const Wanted &w : wanted) {
        if (w.key.isEmpty() || w.sheet.dialog)
            continue;
        auto *dialog = new QDialog(window());
        dialog->setWindowModality(Qt::WindowModal);
        if (replaced)
            openOver(dialog, *replaced);
        auto *layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(w.content(dialog));
        dialog->resize(560, 640);
        connect(dialog, &QDialog::finished, this, [dismiss = w.dismiss] { dismiss(); });
        w.sheet.dialog = dialog;
        w.sheet.key = w.key;
        if (auto *game = dialog->findChild<FocusedScoreView *>(QString(), Qt::FindDirectChildrenOnly))
            game->openSheet();
        else
            dialog->show();
    }
}

} // namespace orvanta
