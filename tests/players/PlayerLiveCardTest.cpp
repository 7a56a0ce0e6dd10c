/*
 * Checks, through the whole page view, when the live card appears. Each case loads the quarterback
 * fixture, edits its live entry, serves it from the fixture backend and shows a PlayerPageView. It
 * then counts the PlayerLiveCard children once the page has loaded. A card appears only when the
 * game is not over and the entry has non-empty statistic groups. A missing state still counts as a
 * game under way.
 */
#include "BackendTest.h"
#include "PlayerLiveCard.h"
#include "PlayerPageView.h"
#include "QuarterbackLiveGame.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace orvanta;
using Response = FixtureBackend::Response;

namespace {

class PlayerLiveCardTest : public BackendTest
{
};

TEST_F(PlayerLiveCardTest, ShowsWhileTheGameRunsWithStatistics)
{
    struct Case
    {
        const char *what;
        std::function<void(QJsonObject &)> edit;
        bool card;
    };
    const Case cases[] = {
        {"in progress", [](QJsonObject &) {}, true},
        {"state missing", [](QJsonObject &live) { live.remove("state"); }, true},
        {"over, in capitals", [](QJsonObject &live) { live.insert("state", "POST"); }, false},
        {"no statistics", [](QJsonObject &live) { live.insert("groups", QJsonArray()); }, false},
        {"groups missing", [](QJsonObject &live) { live.remove("groups"); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Placeholders in the fixture are resolved before parsing, so the JSON that is edited is
        // the one the backend would serve.
        QJsonObject page =
            QJsonDocument::fromJson(backend().resolvePlaceholders(readFixture("v1/player/nfl/4421.json"))).object();
        QJsonObject live = quarterbackLiveGame();
        c.edit(live);
        page.insert("live", live);
        backend().respond("/v1/player/nfl/4421", Response::json(QJsonDocument(page).toJson()));
        PlayerPageView view(PlayerTarget::make(Sport::nfl, "4421", "Marcus Delacroix"));
        view.show();
        // The page loads in the background. Cards exist only after the state reads "page", so they
        // cannot be counted earlier.
        ASSERT_TRUE(waitUntil([&] { return view.stateText() == u"page"; }));
        const auto cards = view.findChildren<PlayerLiveCard *>();
        ASSERT_EQ(cards.size(), c.card ? 1 : 0);
        if (!c.card)
            continue;
        // The quarterback plays away at Detroit: his team's score first.
        ASSERT_TRUE(cards.first()->scoreLine());
        EXPECT_EQ(cards.first()->scoreLine()->playerAbbr, u"CHI");
        EXPECT_EQ(cards.first()->scoreLine()->playerScore, u"10");
        // The fixture's live entry carries two groups, with Rushing second.
        ASSERT_EQ(cards.first()->groups().size(), 2);
        EXPECT_EQ(cards.first()->groups().at(1).title, u"Rushing");
    }
}

} // namespace
