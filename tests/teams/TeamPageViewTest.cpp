#include "AccentSettings.h"
#include "BackendTest.h"
#include "ScoreCard.h"
#include "TeamPageModel.h"
#include "TeamPageView.h"
#include "ToggleAnimation.h"

#include <QImage>
#include <QSignalSpy>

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

    // No answer, or the backend's error page, is no scoreboard.
    for (const Response &fault : {Response::drop(), Response::withStatus(503, "<html>Down</html>", "text/html"),
                                  Response::withStatus(200, "<html>Gateway</html>", "text/html")}) {
        backend().respond(kScoreboard, fault);
        lookUp(view);
        EXPECT_TRUE(view.liveGame().has_value()) << fault.status;
    }

    backend().respond(kScoreboard, Response::json(R"({"events":[]})"));
    lookUp(view);
    EXPECT_FALSE(view.liveGame().has_value());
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
