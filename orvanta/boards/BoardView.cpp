/*
 * Shows one league's scores board: live game cards in a grid, then a titled list of upcoming
 * games, either as a single grid or split into day sections. The model's signals and favourite
 * changes all lead to refresh, which picks a face through faceFor and passes it to the base
 * board's showFace. buildBoard lays out the board column, and fillBoard fills it from the model,
 * reusing section labels and grids by section id. forgetBoard drops the pointers into that column.
 */
#include "BoardView.h"

#include "AdaptiveGrid.h"
#include "BoardParts.h"
#include "BrandWatermark.h"
#include "DarkTheme.h"
#include "FavoritesChanges.h"
#include "FavoritesStore.h"
#include "ScoreCard.h"
#include "ScoresModel.h"
#include "StartersStore.h"
#include "UpcomingCard.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvanta {
namespace {

using DarkTheme::white;
using Fonts::Weight;

QLabel *textLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace

BoardView::BoardView(ScoresModel *model, Sport sport, QColor accent, bool isAmerica, FocusGame onFocusGame,
                     FocusUpcoming onFocusUpcoming, QWidget *parent)
    : GameBoard(accent, isAmerica, std::move(onFocusGame), std::move(onFocusUpcoming), parent)
    , m_model(model)
    , m_sport(sport)
{
    // Without a model no signals are connected, and refresh shows the empty face, because every
    // flag it passes to faceFor is then false.
    if (m_model) {
        connect(m_model, &ScoresModel::gamesChanged, this, &BoardView::refresh);
        connect(m_model, &ScoresModel::upcomingGamesChanged, this, &BoardView::refresh);
        connect(m_model, &ScoresModel::weekNumberChanged, this, &BoardView::refresh);
        // Every poll starts and ends loading; the board's cards depend on it
        // only while there are none.
        connect(m_model, &ScoresModel::isLoadingChanged, this, [this] {
            if (m_model->games().isEmpty() && m_model->upcomingGames().isEmpty())
                refresh();
        });
        connect(m_model, &ScoresModel::fetchFailedChanged, this, &BoardView::refresh);
        connect(&FavoritesChanges::instance(), &FavoritesChanges::changed, this, &BoardView::refresh);
    }
    // The first refresh picks a face right away rather than waiting for a signal.
    refresh();
}

BoardView::Face BoardView::faceFor(bool isLoading, bool failed, bool hasGames, bool hasAnyUpcoming,
                                   bool hasListedUpcoming)
{
    // Nothing was ever shown and the newest poll failed: say so, also while
    // the next poll runs, rather than blink between spinner and failure.
    if (failed && !hasGames && !hasAnyUpcoming)
        return Face::failed;
    // Loading looks at the unfiltered list: a college-baseball model holding
    // only games outside the week is not "still loading".
    if (isLoading && !hasGames && !hasAnyUpcoming)
        return Face::loading;
    // With no live games, and an unfiltered list that holds games but none the board lists, the
    // face is empty, not loading.
    if (!hasGames && !hasListedUpcoming)
        return Face::empty;
    return Face::board;
}

QString BoardView::title() const
{
    // Without a model there is no week number.
    return boardTitle(m_sport, m_model ? m_model->weekNumber() : std::nullopt);
}

QStringList BoardView::sectionLabels() const
{
    QStringList labels;
    for (const DaySection &section : m_sections)
        labels.append(section.label);
    return labels;
}

void BoardView::refresh()
{
    const QList<Game> games = m_model ? m_model->games() : QList<Game>{};
    const QList<UpcomingGame> all = m_model ? m_model->upcomingGames() : QList<UpcomingGame>{};
    const QList<UpcomingGame> listed = upcomingGamesFor(m_sport, all);
    // faceFor gets both the full upcoming list and the listed subset: the full list decides the
    // failed and loading faces, and the listed subset decides the empty face.
    const Face face = faceFor(m_model && m_model->isLoading(), m_model && m_model->fetchFailed(), !games.isEmpty(),
                              !all.isEmpty(), !listed.isEmpty());
    showFace(face, QStringLiteral("Loading..."), boardEmptyText(m_sport),
             m_model ? m_model->fetchFailure() : FetchFailure());
}

void BoardView::forgetBoard()
{
    // Each of these points into the board column, so they are cleared together rather than kept
    // pointing at widgets of a column that was replaced.
    m_liveGrid = nullptr;
    m_rule = nullptr;
    m_title = nullptr;
    m_upcomingLayout = nullptr;
    m_upcomingGrids.clear();
    m_sectionLabels.clear();
    m_sections.clear();
}

void BoardView::buildBoard()
{
    ScrollColumn column = makeScrollColumn(this);
    m_liveGrid = newCardGrid();
    // The live grid, the rule and the title each sit inside an inset wrapper, so fillBoard shows
    // and hides them through that wrapper (parentWidget).
    column.layout->addWidget(inset(m_liveGrid, 14, 14, 14, 0, column.content));
    m_rule = inset(new Rule(white(0.08)), 14, 14, 14, 0, column.content);
    column.layout->addWidget(m_rule);
    m_title = textLabel(QString(), Fonts::rounded(10, Weight::heavy, 1.2), white(0.35), column.content);
    column.layout->addWidget(inset(m_title, 14, 14, 14, 8, column.content));
    auto *upcoming = new QWidget(column.content);
    m_upcomingLayout = new QVBoxLayout(upcoming);
    m_upcomingLayout->setContentsMargins(0, 0, 0, 0);
    m_upcomingLayout->setSpacing(0);
    column.layout->addWidget(upcoming);
    column.layout->addWidget(
        inset(new BrandWatermark(m_isAmerica, 44, 11, Weight::medium, 0.18), 0, 14, 0, 14, column.content));
    column.layout->addStretch(1);
    // The column's scroll area becomes the face shown in m_layout.
    replaceFace(m_layout, m_current, column.area);
}

void BoardView::fillBoard()
{
    // Uses the model and the widgets made by buildBoard, so it needs both.
    const QList<Game> games = m_model->games();
    const QList<UpcomingGame> listed = upcomingGamesFor(m_sport, m_model->upcomingGames());
    const QStringList favorites = favoriteTeamIDs(m_sport);
    // A game is a favourite when either team's ID is among the league's stored favourites.
    const auto favorite = [&favorites](const auto &game) {
        return favorites.contains(game.homeID) || favorites.contains(game.awayID);
    };
    const bool hasGames = !games.isEmpty();
    const bool hasUpcoming = !listed.isEmpty();

    QList<CardState<Game>> live;
    for (const Game &game : games)
        live.append({game.id, game, m_sport, favorite(game), focusGame(game, m_sport), m_model->fetchFailed()});
    showCards<ScoreCard>(m_liveGrid, live, [&](const CardState<Game> &state) {
        return new ScoreCard(state.game, m_sport, m_accent, std::nullopt, state.isFavorite, state.onTap);
    });
    m_liveGrid->parentWidget()->setVisible(hasGames);

    // The rule only separates the two parts, so it shows only when both are present.
    m_rule->setVisible(hasUpcoming && hasGames);
    m_title->parentWidget()->setVisible(hasUpcoming);
    // The title's top margin is 10 under live games and 14 when it heads the board.
    m_title->parentWidget()->layout()->setContentsMargins(14, hasGames ? 10 : 14, 14, 8);
    m_title->setText(title());

    // Sections (or the single list) are kept by id; their grids keep cards.
    QList<DaySection> sections = upcomingByDay(m_sport, listed);
    const bool bySection = !sections.isEmpty();
    // A league without day sections gets one section with an empty id, so its grid is also kept
    // between refreshes.
    if (!bySection && hasUpcoming)
        sections.append({QString(), QString(), {}, false, listed});
    // Only the layout items are deleted; the label and grid widgets stay alive and are either
    // added back below or deleted after the loop.
    while (QLayoutItem *item = m_upcomingLayout->takeAt(0))
        delete item;
    QHash<QString, AdaptiveGrid *> keptGrids;
    QHash<QString, QWidget *> keptLabels;
    QWidget *container = m_upcomingLayout->parentWidget();
    for (const DaySection &section : sections) {
        if (bySection) {
            // Labels and grids are taken out of the old maps when reused; whatever is left in
            // those maps after the loop belongs to sections no longer listed.
            QWidget *label = m_sectionLabels.take(section.id);
            if (!label) {
                label = inset(textLabel(section.label, Fonts::rounded(22, Weight::black), Qt::white, nullptr), 14, 16,
                              14, 8, container);
            }
            keptLabels.insert(section.id, label);
            m_upcomingLayout->addWidget(label);
        }
        AdaptiveGrid *grid = m_upcomingGrids.take(section.id);
        if (!grid) {
            grid = newCardGrid();
            inset(grid, 14, 0, 14, 0, container);
        }
        QList<CardState<UpcomingGame>> scheduled;
        for (const UpcomingGame &game : section.games)
            scheduled.append({game.id, game, m_sport, favorite(game), focusUpcoming(game, m_sport)});
        // Cards show their date only in the single list, where no section label gives the day.
        const bool showDate = !bySection;
        showCards<UpcomingCard>(grid, scheduled, [&](const CardState<UpcomingGame> &state) {
            return new UpcomingCard(state.game, m_accent, m_sport, state.isFavorite, showDate, state.onTap,
                                    StartersStore::shared());
        });
        keptGrids.insert(section.id, grid);
        m_upcomingLayout->addWidget(grid->parentWidget());
        // Shown explicitly, because a wrapper newly made inside an already visible container stays
        // hidden until shown.
        grid->parentWidget()->show();
    }
    // Hidden at once: the deletion waits for the event loop, and until then
    // a dropped section would still show in its old place.
    for (QWidget *gone : std::as_const(m_sectionLabels)) {
        gone->hide();
        gone->deleteLater();
    }
    for (AdaptiveGrid *gone : std::as_const(m_upcomingGrids)) {
        gone->parentWidget()->hide();
        gone->parentWidget()->deleteLater();
    }
    m_sectionLabels = keptLabels;
    m_upcomingGrids = keptGrids;
    // m_sections, and so sectionLabels, is empty when the league is not grouped by day.
    m_sections = bySection ? sections : QList<DaySection>{};
}

} // namespace orvanta
