// Every page (team, player, coach, crew) through a backend outage: opened
// while the backend is down it says so with the target's name, and comes
// back by itself once the backend answers; a page already shown stays.

#include "BackendTest.h"
#include "CachedLogo.h"
#include "CoachPageView.h"
#include "Config.h"
#include "CrewPageView.h"
#include "DetailController.h"
#include "LogoCache.h"
#include "Outages.h"
#include "PageFrame.h"
#include "PageModel.h"
#include "PageParts.h"
#include "PlayerPageModel.h"
#include "PlayerPageView.h"
#include "ScoreCard.h"
#include "SearchIndexStore.h"
#include "StatusSlot.h"
#include "TeamPageModel.h"
#include "TeamPageView.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

using namespace orvanta;
using namespace std::chrono_literals;

namespace {

// What the test needs of one kind of page.
struct OpenPage
{
    std::unique_ptr<QWidget> view;
    const PageModelBase *model;
    std::function<bool()> shown;                 // the document is on screen
    std::function<const PageMessage &()> message;
    std::function<bool()> retrying;
    std::function<void()> reload;                // a forced load of the same page
};

struct PageKind
{
    const char *name;
    QString expectedName;
    bool hasLogo;
    std::function<OpenPage()> open;
};

template<typename View>
OpenPage bodyPage(View *view, std::function<void()> reload)
{
    return {std::unique_ptr<QWidget>(view), &view->model(), [view] { return view->stateText() == u"page"; },
            [view]() -> const PageMessage & { return view->body().message(); },
            [view] { return view->body().retry()->isArmed(); }, std::move(reload)};
}

template<typename View>
OpenPage framePage(View *view, std::function<void()> reload)
{
    return {std::unique_ptr<QWidget>(view), &view->model(),
            [view] { return view->frame().body() == PageFrame::Body::content; },
            [view]() -> const PageMessage & { return view->frame().messagePage(); },
            [view] { return view->frame().retry()->isArmed(); }, std::move(reload)};
}

QList<PageKind> pageKinds()
{
    return {
        {"team", QStringLiteral("Chicago Bears"), true,
         [] {
             const TeamTarget target = TeamTarget::make(
                 Sport::nfl, QStringLiteral("3"), QStringLiteral("CHI"),
                 Config::backendAddress(QStringLiteral("/img/i/teamlogos/nfl/500/chi.png")),
                 QStringLiteral("Chicago Bears"));
             auto *view = new TeamPageView(target);
             return bodyPage(view, [view, target] { view->model().load(target, true); });
         }},
        {"player", QStringLiteral("Marcus Delacroix"), false,
         [] {
             const PlayerTarget target =
                 PlayerTarget::make(Sport::nfl, QStringLiteral("4421"), QStringLiteral("Marcus Delacroix"));
             auto *view = new PlayerPageView(target);
             return bodyPage(view, [view, target] { view->model().load(target, true); });
         }},
        {"coach", QStringLiteral("Dennis Albright"), false,
         [] {
             auto *view = new CoachPageView(
                 {QStringLiteral("nfl"), QStringLiteral("dennis-albright"), QStringLiteral("Dennis Albright")},
                 Qt::green);
             return framePage(view, [view] {
                 view->model().load(QStringLiteral("nfl"), QStringLiteral("dennis-albright"), true);
             });
         }},
        {"crew", QStringLiteral("Ron Tessaro"), false,
         [] {
             auto *view = new CrewPageView(
                 {QStringLiteral("nfl"), QStringLiteral("ron-tessaro"), QStringLiteral("Ron Tessaro")}, Qt::green);
             return framePage(view, [view] {
                 view->model().load(QStringLiteral("nfl"), QStringLiteral("ron-tessaro"), true);
             });
         }},
    };
}

class PageOutageTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        PageRetry::setIntervalForTesting(200ms);
    }
    void TearDown() override
    {
        PageRetry::setIntervalForTesting(std::nullopt);
        BackendTest::TearDown();
    }
};

} // namespace

TEST_F(PageOutageTest, APageOpenedOfflineSaysWhoseItIsAndComesBackWithTheBackend)
{
    for (const PageKind &kind : pageKinds()) {
        for (const Outage &outage : outages()) {
            SCOPED_TRACE(std::string(kind.name) + ", " + outage.name);
            outage.begin(backend());
            OpenPage page = kind.open();
            page.view->resize(900, 720);
            page.view->show();
            ASSERT_TRUE(waitUntil([&] { return page.retrying(); }));
            const PageMessage &message = page.message();
            EXPECT_EQ(message.name(), kind.expectedName);
            EXPECT_EQ(message.title(), u"Couldn't load this page");
            EXPECT_FALSE(message.detail().isEmpty()) << "the error's own text";
            // Nobody cancelled a request that ran out of time.
            EXPECT_FALSE(message.detail().contains(QStringLiteral("cancel"), Qt::CaseInsensitive))
                << message.detail().toStdString();
            if (outage.timesOut) {
                EXPECT_TRUE(message.detail().startsWith(QStringLiteral("Timed out")))
                    << message.detail().toStdString();
            }
            EXPECT_EQ(message.logo() != nullptr, kind.hasLogo);

            endOutage(backend());
            ASSERT_TRUE(waitUntil(page.shown));
            EXPECT_FALSE(page.retrying());

            // Down again: a forced load that fails keeps the page.
            outage.begin(backend());
            page.reload();
            ASSERT_TRUE(page.model->isLoading());
            ASSERT_TRUE(waitUntil([&] { return !page.model->isLoading(); }));
            EXPECT_TRUE(page.shown());
            EXPECT_FALSE(page.retrying());
            endOutage(backend());
        }
    }
}

TEST_F(PageOutageTest, APageTheBackendDoesNotHaveSaysWhoseItIsAndIsNotAskedAgain)
{
    backend().respond(QStringLiteral("/v1/team/nfl/2"),
                      FixtureBackend::Response::withStatus(404, R"({"error":"not found"})"));
    const TeamTarget target = TeamTarget::make(Sport::nfl, QStringLiteral("2"), QStringLiteral("BUF"), {},
                                               QStringLiteral("Buffalo Bills"));
    TeamPageView view(target);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.stateText() == u"No page for this team"; }));
    EXPECT_EQ(view.body().message().name(), u"Buffalo Bills");
    EXPECT_TRUE(view.body().message().detail().isEmpty());
    EXPECT_FALSE(view.body().retry()->isArmed());
}

// The game sheet names its teams by abbreviation only. A team page it opens
// while the backend is down still says whose it is: the name from the
// search index once that is loaded (else the abbreviation), and the logo
// the sheet itself showed, at the sheet's size.
TEST_F(PageOutageTest, ATeamOpenedFromAGameSheetOfflineShowsItsNameAndTheSheetsLogo)
{
    Game game;
    game.id = QStringLiteral("401772601");
    game.awayID = QStringLiteral("2");
    game.awayAbbr = QStringLiteral("BUF");
    game.awayLogoURL = Config::backendAddress(QStringLiteral("/img/i/teamlogos/nfl/500/buf.png"));
    ASSERT_TRUE(runTask(LogoCache::shared().image(sizedLogoURL(game.awayLogoURL, 80))).has_value());
    SearchIndexStore::shared().load(false);
    ASSERT_TRUE(waitUntil([] { return SearchIndexStore::shared().index().has_value(); }));

    const struct
    {
        bool indexLoaded;
        QString name;
    } cases[] = {{true, QStringLiteral("Buffalo Bills")}, {false, QStringLiteral("BUF")}};
    for (const auto &c : cases) {
        if (!c.indexLoaded)
            SearchIndexStore::shared().resetForTesting();
        for (const Outage &outage : outages()) {
            SCOPED_TRACE(std::string(outage.name) + (c.indexLoaded ? ", index" : ", no index"));
            outage.begin(backend());
            DetailController sheet(FocusTarget::forGame(game, Sport::nfl));
            sheet.openTeam(game.awayID, game.awayAbbr, game.awayLogoURL);
            ASSERT_TRUE(sheet.state().teamSheet.has_value());
            TeamPageView page(*sheet.state().teamSheet);
            page.setRefreshInterval(100ms);
            page.show();
            ASSERT_TRUE(waitUntil([&] { return page.body().retry()->isArmed(); }));
            EXPECT_EQ(page.body().message().name(), c.name);
            const CachedLogo *logo = page.body().message().logo();
            ASSERT_NE(logo, nullptr);
            EXPECT_TRUE(waitUntil([&] { return logo->hasImage(); }));

            // Back with the backend, with the game Buffalo plays now.
            endOutage(backend());
            EXPECT_TRUE(waitUntil([&] { return page.stateText() == u"page" && page.liveGame(); }));
        }
    }
    SearchIndexStore::shared().resetForTesting();
}

// A team page loaded before an outage keeps what it shows, says how old
// that is and what failed as the game sheet and the header do (one answer,
// one name), and its live card stops looking live; it refreshes by itself
// once the backend answers again.
TEST_F(PageOutageTest, ATeamPageLoadedBeforeAnOutageSaysHowOldItIsAndRecovers)
{
    // Buffalo is playing now on the fixture scoreboard.
    TeamPageView page(TeamTarget::make(Sport::nfl, QStringLiteral("2"), QStringLiteral("BUF"), {},
                                       QStringLiteral("Buffalo Bills")));
    page.setRefreshInterval(100ms);
    page.resize(900, 720);
    page.show();
    QSignalSpy looked(&page, &TeamPageView::liveGameLooked);
    ASSERT_TRUE(waitUntil([&] { return page.stateText() == u"page" && !looked.isEmpty(); }));
    const auto liveCard = [&page] { return page.findChild<ScoreCard *>(); };
    ASSERT_NE(liveCard(), nullptr);
    EXPECT_TRUE(page.offlineNote().isEmpty());

    for (const Outage &outage : outages()) {
        SCOPED_TRACE(outage.name);
        outage.begin(backend());
        ASSERT_TRUE(waitUntil([&] { return !page.offlineNote().isEmpty(); }));
        const QDateTime updated = page.model().updatedAt();
        // " · updated 7:42 PM", after the outage's name.
        const QString age = offlineText(updated).mid(QStringLiteral("Offline").size());
        ASSERT_TRUE(age.startsWith(QStringLiteral(" \u00B7 updated ")));
        EXPECT_EQ(page.offlineNote(), QString::fromUtf8(outage.named) + age);
        EXPECT_EQ(page.stateText(), u"page");
        ASSERT_NE(liveCard(), nullptr);
        EXPECT_TRUE(liveCard()->isOffline());

        endOutage(backend());
        ASSERT_TRUE(waitUntil([&] { return page.offlineNote().isEmpty(); }));
        EXPECT_EQ(page.stateText(), u"page");
        EXPECT_FALSE(liveCard()->isOffline());
    }
}
