/*
 * Tests SearchView against the shared index store and the fixture backend. It covers what the
 * result area shows in each state, the debounced search after typing, results showing up once a
 * slow index arrives, failure and time-out messages, markup shown as plain text, row subtitles,
 * which results open a page, keyboard use and scrolling through long results. Each test opens a
 * fresh window, waits for the shared store to hold an index or a failure, and then types through a
 * helper that waits for the view's searched signal.
 */
#include "BackendTest.h"
#include "JsonDecoder.h"
#include "MarkupBait.h"
#include "Network.h"
#include "SearchIndexStore.h"
#include "SearchView.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <chrono>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

using namespace orvanta;
using namespace std::chrono_literals;

namespace {

using Response = FixtureBackend::Response;

class SearchViewTest : public BackendTest
{
protected:
    // Resets the shared store, so each window's own load decides whether there is an index, a
    // failure or a spinner.
    void SetUp() override
    {
        BackendTest::SetUp();
        SearchIndexStore::shared().resetForTesting();
    }

    // Fixed at 560×520, so long result lists overflow the sheet and must scroll.
    std::unique_ptr<SearchView> openWindow()
    {
        auto view = std::make_unique<SearchView>();
        view->resize(560, 520);
        view->show();
        return view;
    }

    // The spy exists before setQuery, so a search fired right after the pause is not missed.
    static void type(SearchView &view, const QString &text)
    {
        QSignalSpy searched(&view, &SearchView::searched);
        view.setQuery(text);
        EXPECT_TRUE(waitUntil([&] { return !searched.isEmpty(); }));
    }
};

} // namespace

// Before the index arrives, the area shows a spinner. One letter gives a hint and two give
// results. "!!" folds to an empty key and reports nothing found, quoting the text as typed.
// Clearing the field goes back to the hint.
TEST_F(SearchViewTest, ResultAreaStates)
{
    auto view = openWindow();
    EXPECT_EQ(view->resultState(), u"spinner");
    ASSERT_TRUE(waitUntil([] { return SearchIndexStore::shared().index().has_value(); }));

    const struct
    {
        const char *query;
        const char *state;
        const char *message;
    } cases[] = {
        {"k", "hint", "Type two letters"},
        {"ka", "results", ""},
        {"!!", "nothing", "Nothing for \u201C!!\u201D"},
        {"qqzz", "nothing", "Nothing for \u201Cqqzz\u201D"},
        {"", "hint", "Type two letters"},
    };
    for (const auto &c : cases) {
        type(*view, QString::fromUtf8(c.query));
        EXPECT_EQ(view->resultState(), QString::fromUtf8(c.state)) << c.query;
        // The results state has no message to compare.
        if (*c.message) {
            EXPECT_EQ(view->messageText(), QString::fromUtf8(c.message)) << c.query;
        }
    }
}

// All four edits happen synchronously, inside one typing pause, so no search runs until the pause
// ends.
TEST_F(SearchViewTest, TypingQuicklyRunsOneSearchAfterThePause)
{
    auto view = openWindow();
    ASSERT_TRUE(waitUntil([] { return SearchIndexStore::shared().index().has_value(); }));
    QSignalSpy searched(view.get(), &SearchView::searched);
    searched.clear();
    for (const char *text : {"c", "ch", "chi", "chic"})
        view->setQuery(QString::fromUtf8(text));
    EXPECT_TRUE(searched.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !searched.isEmpty(); }));
    // Any search the typing still owed was due before a timer started now,
    // and is matched on the background pool.
    runUntilDue(std::chrono::milliseconds(200));
    finishBackgroundWork();
    EXPECT_EQ(searched.size(), 1);
    EXPECT_EQ(view->teams().value(0).n, u"Chicago Bears");
}

// The 3000 ms delay makes the first search run while there is no index yet.
TEST_F(SearchViewTest, ResultsForTheTypedTextAppearWhenTheIndexArrives)
{
    backend().respond(QStringLiteral("/v1/search/index"), Response::json(readFixture("v1/search/index.json")).delayed(3000));
    auto view = openWindow();
    QSignalSpy searched(view.get(), &SearchView::searched);
    view->setQuery(QStringLiteral("packers"));
    // The search after the typing pause finds nothing yet, and says it waits.
    ASSERT_TRUE(waitUntil([&] { return !searched.isEmpty(); }));
    EXPECT_EQ(view->resultState(), u"spinner");
    ASSERT_TRUE(waitUntil([&] { return !view->teams().isEmpty(); }));
    EXPECT_EQ(view->resultState(), u"results");
}

// The failure says why: the server's own error, or a time-out for a
// server that never answered (nobody cancelled anything).
TEST_F(SearchViewTest, AFailedLoadIsShownInsteadOfNothingFound)
{
    const struct
    {
        const char *name;
        Response answer;
        // A cap of 300 ms makes the 5000 ms answer time out; nullopt keeps the normal time-out.
        std::optional<std::chrono::milliseconds> timeoutCap;
        const char *why;
    } cases[] = {
        {"server error", Response::withStatus(500, R"({"error":"Index unavailable"})"), std::nullopt,
         "Couldn\u2019t load the search index: Index unavailable"},
        {"silent past its time-out", Response::json("{}").delayed(5000), 300ms,
         "Couldn\u2019t load the search index: Timed out"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SearchIndexStore::shared().resetForTesting();
        backend().respond(QStringLiteral("/v1/search/index"), c.answer);
        setTimeoutCapForTesting(c.timeoutCap);
        auto view = openWindow();
        ASSERT_TRUE(waitUntil([] { return SearchIndexStore::shared().failure().has_value(); }));
        // Lifts the cap again once the failure is in, so it does not affect later steps or cases.
        setTimeoutCapForTesting(std::nullopt);
        type(*view, QStringLiteral("bears"));
        EXPECT_EQ(view->resultState(), u"failure");
        EXPECT_TRUE(view->messageText().startsWith(QString::fromUtf8(c.why))) << view->messageText().toStdString();
        // A time-out must not be reported as a cancellation.
        EXPECT_FALSE(view->messageText().contains(QStringLiteral("cancel"), Qt::CaseInsensitive));
    }
}

// The index's error comes from the backend and the query from the user:
// neither is ever rendered as markup.
TEST_F(SearchViewTest, MarkupInTheIndexErrorOrTheQueryIsShownAsWritten)
{
    const MarkupBait bait;
    const QString markup = bait.text(QStringLiteral("Bears"));
    // The markup travels as the JSON error body of a 500 answer.
    const QByteArray error = QJsonDocument(QJsonObject{{QStringLiteral("error"), markup}}).toJson();
    const struct
    {
        const char *what;
        bool indexFails;
        QString query;
        QString message;
    } cases[] = {
        {"index error", true, QStringLiteral("bears"),
         QStringLiteral("Couldn\u2019t load the search index: ") + markup},
        {"query", false, markup, QStringLiteral("Nothing for \u201C") + markup + QStringLiteral("\u201D")},
    };
    for (const auto &c : cases) {
        SearchIndexStore::shared().resetForTesting();
        if (c.indexFails)
            backend().respond(QStringLiteral("/v1/search/index"), Response::withStatus(500, error));
        else
            backend().clearOverrides();
        auto view = openWindow();
        view->resize(1400, 900);
        const SearchIndexStore &store = SearchIndexStore::shared();
        ASSERT_TRUE(waitUntil([&] { return store.index() || store.failure(); })) << c.what;
        type(*view, c.query);
        EXPECT_EQ(view->messageText(), c.message) << c.what;
        // Checks that the label holding the message shows the bait text literally, not rendered.
        EXPECT_TRUE(shownAsWritten(bait, *view, labelHolding(*view, c.message), c.message)) << c.what;
    }
}

// Subtitle parts are joined by a middle dot with two spaces on each side, and the league comes
// from the key's prefix in capitals. The coach with empty team and role gets only the sport's
// symbol, and the "xfl" coach gets none. The crew's 2.34 flags shows as "2.3", and a crew without
// counts has an empty subtitle and a flag placeholder.
TEST_F(SearchViewTest, RowTexts)
{
    const SearchIndex index = decodeDocument<SearchIndex>(R"({
        "teams":[{"k":"nfl:3","a":"CHI","n":"Chicago Bears","s":"Bears"},{"k":"nhl:21","n":"Utah Mammoth"}],
        "players":[{"k":"nfl:1","n":"A","t":"CHI","p":"QB","l":"/img/a.png"},{"k":"mlb:2","n":"B"}],
        "coaches":[{"k":"nfl:x","n":"X","t":"CHI","r":"Head Coach"},{"k":"nhl:y","n":"Y","t":"","r":""},
                   {"k":"xfl:z","n":"Z","t":"SEA","r":"Coach"}],
        "crews":[{"k":"nfl:a","n":"A crew","g":12,"f":2.34},{"k":"nfl:b","n":"B crew"}]})");
    const QString dot = QStringLiteral("  \u00B7  ");
    EXPECT_EQ(search::teamRow(index.teams->at(0)).subtitle, "Bears" + dot + "NFL");
    EXPECT_EQ(search::teamRow(index.teams->at(1)).subtitle, u"NHL");
    EXPECT_EQ(search::teamRow(index.teams->at(1)).placeholder, u"");
    EXPECT_EQ(search::playerRow(index.players->at(0)).subtitle, "QB" + dot + "CHI" + dot + "NFL");
    EXPECT_TRUE(search::playerRow(index.players->at(0)).imageURL.endsWith(QStringLiteral("/img/a.png")));
    EXPECT_EQ(search::playerRow(index.players->at(1)).subtitle, u"MLB");
    EXPECT_EQ(search::coachRow(index.coaches->at(0)).subtitle, "CHI" + dot + "Head Coach" + dot + "\U0001F3C8");
    EXPECT_EQ(search::coachRow(index.coaches->at(1)).subtitle, u"\U0001F3D2");
    EXPECT_EQ(search::coachRow(index.coaches->at(2)).subtitle, "SEA" + dot + "Coach");
    EXPECT_EQ(search::crewRow(index.crews->at(0)).subtitle, "12 GAMES" + dot + "2.3 FLAGS/G");
    EXPECT_EQ(search::crewRow(index.crews->at(1)).subtitle, u"");
    EXPECT_EQ(search::crewRow(index.crews->at(1)).placeholder, u"\u2691");
}

// A "soccer:" team key is rewritten to "wc:", and wc maps to Sport::soccer. Of the six players,
// only the nba one emits playerOpened, with the league prefix stripped from its id.
TEST_F(SearchViewTest, OpeningResults)
{
    const SearchIndex index = decodeDocument<SearchIndex>(R"({
        "teams":[{"k":"wc:205","a":"URU","n":"Uruguay"},{"k":"soccer:7","a":"ROV","n":"Rovers"}],
        "players":[{"k":"nba:9","n":"Guard"},{"k":"mls:4","n":"Striker"},{"k":"wc:5","n":"Keeper"},
                   {"k":"ncaam:6","n":"Forward"},{"k":"cbase:7","n":"Catcher"},{"k":"pga:8","n":"Golfer"}]})");
    const TeamTarget uruguay = search::teamTarget(index.teams->at(0));
    EXPECT_EQ(uruguay.id, u"wc:205");
    EXPECT_EQ(uruguay.sport, Sport::soccer);
    EXPECT_EQ(search::teamTarget(index.teams->at(1)).id, u"wc:7");

    SearchView view;
    QSignalSpy opened(&view, &SearchView::playerOpened);
    for (const IndexPlayer &player : *index.players)
        view.openPlayer(player);
    ASSERT_EQ(opened.size(), 1);
    const auto target = opened.first().first().value<PlayerTarget>();
    EXPECT_EQ(target.sport, Sport::nba);
    EXPECT_EQ(target.playerID, u"9");
}

TEST_F(SearchViewTest, KeyboardMovesThroughRowsAndOpensOne)
{
    auto view = openWindow();
    ASSERT_TRUE(waitUntil([] { return SearchIndexStore::shared().index().has_value(); }));
    type(*view, QStringLiteral("chicago"));
    ASSERT_GE(view->resultList()->rowCount(), 2);
    QSignalSpy teams(view.get(), &SearchView::teamOpened);
    QSignalSpy closed(view.get(), &SearchView::closeRequested);
    auto *field = view->findChild<QLineEdit *>();
    // Down then Up returns to the first row, so Return opens the first result, the team Chicago
    // Bears.
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(teams.size(), 1);
    EXPECT_EQ(teams.first().first().value<TeamTarget>().name, u"Chicago Bears");
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(closed.size(), 1);
}

// "whit" finds two teams, 23 players, a coach and a crew: more rows than the
// sheet shows. Wheel, scroll bar and keys each reach the crew at the end.
TEST_F(SearchViewTest, LongResultsScrollToTheLastSection)
{
    auto view = openWindow();
    ASSERT_TRUE(waitUntil([] { return SearchIndexStore::shared().index().has_value(); }));
    type(*view, QStringLiteral("whit"));
    ASSERT_EQ(view->crews().size(), 1);
    SearchResultList *list = view->resultList();
    auto *scroll = view->findChild<QScrollArea *>();
    QScrollBar *bar = scroll->verticalScrollBar();
    const int last = list->rowCount() - 1;
    // True only when the whole row, mapped into viewport coordinates, lies inside the viewport.
    const auto shown = [&](int row) {
        const QRect rect = list->rowRect(row).toAlignedRect();
        return scroll->viewport()->rect().contains(QRect(list->mapTo(scroll->viewport(), rect.topLeft()), rect.size()));
    };
    // The list is as tall as its rows, not squeezed into the sheet.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0; })) << "list " << list->height() << ", viewport "
                                                               << scroll->viewport()->height();
    // The list takes its full hint height, so scrolling is done by the scroll area and not inside
    // the list.
    EXPECT_EQ(list->height(), list->sizeHint().height());
    EXPECT_GT(list->height(), scroll->viewport()->height());

    auto *field = view->findChild<QLineEdit *>();
    const struct
    {
        const char *how;
        // Whether each step moves the selection, which then stays in view.
        bool selects;
        std::function<void()> step;
    } ways[] = {
        {"wheel", false,
         [&] {
             const QPointF at = scroll->viewport()->rect().center();
             QWheelEvent wheel(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(scroll->viewport(), &wheel);
         }},
        {"scroll bar", false, [&] { bar->triggerAction(QAbstractSlider::SliderPageStepAdd); }},
        {"keys", true, [&] { QTest::keyClick(field, Qt::Key_Down); }},
    };
    for (const auto &way : ways) {
        // Moving up by the full row count lands on the first row, and the bar goes back to the top
        // before each way is tried.
        list->moveSelection(-list->rowCount());
        bar->setValue(0);
        ASSERT_FALSE(shown(last)) << way.how;
        // At most last+1 steps. The loop stops once the last row is visible and, for keys, also
        // selected.
        for (int i = 0; i <= last && !(shown(last) && (!way.selects || list->selectedRow() == last)); ++i) {
            way.step();
            if (way.selects) {
                EXPECT_TRUE(shown(list->selectedRow())) << way.how << ", row " << list->selectedRow();
            }
        }
        EXPECT_TRUE(shown(last)) << way.how;
    }
    // The keys way runs last and leaves the selection on the final row.
    EXPECT_EQ(list->selectedRow(), last);
}
