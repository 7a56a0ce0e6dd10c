/*
 * Checks the crew page view against the fixture backend. Each test overrides the crew's path with
 * a generated document, builds the view and waits for the frame to leave the spinner. It then
 * checks which cards appear, how many crewmates and games are shown, the header line, the
 * small-screen fit and scroll, and the not-found and failure messages. A crew row's click is
 * checked on its own.
 */
#include "BackendTest.h"

#include "AdaptiveGrid.h"
#include "CrewBlocks.h"
#include "CrewPageView.h"
#include "GameCrew.h"
#include "PageFrame.h"
#include "SmallScreen.h"

#include <QDialog>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {
using Response = FixtureBackend::Response;
class CrewPageViewTest : public BackendTest
{
protected:
    // A crew with `mates` crewmates, `games` games and the given quarters.
    static QByteArray crew(int mates, int games, const char *quarters)
    {
        QByteArray mateList, gameList;
        for (int i = 0; i < mates; ++i)
            mateList += (i ? "," : "") + QByteArray(R"({"name":"Official )") + QByteArray::number(i)
                + R"(","slug":"o)" + QByteArray::number(i) + R"(","games":)" + QByteArray::number(20 - i) + "}";
        for (int i = 0; i < games; ++i)
            gameList += (i ? "," : "") + QByteArray(R"({"id":"g)") + QByteArray::number(i) + R"("})";
        // The crew's name has two spaces, unlike the target's, so whatever the page shows for the
        // name must still render.
        return R"({"league":"nfl","crew":{"slug":"x","name":"Pat  Doyle","byQuarterPerGame":)" + QByteArray(quarters)
            + R"(,"crewmates":[)" + mateList + R"(]},"games":[)" + gameList + "]}";
    }
};
} // namespace

TEST_F(CrewPageViewTest, CardsAndListsFollowTheDocumentWithinTheirCaps)
{
    const struct
    {
        int mates, games;
        const char *quarters;
        QStringList cards;
        qsizetype shownMates, shownGames;
    } cases[] = {
        {12, 40, "[1,2,4,2]",
         {QStringLiteral("tendencies"), QStringLiteral("quarters"), QStringLiteral("worksWith")}, 8, 30},
        {3, 1, "[1,2,4]", {QStringLiteral("tendencies"), QStringLiteral("worksWith")}, 3, 1},
        {0, 0, "[1,2,3,4,5]", {QStringLiteral("tendencies")}, 0, 0},
    };
    for (const auto &c : cases) {
        backend().respond(QStringLiteral("/v1/officials/nfl/x"), Response::json(crew(c.mates, c.games, c.quarters)));
        CrewPageView view({QStringLiteral("nfl"), QStringLiteral("x"), QStringLiteral("Pat Doyle")}, Qt::green);
        // Checked before any event is processed, so the constructor itself must show the spinner.
        EXPECT_EQ(view.frame().body(), PageFrame::Body::spinner) << "the first frame";
        // The frame's label is the league, upper-cased.
        EXPECT_EQ(view.frame().label(), u"NFL");
        ASSERT_TRUE(waitUntil([&] { return view.frame().body() == PageFrame::Body::content; }));
        // Drops the override once this case has loaded, so the next case starts from the backend's
        // usual answers.
        backend().clearOverrides();
        ASSERT_TRUE(view.cardGrid());
        EXPECT_EQ(view.cardGrid()->ids(), c.cards);
        auto *mates = view.cardGrid()->widgetAs<CrewCountCard>(QStringLiteral("worksWith"));
        // A missing card or list counts as zero rows, matching the cases that expect neither.
        EXPECT_EQ(mates ? mates->rowCount() : 0, c.shownMates);
        auto *games = view.frame().content()->findChild<CrewGamesList *>();
        EXPECT_EQ(games ? games->rowCount() : 0, c.shownGames);
        EXPECT_TRUE(view.frame().content()->findChild<CrewDisclaimer *>()) << "always shown";
        auto *header = view.frame().content()->findChild<CrewHeader *>();
        ASSERT_TRUE(header);
        // The header reads 0 games whatever the games list holds; the generated crew has no count
        // of its own for this line.
        EXPECT_EQ(header->gamesLine(), QStringLiteral("CREW  \u00B7  0 GAMES"));
    }
}

// Opened from a game sheet on a small screen, the page and the frame the
// window manager adds lie inside the screen, and the page scrolls to its
// last game and the closing note.
TEST_F(CrewPageViewTest, OnASmallScreenThePageAndItsFrameFitAndItScrollsToItsDisclaimer)
{
    // Enough crewmates and games to make the page taller than the small screen.
    backend().respond(QStringLiteral("/v1/officials/nfl/x"), Response::json(crew(12, 40, "[1,2,4,2]")));
    QDialog sheet;
    auto *layout = new QVBoxLayout(&sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *view = new CrewPageView({QStringLiteral("nfl"), QStringLiteral("x"), QStringLiteral("Pat Doyle")}, Qt::green,
                                  &sheet);
    layout->addWidget(view);
    // Puts the view's screen fitting on the small test screen before the sheet is shown.
    onSmallScreen(view->frame().screenFit());
    sheet.resize(560, 640);
    sheet.show();
    ASSERT_TRUE(waitUntil([&] { return view->frame().body() == PageFrame::Body::content; }));
    // The thin frame's margins arrive after the show and trigger a second fit.
    frameArrives(view->frame().screenFit(), &sheet, kThinFrame);
    const QRect framed = sheet.geometry().marginsAdded(kThinFrame);
    EXPECT_TRUE(kLaptopScreen.contains(framed)) << framed;
    EXPECT_EQ(sheet.width(), CrewPageView::preferredPageSize.width());

    QScrollArea *scroll = view->frame().scrollArea();
    ASSERT_TRUE(waitUntil([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
    const auto *disclaimer = view->frame().content()->findChild<CrewDisclaimer *>();
    ASSERT_NE(disclaimer, nullptr);
    // The disclaimer is the page's closing note, so seeing it at the end of the scroll means the
    // page scrolled to its bottom.
    EXPECT_TRUE(shownAtTheEnd(scroll, disclaimer));
}

TEST_F(CrewPageViewTest, NotFoundAndFailureTexts)
{
    // The "nobody" path gets no override and takes the backend's usual not-found answer; "down"
    // fails with 503 and an error text.
    backend().respond(QStringLiteral("/v1/officials/nfl/down"), Response::withStatus(503, R"({"error":"feed down"})"));
    CrewPageView missing({QStringLiteral("nfl"), QStringLiteral("nobody"), {}}, Qt::green);
    CrewPageView down({QStringLiteral("nfl"), QStringLiteral("down"), {}}, Qt::green);
    // Both views load at once, and the wait ends only when both show a message.
    ASSERT_TRUE(waitUntil([&] {
        return missing.frame().body() == PageFrame::Body::message && down.frame().body() == PageFrame::Body::message;
    }));
    EXPECT_EQ(missing.frame().message(), u"No games recorded for this crew yet");
    EXPECT_EQ(down.frame().message(), u"Couldn't load this page");
    // The detail is the error field of the failed answer.
    EXPECT_EQ(down.frame().messagePage().detail(), u"feed down");
}

TEST(CrewRowTest, AClickAnywhereTaps)
{
    CrewRow row(CrewChief{QStringLiteral("Ron Tessaro"), QStringLiteral("ron-tessaro")}, Qt::green);
    // Sized to its hint first so the row has a real area to be clicked.
    row.resize(row.sizeHint());
    QSignalSpy taps(&row, &CrewRow::tapped);
    row.click();
    EXPECT_EQ(taps.count(), 1);
    EXPECT_EQ(row.name(), u"Ron Tessaro");
}
