/*
 * Checks the coach page view against a fixture backend. The view shows a spinner as soon as it is
 * built and then the page. Asking again for the same coach sends no new request. On a small screen
 * the page and its window frame fit the screen and it scrolls to its last line. Failures show a
 * message with the server's detail, and markup in the note is shown as plain text. The header
 * splits the name and draws a photo placeholder, and the outcome and league-block helpers pick
 * their lines and heights.
 */
#include "BackendTest.h"
#include "ClientRequests.h"

#include "CoachBlocks.h"
#include "CoachPageView.h"
#include "MarkupBait.h"
#include "PageFrame.h"
#include "SmallScreen.h"

#include <QDialog>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {
using Response = FixtureBackend::Response;
class CoachPageViewTest : public BackendTest
{
};
} // namespace

TEST_F(CoachPageViewTest, ShowsTheSpinnerFromTheFirstFrameThenThePage)
{
    // Lives for the whole test, so the count checked at the end covers the view's first load and
    // anything the second target might start.
    const ClientRequests requests;
    CoachPageView view({QStringLiteral("nfl"), QStringLiteral("dennis-albright"), QStringLiteral("Dennis Albright")},
                       Qt::green);
    // Nothing has been processed yet when this is checked, so the constructor itself must put the
    // frame into the spinner state rather than leaving it for a later tick.
    EXPECT_EQ(view.frame().body(), PageFrame::Body::spinner);
    EXPECT_EQ(view.frame().label(), u"HEAD COACH");
    // waitUntil keeps processing events until the load finishes; ASSERT stops the test here if it
    // times out, since the finds below would then have nothing to search.
    ASSERT_TRUE(waitUntil([&] { return view.frame().body() == PageFrame::Body::content; }));
    auto *header = view.frame().content()->findChild<CoachHeader *>();
    ASSERT_TRUE(header);
    // The first name goes on its own line and the rest forms the name line, both upper-cased.
    EXPECT_EQ(header->firstLine(), u"DENNIS");
    EXPECT_EQ(header->nameLine(), u"ALBRIGHT");
    // The caption comes from the tenure in the fixture document, with two spaces on each side of
    // the middle dot.
    EXPECT_EQ(header->caption(), QStringLiteral("3RD SEASON  \u00B7  SINCE 2024"));
    EXPECT_EQ(view.frame().content()->findChildren<CoachLeagueBlock *>().size(), 2);

    // The same coach again is no new request, at once or by the time a
    // timer started now fires.
    view.setTarget({QStringLiteral("nfl"), QStringLiteral("dennis-albright"), QStringLiteral("D. Albright")});
    // Only the display name differs, and a coach target's identity leaves the name out, so the
    // model must not start loading again.
    EXPECT_FALSE(view.model().isLoading());
    // Waiting 100 ms also catches a request that a timer started by setTarget would send later;
    // the path must still have been asked for exactly once.
    EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(100),
                            [&] { return requests.made(QStringLiteral("/v1/coach/nfl/dennis-albright")) == 1; }));
}

// On a small screen the page and the frame the window manager adds lie
// inside the screen, and the page scrolls to its last line.
TEST_F(CoachPageViewTest, OnASmallScreenThePageAndItsFrameFitAndItScrollsToItsLastLine)
{
    // The dialog stands in for the sheet the page is opened in; zero margins make its width equal
    // to the view's width.
    QDialog sheet;
    auto *layout = new QVBoxLayout(&sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *view = new CoachPageView({QStringLiteral("nfl"), QStringLiteral("dennis-albright"), QStringLiteral("Dennis Albright")},
                                   Qt::green, &sheet);
    layout->addWidget(view);
    // Puts the view's screen fitting on the small test screen before the sheet is shown, so that
    // fitting is applied from the first show.
    onSmallScreen(view->frame().screenFit());
    sheet.resize(520, 420);
    sheet.show();
    ASSERT_TRUE(waitUntil([&] { return view->frame().body() == PageFrame::Body::content; }));
    // The window manager's frame margins arrive only after the window is shown, which triggers a
    // second fit.
    frameArrives(view->frame().screenFit(), &sheet, kTallFrame);
    // The outer rectangle, geometry plus the tall frame's margins, must lie wholly inside the
    // laptop screen.
    const QRect framed = sheet.geometry().marginsAdded(kTallFrame);
    EXPECT_TRUE(kLaptopScreen.contains(framed)) << framed;
    // The width is not the 520 asked for in the resize above, so the fitting must set it to the
    // page's preferred width.
    EXPECT_EQ(sheet.width(), CoachPageView::preferredPageSize.width());

    QScrollArea *scroll = view->frame().scrollArea();
    // A maximum above zero means the content is taller than the viewport, so there is something to
    // scroll.
    ASSERT_TRUE(waitUntil([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
    const QWidget *last = lowestPiece(view->frame().content());
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(shownAtTheEnd(scroll, last));
}

TEST_F(CoachPageViewTest, FailuresShowTheirMessages)
{
    // A case with no response leaves the path to the backend's default; a case with one overrides
    // the path before the view asks for it.
    const struct
    {
        const char *key;
        std::optional<Response> response;
        const char *message;
        const char *detail;
    } cases[] = {
        {"nobody", std::nullopt, "No page for this coach", ""},
        {"broken", Response::withStatus(500, R"({"error":"coach store offline"})"), "Couldn't load this page",
         "coach store offline"},
    };
    for (const auto &c : cases) {
        if (c.response)
            backend().respond(QStringLiteral("/v1/coach/nfl/") + QLatin1String(c.key), *c.response);
        // The display name is left empty, so the message must not depend on a name.
        CoachPageView view({QStringLiteral("nfl"), QLatin1String(c.key), {}}, Qt::green);
        ASSERT_TRUE(waitUntil([&] { return view.frame().body() == PageFrame::Body::message; }));
        EXPECT_EQ(view.frame().message(), QLatin1String(c.message));
        // The detail is the server's error text; the not-found case has none.
        EXPECT_EQ(view.frame().messagePage().detail(), QLatin1String(c.detail));
    }
}

// The note comes from the coach's document: it is never rendered as markup.
TEST_F(CoachPageViewTest, MarkupInTheNoteIsShownAsWritten)
{
    // The bait wraps an ordinary sentence in markup, so a label that interprets markup would show
    // different text from the one stored.
    const MarkupBait bait;
    const QString note = bait.text(QStringLiteral("Playoff records include 2021."));
    const QString path = QStringLiteral("/v1/coach/nfl/dennis-albright");
    // Starts from the document the backend serves for this path, so only the note differs from the
    // usual fixture.
    const std::optional<QByteArray> served = backend().servedDocument(path);
    ASSERT_TRUE(served.has_value());
    QJsonObject document = QJsonDocument::fromJson(*served).object();
    document[QStringLiteral("note")] = note;
    backend().respond(path, Response::json(QJsonDocument(document).toJson()));

    CoachPageView view({QStringLiteral("nfl"), QStringLiteral("dennis-albright"), QStringLiteral("Dennis Albright")},
                       Qt::green);
    // The page gets its preferred width, and the tall height leaves room for every block.
    view.resize(CoachPageView::preferredPageSize.width(), 3000);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.frame().body() == PageFrame::Body::content; }));
    EXPECT_TRUE(shownAsWritten(bait, view, labelHolding(view, note), note));
}

TEST_F(CoachPageViewTest, HeaderKeepsTheSuffixWithTheFamilyNameAndTheMissingPhotoInItsCircle)
{
    // Built directly from a page without a model, so no request is made; the header's image path
    // is one the backend does not serve.
    CoachPage page;
    page.name = QStringLiteral("Harold Vance Jr.");
    page.headshot = QStringLiteral("/img/i/headshots/nfl/nobody.png");
    CoachHeader header(page);
    EXPECT_EQ(header.firstLine(), u"HAROLD");
    EXPECT_EQ(header.nameLine(), u"VANCE JR.");

    // The photo's circle is 96 points at (20, 4); its placeholder is drawn
    // before any answer comes.
    header.resize(500, header.heightForWidth(500));
    QImage image(header.size(), QImage::Format_ARGB32_Premultiplied);
    // The black fill shows through wherever the header paints nothing.
    image.fill(Qt::black);
    header.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor corner = image.pixelColor(20 + 4, 4 + 4);
    const QColor centre = image.pixelColor(20 + 48, 4 + 48);
    EXPECT_EQ(corner, QColor(Qt::black)) << "outside the circle, inside its square";
    EXPECT_GT(centre.lightness(), 20) << "the placeholder fills the circle";
}

TEST(CoachSeasonRows, OutcomeLines)
{
    const struct
    {
        // result and conf are each either absent, empty or set; line is the expected outcome, or
        // nullopt when none is expected.
        std::optional<QString> result, conf;
        std::optional<QString> line;
    } cases[] = {
        {QStringLiteral("Lost AFC Wild Card"), QStringLiteral("7-5"), QStringLiteral("Lost AFC Wild Card")},
        {QString(), QStringLiteral("7-5"), QString()},
        {std::nullopt, QStringLiteral("7-5"), QStringLiteral("7-5 CONF")},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    // An empty result yields an empty line rather than falling back to conf; only an absent result
    // falls back to the conference record with "CONF" after it.
    for (const auto &c : cases) {
        CoachSeasonRow row;
        row.result = c.result;
        row.conf = c.conf;
        EXPECT_EQ(CoachSeasonsList::outcomeLine(row), c.line);
    }

    CoachPriorSeason season;
    // Unlike outcomeLine, logOutcome treats an empty result like an absent one and falls back to
    // the postseason record.
    season.result = QString();
    season.post = CoachRecordLine{QStringLiteral("1-1"), 1, 1, {}};
    EXPECT_EQ(CoachLeagueBlock::logOutcome(season), u"1-1 POST");
    season.result = QStringLiteral("Won Super Bowl XL");
    EXPECT_EQ(CoachLeagueBlock::logOutcome(season), u"Won Super Bowl XL");
    // A season with neither result nor postseason record has no outcome at all.
    EXPECT_FALSE(CoachLeagueBlock::logOutcome(CoachPriorSeason{}));
}

TEST(CoachLeagueBlocks, ABlockWithOnlyItsLeagueIsJustTheHeading)
{
    CoachPrior bare;
    bare.league = QStringLiteral("abc");
    CoachLeagueBlock block(bare, Qt::green);
    // A block with only its league has no source line, only its heading.
    EXPECT_TRUE(block.sourceLine().isEmpty());
    CoachPrior full = bare;
    full.stints = QList<CoachPriorStint>{CoachPriorStint{}};
    full.stints->first().source = QStringLiteral("guide");
    full.log = QList<CoachPriorSeason>();
    CoachLeagueBlock withStint(full, Qt::green);
    EXPECT_EQ(withStint.sourceLine(), QStringLiteral("ENTERED BY HAND \u00B7 guide"));
    // A stint with a hand-entered source adds its line, so the block must grow.
    EXPECT_GT(withStint.blockHeight(400), block.blockHeight(400));
    full.log = QList<CoachPriorSeason>{CoachPriorSeason{}};
    EXPECT_GT(CoachLeagueBlock(full, Qt::green).blockHeight(400), withStint.blockHeight(400))
        << "a log adds its heading and row; an empty one adds nothing";
}
