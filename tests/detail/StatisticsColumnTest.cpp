/*
 * Checks two parts of a live NFL game's detail view, each built from a DetailState and a
 * DetailController. The statistics column shows its waiting text until some statistic is posted.
 * The crew line shows a row only for a named chief, and clicking that row records a crew target in
 * the controller's state. The helpers build the live game and a crew with one official.
 */
#include "CrewBlocks.h"
#include "StatisticsColumn.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

DetailState liveNfl()
{
    Game g;
    g.id = QStringLiteral("401772601");
    g.detail = QStringLiteral("15:00 - 1st");
    return DetailState::forTarget(FocusTarget::forGame(g, Sport::nfl));
}

GameCrew crewWithChief(const QString &name)
{
    GameCrew crew;
    crew.chief = CrewChief{name, QStringLiteral("harlan-voss")};
    crew.crew = QList<CrewOfficial>{CrewOfficial{}};
    return crew;
}

} // namespace

TEST(StatisticsColumn, WaitsUntilAnyStatisticsPostPenaltiesIncluded)
{
    DetailState state = liveNfl();
    DetailController controller(state.target);
    StatisticsColumn column(controller, Qt::green);
    column.setState(state);
    EXPECT_TRUE(column.showsWaitingText());
    // One default penalty is enough to end the waiting text, since nothing else in the state
    // changes between the two checks.
    state.penalties = {GamePenalty{}};
    column.setState(state);
    EXPECT_FALSE(column.showsWaitingText());
}

TEST(StatisticsColumn, CrewLineNeedsANamedChiefAndOpensTheCrewPage)
{
    DetailState state = liveNfl();
    DetailController controller(state.target);
    CrewLineSection line(controller, Qt::green, QMargins(14, 0, 14, 14));
    state.crew = crewWithChief(QString());
    line.setState(state);
    EXPECT_FALSE(line.row());
    EXPECT_FALSE(crewLineChief(state));

    state.crew = crewWithChief(QStringLiteral("Harlan Voss"));
    line.setState(state);
    ASSERT_TRUE(line.row());
    // The click goes through the controller. The target's league comes from Sport::nfl, and its
    // slug and name come from the chief.
    line.row()->click();
    ASSERT_TRUE(controller.state().crewTarget);
    EXPECT_EQ(controller.state().crewTarget->league, QStringLiteral("nfl"));
    EXPECT_EQ(controller.state().crewTarget->slug, QStringLiteral("harlan-voss"));
    EXPECT_EQ(controller.state().crewTarget->name, QStringLiteral("Harlan Voss"));
}
