/*
 * Tests the small pieces the score widgets draw with: shortening player names, choosing the start
 * text of a scheduled game, choosing a side's starter, the empty-state title and the corner badge
 * with its "Next page" tap region. The start-text tests set a fixed clock and the New York zone,
 * because whether a game counts as "today" depends on local time. The layout tests paint into a
 * TextRecorder and compare where the recorded strings fall, instead of comparing pixels.
 */
#include "Clock.h"
#include "ScoresWidgetViews.h"
#include "TextRecorder.h"
#include "WidgetFamily.h"
#include "WidgetGameCards.h"

#include <QPainter>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::widgets;

// The last word is kept, and a preceding name is added only for "Jr."/"jr.", "III" or "V". "Jr,"
// with a comma is not taken as a suffix, extra spaces are trimmed, and input that is only spaces
// comes back unchanged.
TEST(ShortPlayerName, KeepsTheLastNameAndAGenerationalSuffix)
{
    const struct
    {
        QString name;
        QString expected;
    } cases[] = {
        {"Calvin Holloway", "Holloway"},
        {"Dale Fenwick Jr.", "Fenwick Jr."},
        {"Dale Fenwick jr.", "Fenwick jr."},
        {"Robert Gaffney III", "Gaffney III"},
        {"Omar Beckford Jr,", "Jr,"},
        {"Jr.", "Jr."},
        {"Sandy   Alvarado ", "Alvarado"},
        {"", ""},
        {"   ", "   "},
        {"Marvin Hollis V", "Hollis V"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shortPlayerName(c.name), c.expected) << '"' << c.name.toStdString() << '"';
}

TEST(UpcomingCard, AStartTextCarriesItsDayUnlessTheGameIsToday)
{
    // At 17:00 UTC it is noon on 12/14 in New York, and that local day decides what counts as
    // today.
    const QTimeZone zone("America/New_York");
    ScopedClock clock(QDateTime::fromString("2026-12-14T17:00:00Z", Qt::ISODate), zone);
    UpcomingGame game;
    game.scheduledTime = QStringLiteral("12/14 - 8:15 PM");
    const struct
    {
        const char *name;
        std::optional<QDateTime> date;
        QString time;
        QString expected;
    } cases[] = {
        {"today", QDateTime::fromString("2026-12-15T01:15:00Z", Qt::ISODate), "12/14 - 8:15 PM", "8:15 PM"},
        {"tomorrow", QDateTime::fromString("2026-12-15T23:00:00Z", Qt::ISODate), "12/15 - 6:00 PM", "12/15 - 6:00 PM"},
        {"no date", std::nullopt, "12/14 - 8:15 PM", "12/14 - 8:15 PM"},
        {"no separator", QDateTime::fromString("2026-12-14T20:00:00Z", Qt::ISODate), "3:00 PM", "3:00 PM"},
        {"first separator only", QDateTime::fromString("2026-12-14T20:00:00Z", Qt::ISODate), "a - b - c", "b - c"},
        {"bare time tomorrow", QDateTime::fromString("2026-12-16T00:30:00Z", Qt::ISODate), "7:30 PM", "Tue - 7:30 PM"},
        {"bare time tomorrow in UTC, today here", QDateTime::fromString("2026-12-15T02:00:00Z", Qt::ISODate), "9:00 PM",
         "9:00 PM"},
    };
    for (const auto &c : cases) {
        game.scheduledDate = c.date;
        game.scheduledTime = c.time;
        EXPECT_EQ(upcomingStartText(game), c.expected) << c.name;
    }
}

// The start time is what a scheduled game's card is read for: it shows
// whole, and the league label beside it takes what is left.
TEST(UpcomingCard, TheStartTimeShowsWholeBesideALongLeague)
{
    // A card of the large and medium families' two columns.
    const qreal cardWidth = (widgetkit::familySize(widgetkit::WidgetFamily::systemLarge).width() - 12) / 2.0;
    const struct
    {
        Sport sport;
        const char *start;
    } cases[] = {
        {Sport::soccer, "Dec 16 \u00b7 12:00 PM"},
        {Sport::cbase, "12/16 - 11:30"},
        {Sport::nfl, "12/16 - 1:00"},
        {Sport::mlb, "TBD"},
    };
    for (const auto &c : cases) {
        WidgetUpcomingGame card;
        card.sport = c.sport;
        card.game.awayAbbr = QStringLiteral("SRB");
        card.game.homeAbbr = QStringLiteral("BRA");
        card.game.scheduledTime = QString::fromUtf8(c.start);
        TextRecorder recorder(QSizeF(cardWidth, kWidgetCardHeight).toSize());
        {
            QPainter painter(&recorder);
            paintUpcomingWidgetCard(painter, QRectF(0, 0, cardWidth, kWidgetCardHeight), card, Qt::green);
        }
        const TextRecorder::Text *start = recorder.find(card.game.scheduledTime);
        ASSERT_TRUE(start) << c.start;
        // The start text must end at least 10 px inside the card's right edge.
        EXPECT_LE(start->right(), cardWidth - 10) << c.start;
        for (const TextRecorder::Text &t : recorder.texts()) {
            // The clock symbol before it is drawn as a glyph too.
            if (t.left() > start->left() && std::abs(t.baseline.y() - start->baseline.y()) < 4) {
                EXPECT_GE(t.left(), start->right()) << t.text.toStdString() << " overlaps " << c.start;
            }
        }
    }
}

TEST(UpcomingCard, TheStarterIsTheQuarterbackElseTheProbablePitcher)
{
    UpcomingGame game;
    // The away side has no quarterback, so its probable pitcher is used. The home side's
    // quarterback wins over its pitcher.
    game.awayQB = QString();
    game.awayProbable = QStringLiteral("Logan Webb");
    game.homeQB = QStringLiteral("Jalen Hurts");
    game.homeProbable = QStringLiteral("Zack Wheeler");
    EXPECT_EQ(sideStarter(game, true), QStringLiteral("Logan Webb"));
    EXPECT_EQ(sideStarter(game, false), QStringLiteral("Jalen Hurts"));
    game.awayProbable = QString();
    // With neither name present, there is no starter at all rather than an empty name.
    EXPECT_EQ(sideStarter(game, true), std::nullopt);
}

TEST(ScoresEmptyView, NamesTheLeagueItIsSetTo)
{
    EXPECT_EQ(emptyTitle(SportParam::live), QStringLiteral("No live games right now"));
    // The league's short label goes into the title; the all-leagues param reads as "live".
    EXPECT_EQ(emptyTitle(SportParam::nfl), QStringLiteral("No NFL games right now"));
    EXPECT_EQ(emptyTitle(SportParam::soccer), QStringLiteral("No World Cup games right now"));
    EXPECT_EQ(emptyTitle(SportParam::cbase), QStringLiteral("No College Baseball games right now"));
}

TEST(ScoresCornerBadge, TheButtonAsksForThePageAfterTheOneShown)
{
    // The canvas is 364 by 382, and every tap region must fall inside it.
    QImage image(364, 382, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const QDateTime now = QDateTime::fromString("2026-12-14T17:00:00Z", Qt::ISODate);
    // A single page draws only the time and gives no tap region.
    EXPECT_TRUE(paintCornerBadge(painter, image.size(), Qt::green, now, 1, 1).isEmpty()) << "one page: time only";
    for (const auto &[page, total] : {std::pair{2, 3}, std::pair{3, 3}}) {
        const auto regions = paintCornerBadge(painter, image.size(), Qt::green, now, page, total);
        ASSERT_EQ(regions.size(), 1);
        EXPECT_EQ(regions[0].intent.type, QStringLiteral("NextPageIntent"));
        // The button asks for the page after the one shown, as a string, even on the last page: 3
        // of 3 asks for 4.
        EXPECT_EQ(regions[0].intent.values.value("startPage"), QString::number(page + 1));
        EXPECT_TRUE(QRectF(0, 0, 364, 382).contains(regions[0].rect));
    }
}
