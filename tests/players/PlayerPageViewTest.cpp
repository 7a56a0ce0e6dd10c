/*
 * Widget tests for the player page against the fixture backend. They cover the offline note during
 * outages, refreshing only while live statistics exist and never overlapping, the messages of a
 * failed first load, the header's team button and follow star, escaping of the team name in its
 * tooltip, the star appearing only on nfl pages, and fitting a small screen. The fixture points
 * AppGroupStore at a temporary directory, so the star's writes to the tracked-players store land
 * there. Most tests wait for the state text "page" before they inspect anything, because loading
 * happens in the background.
 */
#include "AppGroupStore.h"
#include "BackendTest.h"
#include "ClientRequests.h"
#include "FavoritesStore.h"
#include "MarkupBait.h"
#include "PageParts.h"
#include "Outages.h"
#include "PlayerPageModel.h"
#include "PlayerPageView.h"
#include "QuarterbackLiveGame.h"
#include "SmallScreen.h"
#include "StatusSlot.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>

using namespace orvanta;
using namespace std::chrono_literals;
using Response = FixtureBackend::Response;

namespace {

const QString kPath = QStringLiteral("/v1/player/nfl/4421");

class PlayerPageViewTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // The widgets folder must exist before any test saves tracked players into it.
        AppGroupStore::setRootForTesting(m_dir.path());
        ASSERT_TRUE(QDir().mkpath(AppGroupStore::widgets().folder()));
    }
    void TearDown() override
    {
        // The store's root is cleared before the base teardown, so no later test writes into this
        // removed temporary directory.
        AppGroupStore::setRootForTesting(QString());
        BackendTest::TearDown();
    }

    // The quarterback's document with its live entry changed by `edit`.
    QByteArray document(const std::function<void(QJsonObject &live, QJsonObject &page)> &edit)
    {
        // The document is the quarterback fixture with its placeholders resolved. `edit` may
        // change both the live entry and the page.
        QJsonObject page = QJsonDocument::fromJson(backend().resolvePlaceholders(readFixture("v1/player/nfl/4421.json")))
                               .object();
        QJsonObject live = quarterbackLiveGame();
        edit(live, page);
        // A live entry emptied by `edit` is left out completely, so the page then has no "live"
        // key.
        if (!live.isEmpty())
            page.insert("live", live);
        return QJsonDocument(page).toJson(QJsonDocument::Compact);
    }

    static PlayerTarget quarterback() { return PlayerTarget::make(Sport::nfl, "4421", "Marcus Delacroix"); }

    QTemporaryDir m_dir;
};

// A live line that cannot be refreshed stays, and the page says how old it
// is and what failed, in the words every face uses for the same answer; the
// note goes once the backend answers again.
TEST_F(PlayerPageViewTest, ALiveLineThatCannotBeRefreshedSaysHowOldItIsAndWhatFailed)
{
    backend().respond(kPath, Response::json(document([](QJsonObject &, QJsonObject &) {})));
    PlayerPageView view(quarterback());
    // A short interval makes each outage show up in the note soon after it begins.
    view.setRefreshInterval(100ms);
    view.resize(900, 700);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.stateText() == u"page"; }));
    EXPECT_TRUE(view.offlineNote().isEmpty());
    // For each outage kind, the note must appear, name the outage and end with the same age suffix
    // that offlineText builds for the model's last update. Meanwhile the loaded page stays on
    // screen. Ending the outage must clear the note before the next kind is tried.
    for (const Outage &outage : outages()) {
        SCOPED_TRACE(outage.name);
        outage.begin(backend());
        ASSERT_TRUE(waitUntil([&] { return !view.offlineNote().isEmpty(); }));
        const QDateTime updated = view.model().updatedAt();
        // " · updated 7:42 PM", after the outage's name.
        const QString age = offlineText(updated).mid(QStringLiteral("Offline").size());
        EXPECT_EQ(view.offlineNote(), QString::fromUtf8(outage.named) + age);
        EXPECT_EQ(view.stateText(), u"page");
        endOutage(backend());
        ASSERT_TRUE(waitUntil([&] { return view.offlineNote().isEmpty(); }));
    }
}

TEST_F(PlayerPageViewTest, RefreshesOnlyWhileTheLiveEntryHasGroups)
{
    struct Case
    {
        const char *what;
        std::function<void(QJsonObject &, QJsonObject &)> edit;
        bool refreshes;
    };
    // Refreshing follows the groups alone: a game marked "POST" that still has groups keeps
    // refreshing. Empty groups, or no live entry, stop it.
    const Case cases[] = {
        {"live game with statistics", [](QJsonObject &, QJsonObject &) {}, true},
        {"over, written in capitals, groups kept", [](QJsonObject &live, QJsonObject &) { live.insert("state", "POST"); },
         true},
        {"groups empty", [](QJsonObject &live, QJsonObject &) { live.insert("groups", QJsonArray()); }, false},
        {"no live entry",
         [](QJsonObject &live, QJsonObject &page) {
             live = {};
             page.remove("live");
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        backend().respond(kPath, Response::json(document(c.edit)));
        // Counts the requests made for, and answered on, each path during this case.
        const ClientRequests client;
        PlayerPageView view(quarterback());
        view.setRefreshInterval(std::chrono::milliseconds(60));
        QElapsedTimer shown;
        shown.start();
        view.show();
        ASSERT_TRUE(waitUntil([&] { return view.stateText() == u"page"; }));
        if (c.refreshes) {
            // One load, then one refresh per interval at most.
            ASSERT_TRUE(waitUntil([&] { return client.made(kPath) >= 3; }));
            // Upper bound: the load, one refresh for each 60 ms interval that has passed, and one
            // more for timing. After 200 ms that is 1 + 3 + 1 = 5.
            EXPECT_LE(client.made(kPath), 1 + shown.elapsed() / 60 + 1);
        } else {
            // Ten intervals go by without a request.
            EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(600), [&] { return client.made(kPath) == 1; }));
        }
        // Hidden, the page asks for nothing more once what it asked is
        // answered: a refresh still due would ask before this look.
        view.hide();
        // Requests still under way are waited out first, so a late answer cannot be mistaken for a
        // new request.
        ASSERT_TRUE(waitUntil([&] { return client.answered(kPath) == client.made(kPath); }));
        const int atHide = client.made(kPath);
        EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(250), [&] { return client.made(kPath) == atHide; }));
        // Clears this case's response so the next case's document is the one served.
        backend().clearOverrides();
    }
}

TEST_F(PlayerPageViewTest, RefreshesNeverOverlap)
{
    // Each answer takes longer than the interval: a refresh still waits for
    // the one before it, so at most one request is ever under way.
    backend().respond(kPath, Response::json(document([](QJsonObject &, QJsonObject &) {})).delayed(150));
    const ClientRequests client;
    PlayerPageView view(quarterback());
    view.setRefreshInterval(std::chrono::milliseconds(20));
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.stateText() == u"page"; }));
    int mostUnderWay = 0;
    ASSERT_TRUE(waitUntil([&] {
        // Each poll records the largest number of requests under way; at most one may ever be
        // outstanding.
        mostUnderWay = std::max(mostUnderWay, client.made(kPath) - client.answered(kPath));
        return client.made(kPath) >= 4;
    }));
    EXPECT_EQ(mostUnderWay, 1);
}

TEST_F(PlayerPageViewTest, ShowsTheMessageOfAFailedFirstLoad)
{
    struct Case
    {
        const char *what;
        Response response;
        bool notFound;
    };
    const Case cases[] = {
        {"missing player", Response::withStatus(404, "{}"), true},
        {"server fault", Response::withStatus(500, "{}"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        backend().respond(kPath, c.response);
        PlayerPageView view(quarterback());
        // Constructing the view only shows a spinner. Nothing has been asked yet, so nothing can
        // have failed.
        EXPECT_EQ(view.stateText(), u"spinner") << "nothing has failed yet";
        view.show();
        EXPECT_EQ(view.stateText(), u"spinner");
        ASSERT_TRUE(waitUntil([&] { return !view.model().isLoading(); }));
        if (c.notFound) {
            // A 404 gets its own message. Any other failure shows the general message, with the
            // model's failure text as the detail.
            EXPECT_EQ(view.stateText(), u"No page for this player");
        } else {
            ASSERT_TRUE(view.model().failure());
            EXPECT_EQ(view.stateText(), u"Couldn't load this page");
            EXPECT_EQ(view.body().message().detail(), *view.model().failure());
            EXPECT_FALSE(view.body().message().detail().isEmpty());
        }
        backend().clearOverrides();
    }
}

TEST_F(PlayerPageViewTest, HeaderOpensTheTeamAndTheStarFollows)
{
    // No override is set, so the default fixture page is served.
    PlayerPageView view(quarterback());
    QSignalSpy opened(&view, &PlayerPageView::teamOpened);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.stateText() == u"page"; }));
    ASSERT_TRUE(view.header());
    EXPECT_EQ(view.header()->badge().text, u"HEALTHY");

    ASSERT_TRUE(view.header()->teamButton());
    view.header()->teamButton()->click();
    ASSERT_EQ(opened.size(), 1);
    // The signal carries a TeamTarget built from the league and the team id, "nfl:3".
    const auto team = opened.first().first().value<TeamTarget>();
    EXPECT_EQ(team.id, u"nfl:3");
    EXPECT_EQ(team.abbr, u"CHI");

    PlayerFollowStar *star = view.header()->star();
    ASSERT_TRUE(star);
    EXPECT_FALSE(star->tracked());
    EXPECT_EQ(star->fill().progress(), 0);
    star->click();
    EXPECT_TRUE(view.isTracked());
    EXPECT_TRUE(star->tracked());
    // The star fills over 0.15 seconds instead of at once.
    EXPECT_TRUE(star->fill().isRunning());
    EXPECT_LT(star->fill().progress(), 1);
    EXPECT_EQ(star->fill().duration(), 150);
    ASSERT_TRUE(waitUntil([&] { return !star->fill().isRunning(); }));
    EXPECT_EQ(star->fill().progress(), 1);
    EXPECT_EQ(star->toolTip(), u"Remove from FFL");
    EXPECT_EQ(trackedPlayerIDs(), QSet<QString>{"4421"});
    // The store keeps the short name, as trackedPlayer gives it.
    EXPECT_EQ(loadTrackedPlayers().first().name, u"M. Delacroix");

    // A write that fails leaves the star as the store is, and says so.
    const QString document = AppGroupStore::widgets().folder() + "/" + kTrackedPlayersKey + ".json";
    ASSERT_TRUE(QFile::rename(document, document + ".aside"));
    ASSERT_TRUE(QDir().mkpath(document));
    star->click();
    EXPECT_TRUE(view.saveFailed());
    // The failed untrack leaves the star tracked, matching what the store still holds, and the
    // view reports saveFailed.
    EXPECT_TRUE(star->tracked());
    ASSERT_TRUE(QDir().rmdir(document));
    ASSERT_TRUE(QFile::rename(document + ".aside", document));
    // With the file back in place, the same click untracks, clears saveFailed and empties the
    // store.
    star->click();
    EXPECT_FALSE(view.saveFailed());
    EXPECT_FALSE(star->tracked());
    EXPECT_TRUE(trackedPlayerIDs().isEmpty());

    // Shown again, the star reads the store once more.
    view.hide();
    // The store is written directly while the view is hidden. Showing the view again must read it,
    // and show the filled star without animating it.
    ASSERT_TRUE(saveTrackedPlayers({TrackedPlayer{"4421", "M. Delacroix", "QB", "CHI", "3", std::nullopt}}));
    view.show();
    EXPECT_TRUE(view.isTracked());
    EXPECT_TRUE(view.header()->star()->tracked());
    EXPECT_FALSE(view.header()->star()->fill().isRunning()) << "what the store says shows at once";
    EXPECT_EQ(view.header()->star()->fill().progress(), 1);
}

// The team's name comes from the page's document: its tooltip reads as
// written.
TEST_F(PlayerPageViewTest, MarkupInTheTeamNameReadsAsWrittenInItsTooltip)
{
    const MarkupBait bait;
    // The team name is the bait text built on "Chicago Bears". The test injects it into the page
    // document's player.team.name.
    const QString name = bait.text(QStringLiteral("Chicago Bears"));
    backend().respond(kPath, Response::json(document([&](QJsonObject &, QJsonObject &page) {
        QJsonObject player = page.value("player").toObject();
        QJsonObject team = player.value("team").toObject();
        team.insert("name", name);
        player.insert("team", team);
        page.insert("player", player);
    })));
    PlayerPageView view(quarterback());
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.stateText() == u"page"; }));
    ASSERT_TRUE(view.header() && view.header()->teamButton());
    // The tooltip, read back as plain text, must equal the name exactly, so markup in it is not
    // interpreted.
    EXPECT_EQ(toolTipReading(view.header()->teamButton()->toolTip()), name);
}

TEST_F(PlayerPageViewTest, StarOnlyOnNflPages)
{
    // The player is in the store, yet a cfb page still has no star.
    saveTrackedPlayers({TrackedPlayer{"5120", "J. Harwood", "WR", "PUR", "2509", std::nullopt}});
    PlayerPageView view(PlayerTarget::make(Sport::cfb, "5120", "Jaylen Harwood"));
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.stateText() == u"page"; }));
    EXPECT_FALSE(view.header()->star());
    EXPECT_EQ(view.header()->badge().text, u"OUT");
    QSignalSpy opened(&view, &PlayerPageView::teamOpened);
    view.header()->teamButton()->click();
    ASSERT_EQ(opened.size(), 1);
    // The team target takes the cfb league key: "cfb:2509".
    EXPECT_EQ(opened.first().first().value<TeamTarget>().id, u"cfb:2509");
}

} // namespace

// On a small screen the page, with the frame the window manager adds, lies
// inside the screen, and what does not fit scrolls: its last line can be
// reached.
TEST_F(PlayerPageViewTest, OnASmallScreenThePageAndItsFrameFitAndItScrollsToItsLastLine)
{
    // The view fills a dialog with no margins, so the dialog's frame and size are what get checked
    // against the small screen.
    QDialog sheet;
    auto *layout = new QVBoxLayout(&sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *view = new PlayerPageView(PlayerTarget::make(Sport::nfl, QStringLiteral("4421"), QStringLiteral("Marcus Delacroix")),
                                    &sheet);
    layout->addWidget(view);
    opensInsideTheSmallScreen(sheet, view->screenFit(), [&] { return view->stateText() == u"page"; }, 900);

    auto *scroll = view->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    // A positive scroll maximum means the content is taller than the visible area, so there is
    // something to scroll to.
    ASSERT_TRUE(waitUntil([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
    // The lowest widget in the scrolled content must be reachable and shown at the end of the
    // scroll.
    const QWidget *last = lowestPiece(scroll->widget());
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(shownAtTheEnd(scroll, last)) << "the last line within the scrolled view";
}
