/*
 * Tests the favourite-team picker: LeagueFavoritesModel, which loads a league's team list when its
 * row is first expanded, filters it by a query and keeps the starred teams within a per-league
 * limit, and LeagueFavoritesRow, the widget built over that model. Every test runs against the
 * fixture backend from BackendTest. SetUp points AppGroupStore at a fresh temporary folder, so
 * saved favourites start empty and stay out of other tests, and TearDown points it back before the
 * base teardown. Request counts come from ClientRequests objects, which the checks read to prove
 * that a load asked once, or once for each failed try.
 */
#include "BackendTest.h"
#include "ClientRequests.h"

#include "FavoritesPicker.h"
#include "FavoritesStore.h"
#include "LeagueFavoritesModel.h"
#include "AppGroupStore.h"
#include "SettingsView.h"
#include "ToggleAnimation.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QGraphicsEffect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace orvanta;

namespace {

// Path of the NFL team list on the fixture backend. The same string keys both the request counts
// read through ClientRequests and the responses overridden with backend().respond.
const QString kNflTeams = QStringLiteral("/api/up/apis/site/v2/sports/football/nfl/teams");

class FavoritesPickerTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // Done after the base SetUp so the whole test, backend included, sees the temporary root.
        // An invalid temporary folder stops the test before anything is written.
        AppGroupStore::setRootForTesting(m_dir.path());
    }
    void TearDown() override
    {
        // Undone before the base teardown and before m_dir is destroyed with the fixture, so
        // nothing later is left pointing at a removed folder.
        AppGroupStore::setRootForTesting(QString());
        BackendTest::TearDown();
    }

    // Counts from the fixture's own ClientRequests, built with the fixture, so it covers the whole
    // test. Tests that need a count from a later point build their own, as the failure cases do
    // for each case.
    int teamListRequests() const { return client.made(kNflTeams); }
    // Looks once what an expansion set going, at once or queued, has asked.
    bool teamListAskedOnce() const
    {
        return lookWhenDue(std::chrono::milliseconds(100), [this] { return teamListRequests() == 1; });
    }

    // Opens the row and waits for its load to end.
    static void expandAndSettle(LeagueFavoritesModel &model)
    {
        // toggleExpanded both flips expanded and sets the load going, so expanded is checked
        // before the wait. The wait then runs until loading() is false, whether the load succeeded
        // or failed.
        model.toggleExpanded();
        ASSERT_TRUE(model.expanded());
        ASSERT_TRUE(waitUntil([&] { return !model.loading(); }));
    }

    // Favourites go only by id, so abbreviation and name default to empty, and the last field is
    // always left empty.
    static TeamRef team(const QString &id, const QString &abbr = {}, const QString &name = {})
    {
        return {id, abbr, name, QString()};
    }

    // Built with the fixture, so it sees every request the test makes from the start.
    const ClientRequests client;

private:
    QTemporaryDir m_dir;
};

} // namespace

// For each league with its limit (5 for nfl and nhl, 10 for cfb and ncaaw), fills the model with
// ids 1 to the limit and checks that one more star is refused, both in the model and in the store,
// and that a removal at the full mark still works. For nfl the count goes None, then 5/5, stays
// 5/5 after id 99, and reads 4/5 once id 1 is removed.
TEST_F(FavoritesPickerTest, RefusesAFavouriteBeyondTheLeagueLimitAndStillRemovesAtIt)
{
    struct Case
    {
        Sport sport;
        int limit;
    };
    for (const Case &c : {Case{Sport::nfl, 5}, Case{Sport::cfb, 10}, Case{Sport::ncaaw, 10}, Case{Sport::nhl, 5}}) {
        SCOPED_TRACE(c.sport.rawValue().toStdString());
        LeagueFavoritesModel model(c.sport);
        model.refreshFavorites();
        EXPECT_EQ(model.countText(), QStringLiteral("None"));
        for (int i = 0; i < c.limit; ++i)
            model.toggleFavorite(team(QString::number(i + 1)));
        // The count reads "n/limit", so a full nfl list reads "5/5" and a full cfb list "10/10".
        const QString full = QStringLiteral("%1/%1").arg(c.limit);
        EXPECT_EQ(model.countText(), full);

        model.toggleFavorite(team(QStringLiteral("99")));
        EXPECT_EQ(model.countText(), full);
        EXPECT_FALSE(model.favIDs().contains(QStringLiteral("99")));
        EXPECT_FALSE(favoriteTeamIDs(c.sport).contains(QStringLiteral("99")));

        model.toggleFavorite(team(QStringLiteral("1")));
        EXPECT_EQ(model.countText(), QStringLiteral("%1/%2").arg(c.limit - 1).arg(c.limit));
        EXPECT_FALSE(favoriteTeamIDs(c.sport).contains(QStringLiteral("1")));
    }
}

// The row reads the store when it is shown, not when the store changes. A star added through
// toggleFavoriteTeam while the first row is open leaves it at 1/5, while a row built afterwards
// reads both stars as 2/5.
TEST_F(FavoritesPickerTest, FavouritesAreReadWhenTheRowAppearsNotWhenTheyChangeElsewhere)
{
    toggleFavoriteTeam(QStringLiteral("17"), Sport::nfl);
    LeagueFavoritesRow row(Sport::nfl, Qt::green);
    row.show();
    EXPECT_EQ(row.model().countText(), QStringLiteral("1/5"));
    toggleFavoriteTeam(QStringLiteral("20"), Sport::nfl);
    EXPECT_EQ(row.model().countText(), QStringLiteral("1/5"));
    LeagueFavoritesRow reopened(Sport::nfl, Qt::green);
    reopened.show();
    EXPECT_EQ(reopened.model().countText(), QStringLiteral("2/5"));
}

// filterTeams trims spaces and tabs from the query and matches what is left, ignoring case,
// against the name or the abbreviation, keeping the input order. A blank query keeps every team. "
// ne " keeps New England (abbreviation NE), Tennessee (the "ne" inside the name) and Anchors
// (ANE), but not Buffalo.
TEST(FavoritesFilter, MatchesTheTrimmedQueryInNameOrAbbreviationIgnoringCase)
{
    const QList<TeamRef> teams{
        {QStringLiteral("17"), QStringLiteral("NE"), QStringLiteral("New England Patriots"), {}},
        {QStringLiteral("2"), QStringLiteral("BUF"), QStringLiteral("Buffalo Bills"), {}},
        {QStringLiteral("10"), QStringLiteral("TEN"), QStringLiteral("Tennessee Titans"), {}},
        {QStringLiteral("30"), QStringLiteral("ANE"), QStringLiteral("Anchors"), {}},
    };
    struct Case
    {
        QString query;
        QStringList ids;
    };
    const QList<Case> cases{
        {QString(), {"17", "2", "10", "30"}},
        {QStringLiteral("   "), {"17", "2", "10", "30"}},
        {QStringLiteral(" ne "), {"17", "10", "30"}},
        {QStringLiteral("\tNE\t"), {"17", "10", "30"}},
        {QStringLiteral("bills"), {"2"}},
        // Line breaks are not trimmed.
        {QStringLiteral("ne\n"), {}},
        {QStringLiteral("xyz"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        QStringList ids;
        for (const TeamRef &team : filterTeams(teams, c.query))
            ids.append(team.id);
        EXPECT_EQ(ids, c.ids);
    }
}

// The first expansion loads all 32 teams, in an order where Arizona comes first. Closing, setting
// " ne " and reopening reuses that list without a second request, and filtered() then yields the
// seven teams matching "ne", in the same order.
TEST_F(FavoritesPickerTest, LoadsTheTeamListOnceOnTheFirstExpansion)
{
    LeagueFavoritesModel model(Sport::nfl);
    expandAndSettle(model);
    EXPECT_TRUE(model.loaded());
    ASSERT_EQ(model.teams().size(), 32);
    EXPECT_EQ(model.teams().first().name, QStringLiteral("Arizona Cardinals"));

    model.toggleExpanded();
    model.setQuery(QStringLiteral(" ne "));
    expandAndSettle(model);
    EXPECT_TRUE(teamListAskedOnce()) << teamListRequests();
    QStringList abbrs;
    for (const TeamRef &team : model.filtered())
        abbrs.append(team.abbr);
    EXPECT_EQ(abbrs, (QStringList{"MIN", "NE", "NO", "NYG", "NYJ", "TB", "TEN"}));
}

// The fault stands until the first expansion has failed: Qt sends a request
// again by itself when a connection drops before the answer, as often as it
// sees fit. What counts is the requests the model made.
TEST_F(FavoritesPickerTest, AFailedOrUnusableAnswerLetsTheNextExpansionTryAgain)
{
    const struct
    {
        const char *name;
        FixtureBackend::Response response;
    } cases[] = {
        {"server error", FixtureBackend::Response::withStatus(500, R"({"error":"upstream unavailable"})")},
        {"server error with a list", FixtureBackend::Response::withStatus(503, readFixture(QStringLiteral(
                                         "api/up/apis/site/v2/sports/football/nfl/teams@limit=1000.json")))},
        {"not found page", FixtureBackend::Response::withStatus(404, "<html>Not Found</html>", "text/html")},
        {"garbage", FixtureBackend::Response::malformedJson()},
        {"another document", FixtureBackend::Response::json(R"({"sports":[{"name":"Football"}]})")},
        {"dropped", FixtureBackend::Response::drop()},
    };
    // Each case gets its own ClientRequests and model, so its counts start at zero. The override
    // answers the first expansion, and after clearOverrides the second expansion gets the fixture
    // list. The 503 case carries a readable list and still fails, so the status alone is enough to
    // reject an answer; the JSON without teams in the expected place is rejected too.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ClientRequests requests;
        backend().respond(kNflTeams, c.response);
        LeagueFavoritesModel model(Sport::nfl);
        expandAndSettle(model);
        EXPECT_FALSE(model.loaded());
        EXPECT_TRUE(model.teams().isEmpty());
        EXPECT_EQ(requests.made(kNflTeams), 1);
        backend().clearOverrides();

        model.toggleExpanded();
        expandAndSettle(model);
        EXPECT_TRUE(model.loaded());
        EXPECT_EQ(model.teams().size(), 32);
        EXPECT_EQ(requests.made(kNflTeams), 2);
    }
}

// An empty teams array is a usable answer. loaded() turns true with no teams, and unlike the
// failures above, a second expansion asks nothing.
TEST_F(FavoritesPickerTest, AListWithoutTeamsCountsAsLoaded)
{
    backend().respond(kNflTeams, FixtureBackend::Response::json(R"({"sports":[{"leagues":[{"teams":[]}]}]})"));
    LeagueFavoritesModel model(Sport::nfl);
    expandAndSettle(model);
    EXPECT_TRUE(model.loaded());
    EXPECT_TRUE(model.teams().isEmpty());
    model.toggleExpanded();
    expandAndSettle(model);
    EXPECT_TRUE(teamListAskedOnce()) << teamListRequests();
}

// With the answer held back for 3000 ms, closing and reopening during the load, and even running
// loadTeams directly, start no second request beside the one already running.
TEST_F(FavoritesPickerTest, ReopeningDuringALoadStartsNoSecondOne)
{
    backend().respond(kNflTeams,
                      FixtureBackend::Response::json(readFixture(
                                                         QStringLiteral("api/up/apis/site/v2/sports/football/nfl/"
                                                                        "teams@limit=1000.json")))
                          .delayed(3000));
    LeagueFavoritesModel model(Sport::nfl);
    model.toggleExpanded();
    ASSERT_TRUE(model.loading());
    model.toggleExpanded();
    model.toggleExpanded();
    runTask(model.loadTeams());
    ASSERT_TRUE(waitUntil([&] { return !model.loading(); }));
    EXPECT_TRUE(model.loaded());
    EXPECT_EQ(teamListRequests(), 1);
}

// Clicking the header expands the row. There are no buttons until the list arrives, then one for
// each of the 32 teams. Starring the first team updates its button and the count at once, and
// typing "jets" narrows the buttons to NYJ with no wait in between.
TEST_F(FavoritesPickerTest, TheRowShowsSpinnerThenTeamsAndStarsOnClick)
{
    LeagueFavoritesRow row(Sport::nfl, Qt::green);
    row.resize(340, 400);
    row.show();
    QTest::mouseClick(row.header(), Qt::LeftButton);
    EXPECT_TRUE(row.teamButtons().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return row.model().loaded(); }));
    ASSERT_EQ(row.teamButtons().size(), 32);

    FavoriteTeamButton *cardinals = row.teamButtons().first();
    EXPECT_FALSE(cardinals->isFavorite());
    cardinals->click();
    EXPECT_TRUE(cardinals->isFavorite());
    EXPECT_EQ(row.model().countText(), QStringLiteral("1/5"));

    row.searchField()->setText(QStringLiteral("jets"));
    ASSERT_EQ(row.teamButtons().size(), 1);
    EXPECT_EQ(row.teamButtons().first()->team().abbr, QStringLiteral("NYJ"));
}

TEST_F(FavoritesPickerTest, AStarThatCannotBeSavedGoesBackAndTheRowSaysSo)
{
    LeagueFavoritesRow row(Sport::nfl, Qt::green);
    row.show();
    expandAndSettle(row.model());
    ASSERT_FALSE(row.teamButtons().isEmpty());
    FavoriteTeamButton *star = row.teamButtons().first();

    // The group's folder taken by a file: nothing can be written there.
    const QString folder = AppGroupStore::widgets().folder();
    // The folder is removed first so that a plain file can take its path.
    QDir(folder).removeRecursively();
    {
        // The scope closes the file before the click tries to save.
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    // The save fails, so the star is undone, saveFailed is set and the count stays None. Once the
    // file is gone, the same click saves, clears saveFailed and leaves exactly that id stored.
    star->click();
    EXPECT_FALSE(star->isFavorite());
    EXPECT_TRUE(row.model().saveFailed());
    EXPECT_EQ(row.model().countText(), QStringLiteral("None"));

    ASSERT_TRUE(QFile::remove(folder));
    star->click();
    EXPECT_TRUE(star->isFavorite());
    EXPECT_FALSE(row.model().saveFailed());
    EXPECT_EQ(favoriteTeamIDs(Sport::nfl), QStringList{star->team().id});
}

// The MLB row is opened inside a settings sheet at (160, 120) in an 800 by 800 window, and the
// sheet is then scrolled by 80 px. The open list must show at its row's new place, not where it
// was first drawn.
TEST_F(FavoritesPickerTest, AnOpenListIsDrawnInsideItsRowAfterTheSheetScrolls)
{
    // The sheet stands inside a larger window, as over the main window.
    QWidget window;
    window.resize(800, 800);
    auto &sheet = *new SettingsView(&window);
    sheet.setGeometry(QRect(QPoint(160, 120), SettingsView::sheetSize));
    window.show();
    LeagueFavoritesRow *mlb = nullptr;
    for (LeagueFavoritesRow *row : sheet.leagueRows())
        if (row->model().sport() == Sport::mlb)
            mlb = row;
    ASSERT_NE(mlb, nullptr);
    QTest::mouseClick(mlb->header(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return mlb->model().loaded(); }));

    QScrollArea *scroll = nullptr;
    for (QWidget *w = mlb->parentWidget(); w && !scroll; w = w->parentWidget())
        scroll = qobject_cast<QScrollArea *>(w);
    ASSERT_NE(scroll, nullptr);
    // The click started the opening, drawn through an effect; once open,
    // nothing draws the list through one.
    const auto drawnThroughAnEffect = [&] {
        QStringList drawn;
        for (const QWidget *widget : mlb->findChildren<QWidget *>()) {
            if (widget->graphicsEffect() && widget->graphicsEffect()->isEnabled())
                drawn.append(QString::fromLatin1(widget->metaObject()->className()));
        }
        return drawn;
    };
    // Waits until no child of the row has an enabled graphics effect. If the wait gives up, the
    // class names of the children still drawing through one are printed.
    EXPECT_TRUE(waitUntil([&] { return drawnThroughAnEffect().isEmpty(); }))
        << drawnThroughAnEffect().join(u' ').toStdString();
    scroll->verticalScrollBar()->setValue(80);

    // In what the window shows (its backing store, where scrolling moves the
    // pixels already drawn), the search field's fill where the field stands
    // against the row's own fill beside its label: a list drawn elsewhere
    // leaves both alike. Looked at until the scrolled frame is shown.
    QLineEdit *field = mlb->searchField();
    const QPoint inField = field->mapTo(&window, QPoint(4, field->height() / 2));
    const QPoint inRow = mlb->header()->mapTo(&window, QPoint(4, mlb->header()->height() / 2));
    const QRect viewport(scroll->viewport()->mapTo(&window, QPoint()), scroll->viewport()->size());
    // Both sample points must lie inside the visible viewport after the scroll, or the comparison
    // would be between pixels the scroll area clips.
    ASSERT_TRUE(viewport.contains(inField) && viewport.contains(inRow));
    QImage image;
    const auto fieldStandsOut = [&] {
        image = window.screen()->grabWindow(window.winId()).toImage();
        // The field must be brighter than the header's fill by more than 4 grey levels. Each look
        // grabs again and keeps the image, so a failure prints the last values seen.
        return qGray(image.pixel(inField)) > qGray(image.pixel(inRow)) + 4;
    };
    EXPECT_TRUE(waitUntil(fieldStandsOut)) << qGray(image.pixel(inField)) << " against " << qGray(image.pixel(inRow));
}
