#include "AccentSettings.h"
#include "BackendTest.h"
#include "ClientRequests.h"
#include "Json.h"
#include "MarkupBait.h"
#include "ScoreCard.h"
#include "SmallScreen.h"
#include "TeamPageModel.h"
#include "TeamPageView.h"
#include "ToggleAnimation.h"

#include <QDialog>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

using Response = FixtureBackend::Response;

const QString kScoreboard = QStringLiteral("/api/up/apis/site/v2/sports/football/nfl/scoreboard");

class TeamPageViewTest : public BackendTest
{
protected:
    static TeamTarget team(const char *id, const char *abbr)
    {
        return TeamTarget::make(Sport::nfl, QString::fromUtf8(id), QString::fromUtf8(abbr), {}, {});
    }

    static void lookUp(TeamPageView &view)
    {
        QSignalSpy looked(&view, &TeamPageView::liveGameLooked);
        view.loadLiveGame();
        ASSERT_TRUE(waitUntil([&] { return !looked.isEmpty(); }));
    }
};

} // namespace

TEST_F(TeamPageViewTest, TheLiveGameIsTheFirstInProgressWithTheTeam)
{
    const struct
    {
        const char *id;
        const char *abbr;
        std::optional<QString> game;
    } cases[] = {
        {"2", "BUF", "401772601"},   // in progress
        {"34", "HOU", "401772605"},  // delayed counts as in progress
        {"3", "CHI", std::nullopt},  // final, and a game still to play
    };
    for (const auto &c : cases) {
        TeamPageView view(team(c.id, c.abbr));
        lookUp(view);
        EXPECT_EQ(view.liveGame() ? std::optional<QString>(view.liveGame()->id) : std::nullopt, c.game) << c.abbr;
    }
    // The lookup ignores local caches.
    const auto requests = backend().requestsFor(kScoreboard);
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(requests.last().header("Cache-Control"), QByteArray("no-cache"));
}

TEST_F(TeamPageViewTest, AFailedLookupKeepsTheGameAndAnEmptyOneClearsIt)
{
    TeamPageView view(team("2", "BUF"));
    lookUp(view);
    ASSERT_TRUE(view.liveGame().has_value());

    // No answer, the backend's error page, or an object without the
    // scoreboard's events, is no scoreboard.
    for (const Response &fault : {Response::drop(), Response::withStatus(503, "<html>Down</html>", "text/html"),
                                  Response::withStatus(200, "<html>Gateway</html>", "text/html"),
                                  Response::json("{}")}) {
        backend().respond(kScoreboard, fault);
        lookUp(view);
        EXPECT_TRUE(view.liveGame().has_value()) << fault.status;
    }

    backend().respond(kScoreboard, Response::json(R"({"events":[]})"));
    lookUp(view);
    EXPECT_FALSE(view.liveGame().has_value());
}

namespace {

// The JSON objects parsed while a test watches: their sizes, and whether
// each was parsed on the main thread.
struct Parse
{
    qsizetype bytes;
    bool onMainThread;
};
QMutex parsesLock;
QList<Parse> parses;

void recordParse(qsizetype bytes)
{
    const QMutexLocker lock(&parsesLock);
    parses.append({bytes, QThread::currentThread() == QCoreApplication::instance()->thread()});
}

} // namespace

// Scoreboards reach megabytes and the page looks its game up every 15
// seconds: each lookup reads the scoreboard once, and not on the main thread,
// whether the team plays now or not, and on a day without games in progress.
TEST_F(TeamPageViewTest, ALookupParsesTheScoreboardOnceOffTheMainThread)
{
    const std::optional<QByteArray> board = backend().servedDocument(kScoreboard);
    ASSERT_TRUE(board.has_value());
    const QByteArray quiet = R"({"events":[],"leagues":[{"abbreviation":"NFL"}]})";
    const struct
    {
        const char *id;
        const char *abbr;
        QByteArray body;
        bool plays;
    } cases[] = {{"2", "BUF", *board, true}, {"3", "CHI", *board, false}, {"2", "BUF", quiet, false}};
    json::setParseWatchForTesting(&recordParse);
    const auto unwatch = qScopeGuard([] { json::setParseWatchForTesting(nullptr); });
    for (const auto &c : cases) {
        backend().respond(kScoreboard, Response::json(c.body));
        TeamPageView view(team(c.id, c.abbr));
        {
            const QMutexLocker lock(&parsesLock);
            parses.clear();
        }
        lookUp(view);
        EXPECT_EQ(view.liveGame().has_value(), c.plays) << c.abbr;
        const QMutexLocker lock(&parsesLock);
        QList<Parse> ofBoard;
        std::copy_if(parses.cbegin(), parses.cend(), std::back_inserter(ofBoard),
                     [&](const Parse &p) { return p.bytes == c.body.size(); });
        ASSERT_EQ(ofBoard.size(), 1) << c.abbr << " " << c.body.size();
        EXPECT_FALSE(ofBoard.first().onMainThread) << c.abbr;
    }
}

TEST_F(TeamPageViewTest, ATeamWithoutADocumentShowsItsMessage)
{
    backend().respond(QStringLiteral("/v1/team/nfl/2"), Response::withStatus(404, R"({"error":"not found"})"));
    TeamPageView view(team("2", "BUF"));
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.liveGame().has_value() && !view.model().isLoading(); }));
    // Without a team document the message stands in for the page.
    EXPECT_EQ(view.stateText(), u"No page for this team");
}

// The season comes from the team's document: it is never rendered as
// markup.
TEST_F(TeamPageViewTest, MarkupInTheSeasonIsShownAsWritten)
{
    const MarkupBait bait;
    const QString season = bait.text(QStringLiteral("2026"));
    const std::optional<QByteArray> served = backend().servedDocument(QStringLiteral("/v1/team/nfl/3"));
    ASSERT_TRUE(served.has_value());
    QJsonObject document = QJsonDocument::fromJson(*served).object();
    document[QStringLiteral("season")] = season;
    backend().respond(QStringLiteral("/v1/team/nfl/3"), Response::json(QJsonDocument(document).toJson()));

    TeamPageView view(team("3", "CHI"));
    view.resize(1400, 900);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.stateText() == u"page"; }));
    const QString shown = season + QStringLiteral(" SEASON");
    EXPECT_TRUE(shownAsWritten(bait, view, labelHolding(view, shown), shown));
}

TEST_F(TeamPageViewTest, ALoadedPageShowsItsSectionsAndListsToggle)
{
    TeamPageView view(team("3", "CHI"));
    view.resize(860, 720);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.stateText() == u"page"; }));
    auto toggles = view.findChildren<TeamListToggle *>();
    ASSERT_FALSE(toggles.isEmpty());
    const int rowsBefore = int(view.findChildren<TeamGameRow *>().size());
    toggles.first()->click();
    ASSERT_TRUE(waitUntil([&] { return view.recentOpen(); }));
    QCoreApplication::processEvents();
    EXPECT_GT(view.findChildren<TeamGameRow *>().size(), rowsBefore);
}

TEST_F(TeamPageViewTest, TodaysLiveCardIsAsWideAsABoardCardUpTo300Points)
{
    // Boston plays New York now (the NBA scoreboard fixture).
    for (const int pageWidth : {860, 560, 320}) {
        TeamPageView view(TeamTarget::make(Sport::nba, "2", "BOS", {}, {}));
        view.resize(pageWidth, 720);
        view.show();
        ASSERT_TRUE(waitUntil([&] { return view.stateText() == u"page" && view.liveGame().has_value(); }));
        ASSERT_TRUE(waitUntil([&] { return view.findChild<ScoreCard *>() != nullptr; }));
        QCoreApplication::processEvents();
        const ScoreCard *card = view.findChild<ScoreCard *>();
        EXPECT_EQ(card->width(), std::min(300, card->parentWidget()->width() - 40)) << pageWidth;
        EXPECT_EQ(card->mapTo(card->parentWidget(), QPoint(0, 0)).x(), 20) << "at the leading edge";
    }
}

namespace {

// Pixels of the name line whose colour is far from grey: the lettering's
// red and cyan fringes.
int colouredPixels(TeamHeader *header)
{
    QImage image(header->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    header->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QRect band = header->nameRect().toAlignedRect().intersected(image.rect());
    int count = 0;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60;
        }
    }
    return count;
}

} // namespace

TEST_F(TeamPageViewTest, TheTeamNameTakesTheTieDyeLetteringUnderThatTheme)
{
    const QString previous = AccentSettings::instance().accentRaw();
    TeamPageView view(TeamTarget::make(Sport::nba, "2", "BOS", {}, {}));
    view.resize(860, 720);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.stateText() == u"page"; }));
    auto *header = view.findChild<TeamHeader *>();
    ASSERT_TRUE(header);
    const struct
    {
        const char *accent;
        bool lettered;
    } cases[] = {{"blue", false}, {"tieDye", true}, {"lime", false}};
    for (const auto &c : cases) {
        AccentSettings::instance().setAccentRaw(QString::fromUtf8(c.accent));
        EXPECT_EQ(colouredPixels(header) > 50, c.lettered) << c.accent;
    }
    AccentSettings::instance().setAccentRaw(previous);
}

TEST_F(TeamPageViewTest, RosterGroupsOpenAndTheirRowsOpenPages)
{
    TeamPageView view(team("3", "CHI"));
    view.resize(860, 720);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.stateText() == u"page"; }));
    EXPECT_TRUE(view.findChildren<TeamRosterRow *>().isEmpty());
    const auto header = [&](const QString &label) -> TeamRosterHeader * {
        for (auto *h : view.findChildren<TeamRosterHeader *>())
            if (h->label() == label)
                return h;
        return nullptr;
    };
    ASSERT_TRUE(header(QStringLiteral("Coaches")));
    header(QStringLiteral("Coaches"))->click();
    ASSERT_TRUE(waitUntil([&] { return view.findChildren<TeamRosterRow *>().size() == 3; }));

    QSignalSpy coaches(&view, &TeamPageView::coachOpened);
    QSignalSpy players(&view, &TeamPageView::playerOpened);
    view.findChildren<TeamRosterRow *>().first()->click();
    ASSERT_EQ(coaches.size(), 1);
    EXPECT_TRUE(players.isEmpty());
    const auto coach = coaches.first().first().value<CoachTarget>();
    EXPECT_EQ(coach.league, u"nfl");
    EXPECT_EQ(coach.key, u"dennis-albright");

    header(QStringLiteral("QB"))->click();
    ASSERT_TRUE(waitUntil([&] { return view.findChildren<TeamRosterRow *>().size() == 5; }));
    view.findChildren<TeamRosterRow *>().first()->click();
    ASSERT_EQ(players.size(), 1);
    EXPECT_EQ(players.first().first().value<PlayerTarget>(), PlayerTarget::make(Sport::nfl, "4421", "Marcus Delacroix"));

    // A second click closes the block again.
    header(QStringLiteral("Coaches"))->click();
    ASSERT_TRUE(waitUntil([&] { return view.findChildren<TeamRosterRow *>().size() == 2; }));
    EXPECT_EQ(view.openGroups(), QSet<QString>{QStringLiteral("QB")});
}

TEST_F(TeamPageViewTest, ListsAndGroupsEaseOpenOnScreenAndSettleAtOnceOffScreen)
{
    TeamPageView view(team("3", "CHI"));
    view.resize(860, 720);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.stateText() == u"page"; }));
    const auto partOf = [](QWidget *row) { return qobject_cast<ExpandingPart *>(row->parentWidget()->parentWidget()); };

    // The last games: the flag flips at once, the list grows to its rows.
    view.findChildren<TeamListToggle *>().first()->click();
    EXPECT_TRUE(view.recentOpen());
    const auto rows = view.findChildren<TeamGameRow *>();
    ASSERT_FALSE(rows.isEmpty());
    ExpandingPart *recent = partOf(rows.last());
    ASSERT_NE(recent, nullptr);
    EXPECT_TRUE(recent->openness().isRunning());
    EXPECT_LT(recent->height(), recent->openHeight(recent->width()));
    // The last frame's height reaches the part through the next layout pass.
    ASSERT_TRUE(waitUntil([&] {
        return !recent->openness().isRunning() && recent->height() == recent->openHeight(recent->width());
    }));
    EXPECT_GT(recent->height(), 0);

    // A roster group caught closing when the page goes away settles closed.
    TeamRosterHeader *qb = nullptr;
    for (auto *header : view.findChildren<TeamRosterHeader *>())
        if (header->label() == u"QB")
            qb = header;
    ASSERT_NE(qb, nullptr);
    qb->click();
    ExpandingPart *group = partOf(view.findChildren<TeamRosterRow *>().first());
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !group->openness().isRunning(); }));
    qb->click();
    EXPECT_TRUE(group->openness().isRunning());
    view.hide();
    EXPECT_FALSE(group->openness().isRunning());
    EXPECT_TRUE(group->isHidden());
    EXPECT_TRUE(view.findChildren<TeamRosterRow *>().isEmpty());

    // Off screen a list opens without moving.
    view.setPriorOpen(true);
    ExpandingPart *prior = partOf(view.findChildren<TeamGameRow *>().last());
    ASSERT_NE(prior, nullptr);
    EXPECT_NE(prior, recent);
    EXPECT_FALSE(prior->openness().isRunning());
    EXPECT_EQ(prior->openness().progress(), 1.0);
}

namespace {

// Buffalo's game at New England as the scoreboard and Buffalo's document
// tell it: in progress with `detail`, or over (`detail` empty).
struct GameMoment
{
    int buf;
    int ne;
    const char *detail;
};

QByteArray scoreboardAt(FixtureBackend &backend, const GameMoment &moment)
{
    QJsonObject board = QJsonDocument::fromJson(*backend.servedDocument(kScoreboard)).object();
    QJsonArray events = board.value(u"events").toArray();
    for (qsizetype i = 0; i < events.size(); ++i) {
        QJsonObject event = events.at(i).toObject();
        if (event.value(u"id").toString() != u"401772601")
            continue;
        QJsonObject competition = event.value(u"competitions").toArray().first().toObject();
        QJsonArray competitors = competition.value(u"competitors").toArray();
        for (qsizetype j = 0; j < competitors.size(); ++j) {
            QJsonObject side = competitors.at(j).toObject();
            side.insert(u"score", QString::number(side.value(u"id").toString() == u"2" ? moment.buf : moment.ne));
            competitors.replace(j, side);
        }
        competition.insert(u"competitors", competitors);
        const bool over = *moment.detail == '\0';
        QJsonObject status = competition.value(u"status").toObject();
        QJsonObject type = status.value(u"type").toObject();
        type.insert(u"state", over ? "post" : "in");
        type.insert(u"completed", over);
        type.insert(u"name", over ? "STATUS_FINAL" : "STATUS_IN_PROGRESS");
        type.insert(u"shortDetail", over ? QStringLiteral("Final") : QString::fromUtf8(moment.detail));
        type.insert(u"detail", over ? QStringLiteral("Final") : QString::fromUtf8(moment.detail));
        status.insert(u"type", type);
        competition.insert(u"status", status);
        event.insert(u"status", status);
        event.insert(u"competitions", QJsonArray{competition});
        events.replace(i, event);
    }
    board.insert(u"events", events);
    return QJsonDocument(board).toJson(QJsonDocument::Compact);
}

QByteArray teamDocumentAt(FixtureBackend &backend, const GameMoment &moment)
{
    QJsonObject page = QJsonDocument::fromJson(*backend.servedDocument(QStringLiteral("/v1/team/nfl/2"))).object();
    QJsonObject game = page.value(u"live").toArray().first().toObject();
    for (const char *key : {"away", "home"}) {
        QJsonObject side = game.value(QLatin1String(key)).toObject();
        side.insert(u"score", QString::number(side.value(u"id").toString() == u"2" ? moment.buf : moment.ne));
        game.insert(QLatin1String(key), side);
    }
    if (*moment.detail != '\0') {
        game.insert(u"detail", QString::fromUtf8(moment.detail));
        page.insert(u"live", QJsonArray{game});
    } else {
        // Over: the game heads the team's results.
        game.insert(u"state", "post");
        game.insert(u"detail", "Final");
        game.insert(u"completed", true);
        page.insert(u"live", QJsonArray());
        QJsonArray recent = page.value(u"recent").toArray();
        recent.prepend(game);
        page.insert(u"recent", recent);
    }
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

} // namespace

// An open page follows today's game as it moves, keeping its card, and
// shows it among the results once it is over.
TEST_F(TeamPageViewTest, TheLiveCardFollowsTheGameToItsResult)
{
    const auto playTo = [this](const GameMoment &moment) {
        backend().respond(QStringLiteral("/v1/team/nfl/2"), Response::json(teamDocumentAt(backend(), moment)));
        backend().respond(kScoreboard, Response::json(scoreboardAt(backend(), moment)));
    };
    playTo({17, 20, "2:16 - 3rd"});
    TeamPageView view(team("2", "BUF"));
    view.setRefreshInterval(std::chrono::milliseconds(50));
    view.resize(860, 720);
    view.show();
    const auto card = [&view] { return view.findChild<ScoreCard *>(); };
    const auto cardShows = [&](const char *away, const char *home) {
        return card() && card()->game().awayScore == QLatin1String(away) && card()->game().homeScore == QLatin1String(home);
    };
    ASSERT_TRUE(waitUntil([&] { return view.stateText() == u"page" && cardShows("17", "20"); }));
    const QPointer<ScoreCard> first = card();

    playTo({20, 27, "9:40 - 4th"});
    ASSERT_TRUE(waitUntil([&] { return cardShows("20", "27"); }));
    EXPECT_EQ(card()->game().detail, u"9:40 - 4th");
    EXPECT_EQ(card(), first.data()) << "the same card takes the new score";

    playTo({23, 33, ""});
    ASSERT_TRUE(waitUntil([&] {
        const QList<TeamGameRow *> rows = view.findChildren<TeamGameRow *>();
        return !card() && !rows.isEmpty() && rows.first()->content().rightText == u"23-33";
    }));
    EXPECT_FALSE(view.liveGame().has_value());
    const teampage::GameRowContent result = view.findChildren<TeamGameRow *>().first()->content();
    EXPECT_EQ(result.result, teampage::GameRowContent::Result::loss);
    EXPECT_TRUE(result.final);
    for (const TeamSectionTitle *title : view.findChildren<TeamSectionTitle *>())
        EXPECT_NE(title->title(), u"LIVE");
}

// The card is as fresh as the last lookup that answered: while the
// scoreboard fails it stays grey and the page says how old it is, though
// the team's document still refreshes; a lookup that answers brings it back.
TEST_F(TeamPageViewTest, ALiveCardWhoseLookupFailsStaysGreyWithItsAgeUntilALookupAnswers)
{
    const struct
    {
        Response fault;
        const char *named;
    } faults[] = {
        {Response::drop(), "Offline"},
        {Response::withStatus(503, "<html>Down</html>", "text/html"), "Server error (HTTP 503)"},
    };
    for (const auto &[fault, named] : faults) {
        SCOPED_TRACE(named);
        backend().clearOverrides();
        TeamPageView view(team("2", "BUF"));
        view.setRefreshInterval(std::chrono::milliseconds(50));
        view.resize(860, 720);
        view.show();
        const auto card = [&view] { return view.findChild<ScoreCard *>(); };
        ASSERT_TRUE(waitUntil([&] { return view.stateText() == u"page" && card() != nullptr; }));
        ASSERT_FALSE(card()->isOffline());

        backend().respond(kScoreboard, fault);
        ASSERT_TRUE(waitUntil([&] { return card() && card()->isOffline(); }));
        EXPECT_TRUE(view.offlineNote().startsWith(QString::fromUtf8(named) + QStringLiteral(" \u00B7 updated ")))
            << view.offlineNote().toStdString();
        // Two more refreshes of the document do not make the card live again:
        // a refresh asks for the document only once the one before it, and
        // its lookup, are over.
        const ClientRequests refreshes;
        ASSERT_TRUE(waitUntil([&] { return refreshes.made(QStringLiteral("/v1/team/nfl/2")) >= 3; }));
        EXPECT_FALSE(view.model().isOffline());
        ASSERT_NE(card(), nullptr);
        EXPECT_TRUE(card()->isOffline());
        EXPECT_FALSE(view.offlineNote().isEmpty());

        backend().clearOverrides();
        ASSERT_TRUE(waitUntil([&] { return card() && !card()->isOffline(); }));
        EXPECT_TRUE(view.offlineNote().isEmpty());
    }
}

// On a small screen the page, with the frame the window manager adds, lies
// inside the screen, and what does not fit scrolls: its last line can be
// reached.
TEST_F(TeamPageViewTest, OnASmallScreenThePageAndItsFrameFitAndItScrollsToItsLastLine)
{
    QDialog sheet;
    auto *layout = new QVBoxLayout(&sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *view = new TeamPageView(team("3", "CHI"), &sheet);
    layout->addWidget(view);
    opensInsideTheSmallScreen(sheet, view->screenFit(), [&] { return view->stateText() == u"page"; }, 860);

    auto *scroll = view->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(waitUntil([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
    // The owner's note, under the venue.
    const QWidget *last = lowestPiece(scroll->widget());
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(shownAtTheEnd(scroll, last)) << "the last line within the scrolled view";
}

// A refresh that falls due while a request of the page is still arriving
// (its first load, the live game's lookup) waits for it: on a slow link two
// copies of one document share it and neither arrives in time. Once the
// answer is in, the refresh owed runs.
TEST_F(TeamPageViewTest, ARefreshDueWhileARequestOfThePageIsInFlightWaitsForIt)
{
    const QString document = QStringLiteral("/v1/team/nfl/2");
    const struct
    {
        const char *name;
        QString held;
        QString query;
    } cases[] = {
        {"the document's first load", document, QStringLiteral("upcoming=30")},
        {"the live game's lookup", kScoreboard, {}},
    };
    constexpr std::chrono::milliseconds interval(20);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QByteArray> body = backend().servedDocument(c.held, c.query);
        ASSERT_TRUE(body.has_value());
        backend().respond(c.held, Response::json(*body).heldBack(), 1);
        const ClientRequests requests;
        TeamPageView view(team("2", "BUF"));
        view.setRefreshInterval(interval);
        view.resize(860, 720);
        view.show();
        ASSERT_TRUE(waitUntil([&] { return backend().heldCount() == 1; }));
        // Refreshes due by now would have asked again.
        EXPECT_TRUE(lookWhenDue(10 * interval, [&] {
            return requests.madeUnder(document) == 1 && requests.madeUnder(kScoreboard) == 1;
        }));

        ASSERT_EQ(backend().releaseHeld(), 1);
        ASSERT_TRUE(waitUntil([&] { return requests.madeUnder(document) >= 2 && requests.madeUnder(kScoreboard) >= 2; }));
        EXPECT_EQ(view.stateText(), u"page");
        EXPECT_TRUE(view.liveGame().has_value());
        // Nothing of this page's is left to reach the next case's hold.
        view.hide();
        ASSERT_TRUE(waitUntil([&] { return !view.model().isBusy(); }));
    }
}
