#include "BackendTest.h"
#include "DetailController.h"
#include "FocusedScoreView.h"
#include "WinProbBar.h"

#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace orvanta;

namespace {

const QString kGameId = QStringLiteral("9001");

// A scoreboard holding the one game, DAL at HOU, at the given moment.
QByteArray scoreboard(const char *state, const char *detail, const char *away, const char *home)
{
    const QJsonObject status{{"type", QJsonObject{{"state", state}, {"shortDetail", detail}, {"detail", detail}}}};
    const QJsonArray competitors{
        QJsonObject{{"homeAway", "home"}, {"score", home}, {"team", QJsonObject{{"id", "10"}, {"abbreviation", "HOU"}}}},
        QJsonObject{{"homeAway", "away"}, {"score", away}, {"team", QJsonObject{{"id", "6"}, {"abbreviation", "DAL"}}}},
    };
    const QJsonObject event{{"id", kGameId},
                            {"status", status},
                            {"competitions", QJsonArray{QJsonObject{{"status", status}, {"competitors", competitors}}}}};
    return QJsonDocument(QJsonObject{{"events", QJsonArray{event}}}).toJson(QJsonDocument::Compact);
}

// A summary with only the pre-game projection: 53 % for the home side.
const QByteArray kProjectionOnly = R"({"predictor": {"homeTeam": {"gameProjection": "53.0"}}})";
// A summary whose in-game list stopped at 45 % for the home side.
const QByteArray kInGameList = R"({"winprobability": [{"homeWinPercentage": 0.5}, {"homeWinPercentage": 0.45}]})";

FocusTarget cardTarget(Sport sport, const char *detail, const char *away, const char *home)
{
    Game g;
    g.id = kGameId;
    g.detail = QString::fromLatin1(detail);
    g.awayAbbr = QStringLiteral("DAL");
    g.homeAbbr = QStringLiteral("HOU");
    g.awayID = QStringLiteral("6");
    g.homeID = QStringLiteral("10");
    g.awayScore = QString::fromLatin1(away);
    g.homeScore = QString::fromLatin1(home);
    return FocusTarget::forGame(g, sport);
}

// The home share the sheet's bar shows; none without a bar.
std::optional<double> homeShareShown(FocusedScoreView *view)
{
    for (QWidget *w : view->findChildren<QWidget *>()) {
        if (auto *bar = dynamic_cast<WinProbBar *>(w))
            return bar->shares().home;
    }
    return std::nullopt;
}

class FinalWinProbabilityTest : public BackendTest
{
};

} // namespace

// A game that has ended is decided: its sheet's bar shows the winner at
// 100 %, and no bar after a draw. The summary's pre-game projection, or the
// last in-game value read before the end, is never shown as the chance of
// a game over. While the game is on, the projection stands in for the
// missing in-game list as before.
TEST_F(FinalWinProbabilityTest, AGameOverShowsItsResultNeverAProjection)
{
    const QString nbaBoard = QStringLiteral("/api/up/apis/site/v2/sports/basketball/nba/scoreboard");
    const QString nbaSummary = QStringLiteral("/api/up/apis/site/v2/sports/basketball/nba/summary");
    const QString wcBoard = QStringLiteral("/api/up/apis/site/v2/sports/soccer/fifa.world/scoreboard");
    const QString wcSummary = QStringLiteral("/api/up/apis/site/v2/sports/soccer/fifa.world/summary");
    const struct
    {
        const char *name;
        FocusTarget target;
        QString board;
        QList<QByteArray> boards;   // one per pass
        QString summary;
        QByteArray summaryBody;
        QList<std::optional<double>> shown;   // after each pass
    } cases[] = {
        {"opened from the finals, projection only", cardTarget(Sport::nba, "Final", "101", "129"), nbaBoard,
         {scoreboard("post", "Final", "101", "129")}, nbaSummary, kProjectionOnly, {1.0}},
        {"the away side won", cardTarget(Sport::nba, "Final/OT", "112", "108"), nbaBoard,
         {scoreboard("post", "Final/OT", "112", "108")}, nbaSummary, kProjectionOnly, {0.0}},
        {"live on the projection, then final", cardTarget(Sport::nba, "10:00 - 1st", "2", "0"), nbaBoard,
         {scoreboard("in", "10:00 - 1st", "2", "0"), scoreboard("post", "Final", "101", "129")}, nbaSummary,
         kProjectionOnly, {0.53, 1.0}},
        {"a draw whose status reads FT", cardTarget(Sport::soccer, "FT", "1", "1"), wcBoard,
         {scoreboard("post", "FT", "1", "1")}, wcSummary, kInGameList, {std::nullopt}},
        {"a soccer win whose status reads FT", cardTarget(Sport::soccer, "89'", "1", "1"), wcBoard,
         {scoreboard("in", "89'", "1", "1"), scoreboard("post", "FT", "1", "2")}, wcSummary, kInGameList,
         {0.45, 1.0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend().respondWithSequence(c.board, c.boards);
        backend().respond(c.summary, FixtureBackend::Response::json(c.summaryBody));
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *view = new FocusedScoreView(c.target, QColor(Qt::green), &dialog);
        layout->addWidget(view);
        for (qsizetype pass = 0; pass < c.shown.size(); ++pass) {
            SCOPED_TRACE(pass);
            runTask(view->controller().refresh());
            ASSERT_FALSE(view->state().passFailed());
            const std::optional<double> shown = homeShareShown(view);
            ASSERT_EQ(shown.has_value(), c.shown.at(pass).has_value());
            if (shown) {
                EXPECT_DOUBLE_EQ(*shown, *c.shown.at(pass));
            }
        }
        backend().clearOverrides();
    }
}
