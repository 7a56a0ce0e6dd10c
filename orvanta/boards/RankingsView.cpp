/*
 * Shows a sport's poll as a board. From the model's state it chooses a loading face, an
 * unavailable message or a scrolling list, and in the list it keeps one RankingRow per ranked team
 * through KeyedRows. Each row paints its rank, trend, logo, name, record and favourite star. A tap
 * opens a ScoreCard or UpcomingCard for the team's game from the league's live games, finals and
 * slate. refresh is the single path for every change, wired to model, league and favourites
 * signals; it rebuilds the face only when its kind or message changes and otherwise updates rows
 * in place. Finals beyond the league's own are fetched each time the view is shown and merged in.
 */
#include "RankingsView.h"

#include "FavoritesChanges.h"

#include "CachedLogo.h"
#include "DarkTheme.h"
#include "FavoritesStore.h"
#include "Finals.h"
#include "Icons.h"
#include "LogoCache.h"
#include "RankingsModel.h"
#include "RetryWhileShown.h"
#include "ScoreCard.h"
#include "ScoresModel.h"
#include "StartersStore.h"
#include "UpcomingCard.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvanta {
namespace {

using DarkTheme::white;
using Fonts::Weight;

// The 9-point top and bottom paddings match the adjusted(18, 9, -18, -9) in Line's paint, leaving
// a 28-point line for content.
constexpr int kLineHeight = 9 + 28 + 9;

class PollHeader : public QWidget, public AccentedView
{
public:
    void setAccent(const QColor &accent) override
    {
        m_accent = accent;
        update();
    }
    // The 16-point top margin and 16-point text line match the rectangle in paintEvent, followed
    // by 6 points of space below.
    PollHeader(QColor accent, QWidget *parent) : QWidget(parent), m_accent(accent) { setFixedHeight(16 + 16 + 6); }
    void setName(const QString &name)
    {
        m_name = name;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF line(18, 16, width() - 36, 16);
        // The name stops 40 points short of the right edge so that a long poll name does not run
        // into the "W-L" label.
        drawCellText(p, line.adjusted(0, 0, -40, 0), Qt::AlignLeft | Qt::AlignVCenter, m_name.toUpper(),
                     Fonts::rounded(12, Weight::black, 1), m_accent);
        drawCellText(p, line, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("W-L"),
                     Fonts::rounded(9, Weight::black), withOpacity(DarkTheme::secondary(), 0.5));
    }

private:
    QColor m_accent;
    QString m_name;
};

} // namespace

class RankingRow::Line : public Tappable
{
public:
    explicit Line(RankingRow *row) : Tappable(row), m_row(row) { setFixedHeight(kLineHeight); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const TeamRanking &team = m_row->m_team;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A favourite's whole line is tinted with the accent at 10 %.
        if (m_row->m_isFav)
            p.fillRect(rect(), withOpacity(m_row->m_accent, 0.10));
        const QRectF line = QRectF(rect()).adjusted(18, 9, -18, -9);
        // The rank is right-aligned in a 28-point column, so 1 and 25 end at the same edge.
        drawCellText(p, QRectF(line.left(), line.top(), 28, line.height()), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(team.rank), Fonts::rounded(20, Weight::black), Qt::white);
        qreal x = line.left() + 28 + 10;
        const QRectF trend(x, line.top(), 14, line.height());
        switch (team.trend) {
        case RankTrend::up:
            Icons::draw(p, trend, QStringLiteral("arrowtriangle.up.fill"), DarkTheme::srgb(0.2, 0.8, 0.35), 9);
            break;
        case RankTrend::down:
            Icons::draw(p, trend, QStringLiteral("arrowtriangle.down.fill"), DarkTheme::srgb(0.95, 0.28, 0.28), 9);
            break;
        case RankTrend::same:
            Icons::draw(p, trend, QStringLiteral("minus"), withOpacity(DarkTheme::secondary(), 0.5), 8);
            break;
        case RankTrend::newEntry:
            break;
        }
        // A new entry draws no trend and gives up the trend's 14 + 10 points, so its logo starts
        // further left.
        if (team.trend != RankTrend::newEntry)
            x += 14 + 10;
        // The logo is a child widget placed during paint, centred on the line: with a 28-point
        // line and a 26-point logo it sits 1 point below the line's top.
        m_row->m_logo->move(int(x), int(line.top() + (line.height() - 26) / 2));
        x += 26 + 10;

        const QFont recordFont = Fonts::rounded(15, Weight::semibold);
        // A team without a record shows a dash, so the column is never blank.
        const QString record = team.record.isEmpty() ? QStringLiteral("\u2014") : team.record;
        // The record column is at least 46 points wide, so short records line up while longer ones
        // take the room they need.
        const qreal recordWidth = std::max<qreal>(46, textWidth(recordFont, record, true));
        drawCellText(p, QRectF(line.right() - recordWidth, line.top(), recordWidth, line.height()),
                     Qt::AlignRight | Qt::AlignVCenter, record, recordFont, white(0.9), true);
        const qreal starRoom = m_row->m_isFav ? 10 + 10 : 0;
        const QFont nameFont = Fonts::font(16, Weight::heavy);
        // The name gets what remains between the logo and the record, less 6 + 10 points of gaps
        // and 20 points for a favourite's star, and never less than 0.
        const qreal nameRoom = std::max<qreal>(0, line.right() - recordWidth - 6 - 10 - starRoom - x);
        // The name is sized to its own text width, so a favourite's star sits 10 points after a
        // short name rather than at a fixed column.
        const qreal nameWidth = std::min(nameRoom, textWidth(nameFont, team.name) + 1);
        drawCellText(p, QRectF(x, line.top(), nameWidth, line.height()), Qt::AlignLeft | Qt::AlignVCenter, team.name,
                     nameFont, Qt::white, false, 0.8);
        if (m_row->m_isFav) {
            Icons::draw(p, QRectF(x + nameWidth + 10, line.top(), 10, line.height()), QStringLiteral("star.fill"),
                        m_row->m_accent, 9);
        }
    }

private:
    RankingRow *m_row;
};

void RankingRow::setAccent(const QColor &accent)
{
    m_accent = accent;
    m_line->update();
}

RankingRow::RankingRow(TeamRanking team, QColor accent, bool isFav, Sport sport, QWidget *parent)
    : QWidget(parent)
    , m_team(std::move(team))
    , m_accent(accent)
    , m_isFav(isFav)
    , m_sport(sport)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_line = new Line(this);
    m_line->setOnTap([this] { tapped(); });
    layout->addWidget(m_line);
    // The logo belongs to the line, not to the layout, so only Line's paintEvent positions it;
    // being transparent to the mouse, it leaves taps to the line.
    m_logo = new CachedLogo(sizedLogoURL(m_team.logoURL, 26), m_team.abbr, 26, m_line);
    m_logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_logo->resize(26, 26);
    m_cardBox = new QWidget(this);
    auto *box = new QVBoxLayout(m_cardBox);
    box->setContentsMargins(14, 0, 14, 10);
    box->setSpacing(0);
    // The box for the opened card stays hidden until rebuildCard puts a card in it.
    m_cardBox->setVisible(false);
    layout->addWidget(m_cardBox);
}

void RankingRow::update(const TeamRanking &team, bool isFav, const RankedTeamGames &games, FocusGame onFocusGame,
                        FocusUpcoming onFocusUpcoming)
{
    // The logo is reloaded only when the URL changes, so a poll with the same logo starts no new
    // download.
    if (team.logoURL != m_team.logoURL)
        m_logo->setUrl(sizedLogoURL(team.logoURL, 26));
    m_team = team;
    m_isFav = isFav;
    m_games = games;
    m_onFocusGame = std::move(onFocusGame);
    m_onFocusUpcoming = std::move(onFocusUpcoming);
    m_line->setCursor(canOpen() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A row that can no longer open is closed, and rebuildCard below then drops its card.
    if (!canOpen())
        m_isOpen = false;
    rebuildCard();
    m_line->QWidget::update();
}

void RankingRow::tapped()
{
    if (!canOpen())
        return;
    m_isOpen = !m_isOpen;
    rebuildCard();
}

void RankingRow::rebuildCard()
{
    // The key names what the card should show: empty when closed, otherwise the played game's id,
    // which is preferred, or else the fixture's id.
    const QString key = !m_isOpen ? QString()
                        : m_games.played ? QStringLiteral("played:") + m_games.played->id
                                         : QStringLiteral("fixture:") + m_games.fixture->id;
    // A card is replaced only when its key changes. A game that stays live or goes final under the
    // same id keeps its ScoreCard, and setGame below brings it up to date.
    if (key != m_cardKey) {
        delete m_card;
        m_card = nullptr;
        m_cardKey = key;
        const Sport sport = m_sport;
        if (m_isOpen && m_games.played) {
            m_card = new ScoreCard(*m_games.played, sport, m_accent, std::nullopt, false, {}, m_cardBox);
        } else if (m_isOpen && m_games.fixture) {
            m_card = new UpcomingCard(*m_games.fixture, m_accent, sport, false, false, {}, StartersStore::shared(),
                                      m_cardBox);
        }
        // The card joins the box's layout, which the constructor set up.
        if (m_card)
            m_cardBox->layout()->addWidget(m_card);
    }
    // The card follows each poll and always focuses the game it shows.
    const Sport sport = m_sport;
    // Game and tap handler are set on every call, so an unchanged card still shows the latest poll
    // and taps focus the copy of the game taken here.
    if (auto *score = qobject_cast<ScoreCard *>(m_card); score && m_games.played) {
        const Game game = *m_games.played;
        score->setGame(game);
        score->setOnTap([this, game, sport] {
            // The focus callback is checked at tap time because the row's callbacks can be empty.
            if (m_onFocusGame)
                m_onFocusGame(game, sport);
        });
    } else if (auto *next = qobject_cast<UpcomingCard *>(m_card); next && m_games.fixture) {
        const UpcomingGame game = *m_games.fixture;
        next->setGame(game);
        next->setOnTap([this, game, sport] {
            if (m_onFocusUpcoming)
                m_onFocusUpcoming(game, sport);
        });
    }
    // The box is shown only while it holds a card, so a closed row takes just the line's height.
    m_cardBox->setVisible(m_card != nullptr);
}

RankingsView::RankingsView(RankingsModel *model, Sport sport, QColor accent, ScoresModel *league,
                           FocusGame onFocusGame, FocusUpcoming onFocusUpcoming, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_sport(sport)
    , m_accent(accent)
    , m_league(league)
    , m_onFocusGame(std::move(onFocusGame))
    , m_onFocusUpcoming(std::move(onFocusUpcoming))
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    if (m_model) {
        connect(m_model, &RankingsModel::teamsChanged, this, &RankingsView::refresh);
        connect(m_model, &RankingsModel::pollNameChanged, this, &RankingsView::refresh);
        connect(m_model, &RankingsModel::isLoadingChanged, this, &RankingsView::refresh);
        connect(m_model, &RankingsModel::failedChanged, this, &RankingsView::refresh);
        connect(m_model, &RankingsModel::failureChanged, this, &RankingsView::refresh);
        // Favourite changes pass through refresh, which recomputes each row's star and tint.
        connect(&FavoritesChanges::instance(), &FavoritesChanges::changed, this, &RankingsView::refresh);
        // Like the scores boards, a failed load is tried again until the
        // backend answers; a poll that came back empty is not.
        const QPointer<RankingsModel> rankings = m_model;
        // The lambdas hold a QPointer, so a deleted model yields false and no reload. The first is
        // true only for an empty list with a failure, the second while a load runs, and the third
        // reloads.
        m_retry = new RetryWhileShown(
            this, [rankings] { return rankings && rankings->teams().isEmpty() && rankings->failure(); },
            [rankings] { return rankings && rankings->isLoading(); },
            [rankings] {
                if (rankings)
                    rankings->load(false);
            });
    }
    if (m_league) {
        connect(m_league, &ScoresModel::gamesChanged, this, &RankingsView::refresh);
        connect(m_league, &ScoresModel::upcomingGamesChanged, this, &RankingsView::refresh);
        connect(m_league, &ScoresModel::boardFinalsChanged, this, &RankingsView::refresh);
    }
    refresh();
}

// Teams take precedence: a reload that still holds last poll's teams shows the list. No teams, no
// failure and no load in progress also gives an empty list rather than a message.
RankingsView::Face RankingsView::faceFor(bool isLoading, bool failed, bool hasTeams)
{
    if (hasTeams)
        return Face::list;
    if (failed)
        return Face::unavailable;
    return isLoading ? Face::loading : Face::list;
}

void RankingsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // m_onScreen lets each showing start one fetch of the finals; hideEvent clears it, so the next
    // show fetches again.
    if (!m_onScreen) {
        m_onScreen = true;
        loadFinalSlate();
    }
}

void RankingsView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_onScreen = false;
}

QCoro::Task<> RankingsView::loadFinalSlate()
{
    // The view may be destroyed or hidden while the fetch is awaited, so everything after it goes
    // through the guarded pointer.
    QPointer<RankingsView> self(this);
    const std::optional<QList<FinalEntry>> finals = co_await loadFinals(std::nullopt);
    // A fetch that fails, or that completes after the view was hidden, leaves the earlier slate in
    // place.
    if (!self || !self->m_onScreen || !finals)
        co_return;
    QList<Game> games;
    for (const FinalEntry &entry : *finals) {
        // Only finals of this view's sport are kept.
        if (entry.sport == self->m_sport)
            games.append(entry.game);
    }
    self->setFinalSlate(std::move(games));
}

void RankingsView::setFinalSlate(QList<Game> finals)
{
    m_finalSlate = std::move(finals);
    refresh();
}

void RankingsView::refresh()
{
    const QList<TeamRanking> teams = m_model ? m_model->teams() : QList<TeamRanking>{};
    const Face face = faceFor(m_model && m_model->isLoading(), m_model && m_model->failed(), !teams.isEmpty());
    // The retry state is re-evaluated each time the model's loading or failure changes.
    if (m_retry)
        m_retry->update();
    // The season's note is for an answer that holds no poll.
    const QStringList unavailableLines = boardMessageLines(
        m_model ? m_model->failure() : std::nullopt, QStringLiteral("the rankings"),
        {QStringLiteral("Rankings unavailable"), QStringLiteral("Polls post weekly during the season")});
    // The face is rebuilt only when there is none yet, when its kind changes, or when the
    // unavailable message changes. Otherwise the list face and its rows persist, so open rows stay
    // open across polls.
    if (!m_current || face != m_face || (face == Face::unavailable && unavailableLines != m_unavailableLines)) {
        m_face = face;
        // The header and rows belonged to the face being replaced, so the references to them are
        // dropped before the new face is built.
        m_header = nullptr;
        m_rows.clear();
        m_unavailableLines.clear();
        switch (face) {
        case Face::loading:
            replaceFace(m_layout, m_current, makeLoadingFace(1.2, QString(), 0, this));
            break;
        case Face::unavailable:
            m_unavailableLines = unavailableLines;
            replaceFace(m_layout, m_current, makeBoardMessageFace(QStringLiteral("trophy"), unavailableLines, this));
            break;
        case Face::list: {
            ScrollColumn column = makeScrollColumn(this);
            column.layout->setContentsMargins(0, 0, 0, 16);
            m_header = new PollHeader(m_accent, column.content);
            column.layout->addWidget(m_header);
            // The rows' column comes after the header, and the stretch after it keeps a short list
            // at the top.
            m_rows.addColumnTo(column.layout);
            column.layout->addStretch(1);
            replaceFace(m_layout, m_current, column.area);
            break;
        }
        }
    }
    if (m_face != Face::list)
        return;

    // In the list face m_header is always the PollHeader made above, so this cast holds.
    static_cast<PollHeader *>(m_header)->setName(m_model ? m_model->pollName() : QString());
    const QList<Game> live = m_league ? m_league->games() : QList<Game>{};
    // A game that has just left the live list is among the league's finals
    // of the same answer, before the finals read on show hold it.
    const QList<Game> finals = m_league ? m_league->boardFinals() + m_finalSlate : m_finalSlate;
    const QList<UpcomingGame> slate = m_league ? m_league->upcomingGames() : QList<UpcomingGame>{};
    const QStringList favoriteList = favoriteTeamIDs(m_sport);
    const QSet<QString> favorites(favoriteList.begin(), favoriteList.end());

    QStringList ids;
    for (const TeamRanking &team : teams)
        ids.append(team.id);
    // ids follows the ranking order, and place uses the same index i into teams. A team id listed
    // twice keeps only its first row.
    m_rows.update(
        ids,
        [&](RankingRow *row, qsizetype i) {
            const TeamRanking &team = teams[i];
            const bool isFav = favorites.contains(team.id);
            // A team newly in the poll gets its row here, parented to the rows' column.
            if (!row)
                row = new RankingRow(team, m_accent, isFav, m_sport, m_rows.container());
            row->update(team, isFav, rankedTeamGames(team.id, live, finals, slate), m_onFocusGame,
                        m_onFocusUpcoming);
            return row;
        },
        [&](qsizetype) -> QWidget * { return new Rule(white(0.05), 18, 1, m_rows.container()); });
}

} // namespace orvanta
