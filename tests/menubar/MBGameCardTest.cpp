/*
 * Checks the menu bar game card and its parts. MBCardFacts::of turns a Game and a sport into red
 * zone, possession and timeout badge. MBGameCard builds an away and a home MBScoreRow, sizes
 * itself by its league's situation block, and must not repaint when handed an unchanged game.
 * Score rows flash on a change for a hold that ManualHolds ends only when a test says so.
 * MBBaseballSit, MBGolfRow and logo downloads against the BackendTest server are checked
 * separately, and the MBScoreFlash fixture sets an accent, wires both rows to the manual timer and
 * shows the card before each of its tests.
 */
#include "MBGameCard.h"

#include "AccentSettings.h"
#include "BackendTest.h"
#include "ClientRequests.h"
#include "LogoCache.h"
#include "ManualHolds.h"
#include "MBBaseballSit.h"
#include "MBGolfRow.h"
#include "MBScoreRow.h"
#include "PaintCounter.h"

#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace orvanta;

namespace {

// Builds a game with away ID "6" (DAL) and home ID "21" (PHI) and an empty Situation. Tests match
// possession and timeout team IDs against these two IDs, and pass other detail strings to reach
// the two-minute cases.
Game footballGame(const QString &detail = QStringLiteral("8:41 - 3rd"))
{
    Game game;
    game.id = QStringLiteral("401772602");
    game.awayAbbr = QStringLiteral("DAL");
    game.homeAbbr = QStringLiteral("PHI");
    game.awayID = QStringLiteral("6");
    game.homeID = QStringLiteral("21");
    game.awayScore = QStringLiteral("10");
    game.homeScore = QStringLiteral("14");
    game.detail = detail;
    game.situation = Situation{};
    return game;
}

// Gives a Situation whose last play is a timeout credited to `team`: "21" or "6" names home or
// away, another ID names neither, and std::nullopt credits nobody. The play text always names PHI,
// yet timeoutBy("6") must give "TO · DAL", so the badge cannot be read from that text.
Situation timeoutBy(const std::optional<QString> &team)
{
    Situation situation;
    situation.lastPlayType = QStringLiteral("Timeout");
    situation.lastPlayText = QStringLiteral("Timeout #2 by PHI at 02:00.");
    situation.lastPlayTeamID = team;
    return situation;
}

// Sets the shared accent for its own lifetime and puts the earlier value back on destruction, so
// one test's accent does not carry into the next. Nested instances restore in reverse order, each
// to what it found.
class ScopedAccent
{
public:
    explicit ScopedAccent(const QString &raw) : m_before(AccentSettings::instance().accentRaw())
    {
        AccentSettings::instance().setAccentRaw(raw);
    }
    ~ScopedAccent() { AccentSettings::instance().setAccentRaw(m_before); }

private:
    // The accent read before the change, which the destructor restores.
    QString m_before;
};

} // namespace

// Each case runs one Situation and clock text through MBCardFacts::of for a sport. For example,
// timeoutBy("21") at "5:12 - 4th" in the NFL gives "TO · PHI". The same play at "2:00 - 4th" in
// college football gives no badge, because it counts as the two-minute stoppage. Possession "99"
// matches neither team ID, so no abbreviation is shown.
TEST(MBCardFacts, RedZonePossessionAndTimeoutBadge)
{
    struct Case
    {
        const char *name;
        Sport sport;
        QString detail;
        Situation situation;
        bool redZone;
        QString possession;
        std::optional<QString> badge;
    };
    Situation redZoneHome;
    redZoneHome.isRedZone = true;
    redZoneHome.possession = QStringLiteral("21");
    Situation awayBall;
    awayBall.possession = QStringLiteral("6");
    Situation strangerBall;
    strangerBall.possession = QStringLiteral("99");
    const QString twoMinutes = QStringLiteral("2:00 - 4th");

    const QList<Case> cases{
        {"NFL red zone, home has the ball", Sport::nfl, "0:38 - 2nd", redZoneHome, true, "PHI", std::nullopt},
        {"basketball never has a red zone or a ball", Sport::nba, "0:38 - 2nd", redZoneHome, false, "", std::nullopt},
        {"away has the ball", Sport::cfb, "3:10 - 1st", awayBall, false, "DAL", std::nullopt},
        {"ball with neither team", Sport::nfl, "3:10 - 1st", strangerBall, false, "", std::nullopt},
        {"NFL timeout at the two-minute mark is a timeout", Sport::nfl, twoMinutes, timeoutBy("21"), false, "",
         QStringLiteral("TO · PHI")},
        {"college two-minute stoppage in the 4th is no timeout", Sport::cfb, twoMinutes, timeoutBy("21"), false, "",
         std::nullopt},
        {"college two-minute stoppage in the 2nd is no timeout", Sport::cfb, "2:00 - 2nd", timeoutBy("21"), false, "",
         std::nullopt},
        {"college timeout at another time", Sport::cfb, "5:12 - 4th", timeoutBy("6"), false, "",
         QStringLiteral("TO · DAL")},
        {"timeout by neither team", Sport::nfl, "5:12 - 4th", timeoutBy("99"), false, "", QStringLiteral("TO")},
        {"timeout credited to nobody", Sport::nfl, "5:12 - 4th", timeoutBy(std::nullopt), false, "", std::nullopt},
        {"basketball timeout shows no badge", Sport::nba, "5:12 - 4th", timeoutBy("21"), false, "", std::nullopt},
    };
    for (const Case &c : cases) {
        // The detail comes from the case because the timeout rule reads the clock and period from
        // it.
        Game game = footballGame(c.detail);
        game.situation = c.situation;
        const MBCardFacts facts = MBCardFacts::of(game, c.sport);
        EXPECT_EQ(facts.redZone, c.redZone) << c.name;
        EXPECT_EQ(facts.possessionAbbr, c.possession) << c.name;
        EXPECT_EQ(facts.timeoutBadge, c.badge) << c.name;
    }
}

// Possession "6" is the away ID, so only the away row shows the ball.
TEST(MBGameCard, BallIsShownOnTheLineOfTheTeamThatHasIt)
{
    Game game = footballGame();
    game.situation->possession = QStringLiteral("6");
    MBGameCard card(game, Sport::nfl, Qt::green, {});
    EXPECT_TRUE(card.awayRow()->hasBall());
    EXPECT_FALSE(card.homeRow()->hasBall());

    // Empty abbreviations and no ball: nobody has it.
    game.awayAbbr.clear();
    game.homeAbbr.clear();
    game.situation->possession.reset();
    // The same card, handed a game with no possession, must drop the ball it showed for the
    // earlier game.
    card.setGame(game, Sport::nfl);
    EXPECT_FALSE(card.awayRow()->hasBall());
    EXPECT_FALSE(card.homeRow()->hasBall());
}

// The baseline is an MLB game with no situation at all. Baseball grows for any Situation, even an
// empty one. Football grows only once there is down-and-distance text. Basketball adds no block
// even with that text, so it keeps the bare height.
TEST(MBGameCard, CardGrowsOnlyForTheSituationBlockOfItsLeague)
{
    Game baseball = footballGame();
    baseball.situation.reset();
    const int bare = MBGameCard(baseball, Sport::mlb, Qt::green, {}).sizeHint().height();
    baseball.situation = Situation{};
    EXPECT_GT(MBGameCard(baseball, Sport::mlb, Qt::green, {}).sizeHint().height(), bare);

    Game football = footballGame();
    EXPECT_EQ(MBGameCard(football, Sport::nfl, Qt::green, {}).sizeHint().height(), bare);
    football.situation->downDistanceText = QStringLiteral("3rd & 4 at PHI 22");
    EXPECT_GT(MBGameCard(football, Sport::nfl, Qt::green, {}).sizeHint().height(), bare);
    EXPECT_EQ(MBGameCard(football, Sport::nba, Qt::green, {}).sizeHint().height(), bare);
}

namespace {

// What a widget was asked to paint.
class PaintedRegion : public QObject
{
public:
    // Union of every paint region the card has received since this filter was installed.
    QRegion region;

protected:
    // Returns false so the card still paints; the filter only records the region.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace

// A poll hands every card its game again: the same game repaints nothing,
// a new score repaints the card.
TEST(MBGameCard, TheSameGameAgainRepaintsNothing)
{
    // Sized to its hint, but never narrower than 240 pixels, before the first paint.
    MBGameCard card(footballGame(), Sport::nfl, Qt::green, {});
    card.resize(card.sizeHint().expandedTo(QSize(240, 0)));
    PaintCounter counter;
    card.installEventFilter(&counter);
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card, 30000));
    // Waits for the first paint so that later counts only measure repaints caused after it.
    ASSERT_TRUE(waitUntil([&] { return counter.paints.value(&card) > 0; })) << "the first paint";

    PaintedRegion painted;
    card.installEventFilter(&painted);
    // The count starts over here, so only paints after the repeated setGame are counted.
    counter.paints.clear();
    card.setGame(footballGame(), Sport::nfl);
    // A corner repainted, asked for after the game: a repaint the game asked
    // for comes before it or with it.
    const QRect corner(0, 0, 1, 1);
    // The 1x1 update acts as a marker. Once its paint has arrived, any repaint that setGame queued
    // has arrived too. Exactly one paint, covering only the corner, therefore shows that setGame
    // asked for no repaint.
    card.update(corner);
    ASSERT_TRUE(waitUntil([&] { return counter.paints.value(&card) > 0; }));
    EXPECT_EQ(counter.paints.value(&card), 1);
    EXPECT_EQ(painted.region, QRegion(corner));

    Game scored = footballGame();
    scored.homeScore = QStringLiteral("24");
    card.setGame(scored, Sport::nfl);
    EXPECT_TRUE(waitUntil([&] { return counter.paints.value(&card) >= 1; }));
}

// countText() is empty unless both balls and strikes are set. Zero counts as known, giving "0-0".
TEST(MBBaseballSit, CountOnlyWhenBallsAndStrikesAreKnown)
{
    const auto count = [](std::optional<int> balls, std::optional<int> strikes) {
        Situation situation;
        situation.balls = balls;
        situation.strikes = strikes;
        return MBBaseballSit{situation, Qt::green}.countText();
    };
    EXPECT_EQ(count(2, 1), QStringLiteral("2-1"));
    EXPECT_EQ(count(0, 0), QStringLiteral("0-0"));
    EXPECT_EQ(count(std::nullopt, 1), QString());
    EXPECT_EQ(count(3, std::nullopt), QString());
}

// Shows a 240-pixel-wide NFL card under a lime accent. Both score rows take their flash hold from
// ManualHolds, so a hold ends only when a test calls endNext().
class MBScoreFlash : public ::testing::Test
{
protected:
    void SetUp() override
    {
        card = std::make_unique<MBGameCard>(footballGame(), Sport::nfl, Qt::green, std::function<void()>{});
        // Both rows share one manual timer, so holds.started collects the holds begun by either
        // row.
        card->awayRow()->setHoldTimer(holds.timer());
        card->homeRow()->setHoldTimer(holds.timer());
        card->resize(240, card->sizeHint().height());
        card->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(card.get(), 30000));
    }
    // Changes only the away score of the card's current game and hands the game back, as a poll
    // would. Because the home score is unchanged, only the away row should flash.
    void score(const char *away)
    {
        Game game = card->game();
        game.awayScore = QString::fromLatin1(away);
        card->setGame(game, Sport::nfl);
    }

    // Declared before the card, so the card is destroyed first and the accent is restored last.
    ScopedAccent accent{QStringLiteral("lime")};
    ManualHolds holds;
    std::unique_ptr<MBGameCard> card;
};

// The score as first shown does not flash, and a change made while the card is hidden does not
// flash either.
TEST_F(MBScoreFlash, FirstAppearanceAndHiddenCardsDoNotFlash)
{
    EXPECT_FALSE(card->awayRow()->flashScore());
    EXPECT_FALSE(card->homeRow()->flashScore());
    card->hide();
    score("17");
    EXPECT_FALSE(card->awayRow()->flashScore());
}

// A change turns the flash on and starts one hold of flashHoldMs. Ending that hold sends the
// second flashScoreChanged, carrying false. flashProgress reaches 0.0 only later, so the test
// waits for it rather than checking at once.
TEST_F(MBScoreFlash, ChangeHighlightsForTheHoldThenEnds)
{
    QSignalSpy changes(card->awayRow(), &MBScoreRow::flashScoreChanged);
    score("3");
    EXPECT_TRUE(card->awayRow()->flashScore());
    EXPECT_FALSE(card->homeRow()->flashScore());
    ASSERT_EQ(holds.started.size(), 1);
    EXPECT_EQ(holds.started.first().length, std::chrono::milliseconds(MBScoreRow::flashHoldMs));

    holds.endNext();
    ASSERT_EQ(changes.size(), 2);
    EXPECT_TRUE(changes.first().first().toBool());
    EXPECT_FALSE(changes.last().first().toBool());
    EXPECT_TRUE(waitUntil([&] { return card->awayRow()->flashProgress() == 0.0; }));
}

// Two quick changes keep one flash on. Ending the first hold turns it off, and ending any later
// holds sends no further signal, so the spy sees exactly two.
TEST_F(MBScoreFlash, SecondChangeInsideTheHoldDoesNotExtendIt)
{
    QSignalSpy changes(card->awayRow(), &MBScoreRow::flashScoreChanged);
    score("13");
    score("16");
    EXPECT_TRUE(card->awayRow()->flashScore());

    // Ended by the first change's hold, not drawn out by the second's.
    holds.endNext();
    EXPECT_FALSE(card->awayRow()->flashScore());
    while (!holds.started.isEmpty())
        holds.endNext();
    EXPECT_EQ(changes.size(), 2);   // one on, one off
}

// The hold's context is the away row. Destroying the card therefore takes the row with it, and
// ending the hold afterwards must run nothing on the freed widgets; the test passes if endNext()
// does not crash.
TEST_F(MBScoreFlash, CardDestroyedMidFlashIsSafe)
{
    score("24");
    ASSERT_TRUE(card->awayRow()->flashScore());
    ASSERT_EQ(holds.started.size(), 1);
    // The hold ends with the row: it runs nothing on a card that is gone.
    EXPECT_EQ(holds.started.first().context.data(), card->awayRow());
    card.reset();
    holds.endNext();
}

// First waits for the flash to reach full strength, then reads the fill. Under lime the fill is
// flat in the card's green. Each ScopedAccent in the loop lasts one pass, so the accent is back to
// lime before the next name is tried.
TEST_F(MBScoreFlash, PlainThemesTurnToTheAccentGradientThemesKeepTheirFill)
{
    score("30");
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->awayRow()->flashProgress() >= 1.0; }, 30000));
    EXPECT_EQ(card->awayRow()->scoreFill().kind, GradientSpec::Kind::flat);
    EXPECT_EQ(card->awayRow()->scoreFill().firstColor(), QColor(Qt::green));

    for (const char *raw : {"tieDye", "vice", "cosmic"}) {
        ScopedAccent gradient{QString::fromLatin1(raw)};
        EXPECT_NE(card->awayRow()->scoreFill().kind, GradientSpec::Kind::flat) << raw;
    }
    ScopedAccent beach{QStringLiteral("beach")};
    EXPECT_EQ(card->awayRow()->scoreFill().firstColor(), QColor(Qt::green));
}

// Under par ("-3") takes the accent and exactly "E" is white. Everything else falls to red: over
// par, an empty score, and a lowercase "e". Colours are compared by rgba because the red is built
// from floats.
TEST(MBGolfRow, ScoreColourByPar)
{
    const QColor accent(Qt::green);
    const QColor red = QColor::fromRgbF(1.0f, 0.4f, 0.4f);
    const QList<QPair<QString, QColor>> cases{
        {QStringLiteral("-3"), accent}, {QStringLiteral("E"), Qt::white}, {QStringLiteral("+2"), red},
        {QString(), red},               {QStringLiteral("e"), red},
    };
    for (const auto &[score, colour] : cases) {
        GolfPlayer player;
        player.score = score;
        EXPECT_EQ(MBGolfRow(player, accent).scoreColor().rgba(), colour.rgba()) << score.toStdString();
    }
}

// For two widths with the rect starting at x=12, the score and thru columns keep their fixed
// widths. Thru ends at the right edge (12 + 496 = 508 for the first width), and the name column
// takes what is left without reaching past the score column.
TEST(MBGolfRow, ScoreAndThruKeepTheirWidthsWhateverTheName)
{
    for (const qreal width : {496.0, 636.0}) {
        const MBGolfColumns columns = MBGolfColumns::in(QRectF(12, 7, width, 16));
        EXPECT_DOUBLE_EQ(columns.scoreRect.width(), MBGolfColumns::score);
        EXPECT_DOUBLE_EQ(columns.thruRect.width(), MBGolfColumns::thru);
        EXPECT_DOUBLE_EQ(columns.thruRect.right(), 12 + width);
        EXPECT_GE(columns.nameRect.width(), 0);
        EXPECT_LE(columns.nameRect.right(), columns.scoreRect.left());
    }
}

// Runs against the BackendTest server, so logo addresses are built on baseUrl().
class MBCardLogos : public BackendTest
{
};

// No logo request is made before the first paint, whether at once, queued, or due within 100 ms.
// Two paints then make exactly two requests, one per team, so painting again does not fetch again.
TEST_F(MBCardLogos, DownloadOnlyOnceTheCardIsPainted)
{
    Game game = footballGame();
    game.awayLogoURL = baseUrl() + QStringLiteral("/img/i/teamlogos/nfl/500/dal.png");
    game.homeLogoURL = baseUrl() + QStringLiteral("/img/i/teamlogos/nfl/500/phi.png");
    // Empties the shared cache so logos left by earlier tests cannot pass the check without a
    // request.
    LogoCache::shared().clearForTesting();
    const ClientRequests requests;
    MBGameCard card(game, Sport::nfl, Qt::green, {});
    card.resize(300, card.sizeHint().height());
    // Nothing before it is painted, at once, queued or on a timer due soon.
    EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(100), [&] { return requests.made() == 0; }));

    // grab() paints the card offscreen. The second grab checks that a repeat paint adds no request
    // while the first downloads are still pending.
    card.grab();
    card.grab();
    const auto cached = [](const MBScoreRow *row) { return LogoCache::shared().cached(row->logoAddress()).has_value(); };
    ASSERT_TRUE(waitUntil([&] { return cached(card.awayRow()) && cached(card.homeRow()); }));
    EXPECT_EQ(requests.made(), 2);
}
