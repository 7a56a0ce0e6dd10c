// Every page (team, player, coach, crew) through a backend outage: opened
// while the backend is down it says so with the target's name, and comes
// back by itself once the backend answers; a page already shown stays.

#include "BackendTest.h"
#include "CachedLogo.h"
#include "CoachPageView.h"
#include "Config.h"
#include "CrewPageView.h"
#include "Outages.h"
#include "PageFrame.h"
#include "PageModel.h"
#include "PageParts.h"
#include "PlayerPageModel.h"
#include "PlayerPageView.h"
#include "TeamPageModel.h"
#include "TeamPageView.h"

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
