#include "AllBoardView.h"

#include "AdaptiveGrid.h"
#include "AllSportsModel.h"
#include "BoardOrder.h"
#include "BoardParts.h"
#include "BrandWatermark.h"
#include "DarkTheme.h"
#include "FavoritesChanges.h"
#include "FavoritesStore.h"
#include "FinalCard.h"
#include "ScoreCard.h"
#include "StartersStore.h"
#include "UpcomingCard.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace orvanta {

using Fonts::Weight;

// A caption and its count side by side, as the finals headers draw them.
class CountHeader : public QWidget
{
public:
    CountHeader(QString caption, QFont captionFont, QColor captionColor, QString count, QFont countFont,
                QColor countColor, int gap, QWidget *parent)
        : QWidget(parent), m_caption(std::move(caption)), m_captionFont(std::move(captionFont)),
          m_captionColor(captionColor), m_count(std::move(count)), m_countFont(std::move(countFont)),
          m_countColor(countColor), m_gap(gap)
    {
        setFixedHeight(int(std::ceil(QFontMetricsF(m_captionFont).height())));
    }

    void setCount(const QString &count)
    {
        if (count == m_count)
            return;
        m_count = count;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal captionWidth = std::min<qreal>(textWidth(m_captionFont, m_caption) + 1, width() * 0.8);
        const qreal baseline = QFontMetricsF(m_captionFont).ascent();
        drawCellText(p, QRectF(0, 0, captionWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, m_caption,
                     m_captionFont, m_captionColor, false, 0.75);
        p.setFont(m_countFont);
        p.setPen(m_countColor);
        p.drawText(QPointF(captionWidth + m_gap, baseline), m_count);
    }

private:
    QString m_caption;
    QFont m_captionFont;
    QColor m_captionColor;
    QString m_count;
    QFont m_countFont;
    QColor m_countColor;
    int m_gap;
};

AllBoardView::AllBoardView(AllSportsModel *model, QColor accent, bool isAmerica, FocusGame onFocusGame,
                           FocusUpcoming onFocusUpcoming, QWidget *parent)
    : GameBoard(accent, isAmerica, std::move(onFocusGame), std::move(onFocusUpcoming), parent)
    , m_model(model)
{
    // A board that shows but never paints (a minimised window) still gets
    // every card.
    m_restTimer.setSingleShot(true);
    m_restTimer.setInterval(1000);
    connect(&m_restTimer, &QTimer::timeout, this, &AllBoardView::fillRest);
    // Favourites change through the store, which says so.
    m_favorites = loadFavoriteTeams();
    connect(&FavoritesNotifier::instance(), &FavoritesNotifier::favoriteTeamsChanged, this, [this] {
        m_favorites = loadFavoriteTeams();
        if (face() == Face::board)
            fillBoard();
    });
    if (m_model) {
        connect(m_model, &AllSportsModel::gamesChanged, this, &AllBoardView::refresh);
        connect(m_model, &AllSportsModel::upcomingChanged, this, &AllBoardView::refresh);
        connect(m_model, &AllSportsModel::finalsChanged, this, [this] {
            if (face() == Face::board && m_boardPainted)
                fillFinals();
        });
        // Every poll starts and ends loading; the board's cards depend on it
        // only while there are none.
        connect(m_model, &AllSportsModel::isLoadingChanged, this, [this] {
            if (faceFor(m_model->isLoading(), m_model->fetchFailed(), !m_model->games().isEmpty(),
                        !m_model->upcoming().isEmpty())
                != face())
                refresh();
        });
        connect(m_model, &AllSportsModel::fetchFailedChanged, this, &AllBoardView::refresh);
        connect(&FavoritesChanges::instance(), &FavoritesChanges::changed, this, &AllBoardView::refresh);
    }
    refresh();
}

AllBoardView::Face AllBoardView::faceFor(bool isLoading, bool failed, bool hasGames, bool hasUpcoming)
{
    if (!hasGames && !hasUpcoming) {
        if (failed)
            return Face::failed;
        return isLoading ? Face::loading : Face::empty;
    }
    return Face::board;
}

void AllBoardView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Off screen nothing paints: the rest comes at once (not while the
    // window closing may be taking the model with it).
    if (m_restPending)
        QTimer::singleShot(0, this, &AllBoardView::fillRest);
}

const QList<FinalEntry> &AllBoardView::finals() const
{
    static const QList<FinalEntry> none;
    return m_model ? m_model->finals() : none;
}

bool AllBoardView::eventFilter(QObject *watched, QEvent *event)
{
    // A card's first paint: the board is on screen, and the finals below
    // it may come now.
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        if (!m_boardPainted) {
            m_boardPainted = true;
            QTimer::singleShot(0, this, [this] {
                fillRest();
                if (face() == Face::board)
                    fillFinals();
            });
        }
    }
    return GameBoard::eventFilter(watched, event);
}

void AllBoardView::setAccent(const QColor &accent)
{
    GameBoard::setAccent(accent);
    // The finals headers and rule are drawn in the accent.
    if (face() == Face::board)
        fillFinals();
}

int AllBoardView::upcomingSpacerHeight() const
{
    return m_upcomingSpacer ? m_upcomingSpacer->height() : 0;
}

void AllBoardView::refresh()
{
    const bool hasGames = m_model && !m_model->games().isEmpty();
    const bool hasUpcoming = m_model && !m_model->upcoming().isEmpty();
    const Face face =
        faceFor(m_model && m_model->isLoading(), m_model && m_model->fetchFailed(), hasGames, hasUpcoming);
    showFace(face, QStringLiteral("Loading all sports\u2026"), QStringLiteral("No games today"),
             m_model ? m_model->fetchFailure() : FetchFailure());
}

void AllBoardView::forgetBoard()
{
    m_restPending = false;
    m_restTimer.stop();
    m_liveGrid = nullptr;
    m_upcomingGrid = nullptr;
    m_upcomingSpacer = nullptr;
    m_finalsBlock = nullptr;
    m_finalsHeader = nullptr;
    m_finalsSections.clear();
    m_finalsGrids.clear();
}

void AllBoardView::buildBoard()
{
    ScrollColumn column = makeScrollColumn(this);
    column.layout->setSpacing(8);
    m_liveGrid = newCardGrid();
    column.layout->addWidget(inset(m_liveGrid, 14, 14, 14, 14, column.content));
    auto *upcoming = new QWidget(column.content);
    auto *upcomingLayout = new QVBoxLayout(upcoming);
    upcomingLayout->setContentsMargins(0, 0, 0, 0);
    upcomingLayout->setSpacing(0);
    m_upcomingSpacer = new QWidget(upcoming);
    upcomingLayout->addWidget(m_upcomingSpacer);
    m_upcomingGrid = newCardGrid();
    upcomingLayout->addWidget(inset(m_upcomingGrid, 14, 0, 14, 14, upcoming));
    column.layout->addWidget(upcoming);
    m_finalsBlock = new QWidget(column.content);
    auto *finalsLayout = new QVBoxLayout(m_finalsBlock);
    finalsLayout->setContentsMargins(0, 0, 0, 0);
    finalsLayout->setSpacing(0);
    column.layout->addWidget(m_finalsBlock);
    column.layout->addWidget(
        inset(new BrandWatermark(m_isAmerica, 44, 11, Weight::medium, 0.18), 0, 0, 0, 14, column.content));
    column.layout->addStretch(1);
    m_finalsBlock->hide();
    replaceFace(m_layout, m_current, column.area);
    if (m_boardPainted)
        fillFinals();
}

namespace {

// Shows the leading cards of the `total` in `grid` (`show(n)` shows the
// first n), whole rows at a time, until they are `room` high at `width`;
// never fewer than the grid shows already, so that a refill keeps the
// cards it made. Returns how many are shown.
template<typename Show>
qsizetype showRows(AdaptiveGrid *grid, qsizetype total, int width, int room, const Show &show)
{
    if (total == 0 || (room <= 0 && grid->count() == 0)) {
        show(0);
        return 0;
    }
    const qsizetype columns = grid->columns().columnCount(width);
    const auto wholeRows = [&](qsizetype count) { return std::min(total, (count + columns - 1) / columns * columns); };
    qsizetype shown = wholeRows(std::max<qsizetype>(grid->count(), 1));
    show(shown);
    while (shown < total) {
        const int height = grid->heightForWidth(width);
        if (height >= room)
            break;
        // The rows shown tell how many more fit.
        const qreal rowHeight = qreal(height) / ((shown + columns - 1) / columns);
        const auto rows = qsizetype(std::ceil((room - height) / std::max<qreal>(rowHeight, 1)));
        shown = wholeRows(shown + std::max<qsizetype>(rows, 1) * columns);
        show(shown);
    }
    return shown;
}

} // namespace

void AllBoardView::fillRest()
{
    m_restTimer.stop();
    m_screenfulOnly = false;
    if (m_restPending && m_model && face() == Face::board)
        fillBoard();
}

// Shown, or about to be: the window shows and nothing between it and the
// board was hidden (a board just made for the chosen tab is not shown yet).
bool AllBoardView::isOnItsWayToTheScreen() const
{
    if (!window()->isVisible())
        return false;
    for (const QWidget *w = this; !w->isWindow(); w = w->parentWidget()) {
        if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return false;
    }
    return true;
}

// The board's size once it shows; before that (a board made when its tab
// is chosen has no size yet), its window's, which is larger.
QSize AllBoardView::screenArea() const
{
    return isVisible() ? size() : window()->size();
}

void AllBoardView::fillBoard()
{
    const FavoriteTeams &favorites = m_favorites;
    const QList<AllSportsModel::LiveGame> games = orderedGames(m_model->games(), favorites);
    const QList<AllSportsModel::UpcomingEntry> upcoming = m_model->upcoming();

    const auto favorite = [&favorites](Sport sport, const auto &game) {
        return isFavoriteGame(favorites, sport, game.homeID, game.awayID);
    };
    QList<CardState<Game>> live;
    for (const auto &entry : games) {
        live.append({entry.id, entry.game, entry.sport, favorite(entry.sport, entry.game),
                     focusGame(entry.game, entry.sport), m_model->fetchFailed()});
    }
    QList<CardState<UpcomingGame>> scheduled;
    for (const auto &entry : upcoming) {
        scheduled.append({entry.id, entry.game, entry.sport, favorite(entry.sport, entry.game),
                          focusUpcoming(entry.game, entry.sport)});
    }
    const auto showLive = [&](qsizetype count) {
        showCards<ScoreCard>(m_liveGrid, live.first(count), [&](const CardState<Game> &state) {
            return new ScoreCard(state.game, state.sport, m_accent, state.sport.displayLabel(), state.isFavorite,
                                 state.onTap);
        });
    };
    const auto showScheduled = [&](qsizetype count) {
        showCards<UpcomingCard>(m_upcomingGrid, scheduled.first(count), [&](const CardState<UpcomingGame> &state) {
            return new UpcomingCard(state.game, m_accent, state.sport, state.isFavorite, false, state.onTap,
                                    StartersStore::shared());
        });
    };

    // Cards are costly to make: until the board's first paint only those
    // that can be on screen are made (with a margin), the live grid's
    // first; that paint brings the rest, so the board never shows a gap.
    if (m_screenfulOnly && isOnItsWayToTheScreen()) {
        const QSize area = screenArea();
        const int width = std::max(1, area.width() - 28);
        int room = area.height() + area.height() / 8 - 14;
        const qsizetype liveShown = showRows(m_liveGrid, live.size(), width, room, showLive);
        if (liveShown > 0)
            room -= m_liveGrid->heightForWidth(width) + 14 + 8 + 6;
        const qsizetype scheduledShown = showRows(m_upcomingGrid, scheduled.size(), width, room, showScheduled);
        m_restPending = liveShown < live.size() || scheduledShown < scheduled.size();
        if (m_restPending && !m_restTimer.isActive())
            m_restTimer.start();
    } else {
        showLive(live.size());
        showScheduled(scheduled.size());
        m_restPending = false;
    }
    m_liveGrid->parentWidget()->setVisible(!games.isEmpty());
    m_upcomingSpacer->setFixedHeight(games.isEmpty() ? 14 : 6);
    m_upcomingSpacer->parentWidget()->setVisible(!upcoming.isEmpty());

    // The first card to paint tells that the board reached the screen.
    if (!m_boardPainted) {
        for (AdaptiveGrid *grid : {m_liveGrid, m_upcomingGrid}) {
            if (grid->count() > 0)
                grid->widget(grid->ids().first())->installEventFilter(this);
        }
        // The grids place their cards when the posted layout requests come
        // round, which can be after the window's first paint: that paint
        // would show an empty board and the cards would need a second one.
        // Laying out now puts them in the first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

// Cards are kept per id across refreshes, like the live grid's, so a final
// that stays keeps its card and its logos.
void AllBoardView::fillFinals()
{
    if (!m_finalsBlock)
        return;
    const QList<FinalEntry> &finals = this->finals();
    m_finalsBlock->setVisible(!finals.isEmpty());
    if (finals.isEmpty())
        return;

    const QList<FinalsGroup> groups = groupFinalsBySport(finals);
    const bool sameSections = std::equal(groups.cbegin(), groups.cend(), m_finalsSections.cbegin(), m_finalsSections.cend(),
                                         [](const FinalsGroup &group, const FinalsSection &section) {
                                             return group.sport == section.sport;
                                         });
    if (!m_finalsHeader || !sameSections)
        buildFinals(groups);
    m_finalsHeader->setCount(QString::number(finals.size()));
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const FinalsGroup &group = groups.at(i);
        const FinalsSection &section = m_finalsSections.at(i);
        section.header->setCount(QString::number(group.entries.size()));
        QStringList ids;
        QHash<QString, const FinalEntry *> entries;
        for (const FinalEntry &entry : group.entries) {
            ids.append(entry.id);
            entries.insert(entry.id, &entry);
        }
        section.grid->setIds(ids, [&](const QString &id) -> QWidget * {
            const FinalEntry &entry = *entries.value(id);
            return new FinalCard(entry, m_accent, focusGame(entry.game, entry.sport));
        });
        for (const QString &id : ids) {
            if (auto *card = section.grid->widgetAs<FinalCard>(id)) {
                const FinalEntry &entry = *entries.value(id);
                card->setEntry(entry);
                card->setOnTap(focusGame(entry.game, entry.sport));
            }
        }
    }
}

// The headers and one grid per league, in the order of `groups`.
void AllBoardView::buildFinals(const QList<FinalsGroup> &groups)
{
    auto *layout = static_cast<QVBoxLayout *>(m_finalsBlock->layout());
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *gone = item->widget()) {
            gone->hide(); // the deletion waits for the event loop
            gone->deleteLater();
        }
        delete item;
    }
    m_finalsSections.clear();
    m_finalsGrids.clear();

    m_finalsHeader = new CountHeader(QStringLiteral("FINAL SCORES"), Fonts::rounded(20, Weight::black), Qt::white,
                                     QString(), Fonts::rounded(14, Weight::black), m_accent, 8, nullptr);
    layout->addWidget(inset(m_finalsHeader, 18, 22, 18, 0, m_finalsBlock));
    for (const FinalsGroup &group : groups) {
        QColor muted = DarkTheme::secondary();
        muted.setAlphaF(0.45f);
        const QFont font = Fonts::rounded(11, Weight::heavy, 1.4);
        auto *header = new CountHeader(group.sport.displayLabel().toUpper(), font, m_accent, QString(), font, muted, 7,
                                       nullptr);
        layout->addWidget(inset(header, 18, 14, 18, 6, m_finalsBlock));
        auto *grid = new AdaptiveGrid(GridColumns::finals());
        grid->setRowSpacing(10);
        layout->addWidget(inset(grid, 14, 0, 14, 0, m_finalsBlock));
        m_finalsSections.append({group.sport, header, grid});
        m_finalsGrids.append(grid);
    }
    QColor rule = m_accent;
    rule.setAlphaF(0.5f);
    layout->addWidget(inset(new Rule(rule, 0, 2), 18, 16, 18, 2, m_finalsBlock));
}

} // namespace orvanta
