/*
 * Drives FootballFieldView as a real widget. Each test sets fields, shows and resizes the view and
 * moves the clock. It then checks the easing of the ball, the timed touchdown box, height for
 * width, the accessible name and the drawn image. The view reads the global accent from
 * AccentSettings and the time pinned by ScopedClock, so tests that depend on either set it first.
 * Images come from QWidget::grab.
 */
#include "AccentSettings.h"
#include "Clock.h"
#include "FootballFieldView.h"

#include <QImage>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Builds a field for BUF at KC with the given spot and possession ID and a distance of 10. ID "2"
// is BUF and "12" is KC.
FootballField drive(int yards, const QString &possession)
{
    FootballField f;
    f.awayAbbr = QStringLiteral("BUF");
    f.homeAbbr = QStringLiteral("KC");
    f.awayID = QStringLiteral("2");
    f.homeID = QStringLiteral("12");
    f.situation.possession = possession;
    f.situation.endYardsToEndzone = yards;
    f.situation.distance = 10;
    return f;
}

// Builds a field with KC's ball at 3 yards and a rushing touchdown credited to KC. The play text
// is what tells one touchdown play from the next.
FootballField touchdown(const QString &text)
{
    FootballField f = drive(3, QStringLiteral("12"));
    f.situation.lastPlayType = QStringLiteral("Rushing Touchdown");
    f.situation.lastPlayText = text;
    f.situation.lastPlayTeamID = QStringLiteral("12");
    return f;
}

// Sets the global accent for its lifetime and puts the previous value back in its destructor.
// Copying is deleted so the restore runs only once.
class StoredAccent
{
public:
    explicit StoredAccent(const QString &raw) : m_previous(AccentSettings::instance().accentRaw())
    {
        AccentSettings::instance().setAccentRaw(raw);
    }
    ~StoredAccent() { AccentSettings::instance().setAccentRaw(m_previous); }
    StoredAccent(const StoredAccent &) = delete;
    StoredAccent &operator=(const StoredAccent &) = delete;

private:
    QString m_previous;
};

QImage picture(FootballFieldView &view)
{
    return view.grab().toImage();
}

// Returns a fixed UTC instant plus an offset in milliseconds, so every time in these tests reads
// as an offset from the same start.
QDateTime at(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(1'800'000'000'000 + ms, QTimeZone::utc());
}

} // namespace

TEST(FootballFieldView, MovesTheBallOnlyWhileTheSameSideHasIt)
{
    FootballFieldView view(drive(40, QStringLiteral("2")));
    view.resize(600, 260);
    // Off screen nothing eases.
    view.setField(drive(36, QStringLiteral("2")));
    EXPECT_FALSE(view.isMoving());
    view.show();

    // Once the view is shown, the same side moving from 36 to 32 yards eases the ball.
    view.setField(drive(32, QStringLiteral("2")));
    EXPECT_TRUE(view.isMoving());

    // A change of possession redraws in place, even though the spot moved.
    view.setField(drive(68, QStringLiteral("12")));
    EXPECT_FALSE(view.isMoving());

    // Nothing that moves the ball: nothing to ease.
    FootballField clockOnly = drive(68, QStringLiteral("12"));
    clockOnly.clock = QStringLiteral("3:10");
    view.setField(clockOnly);
    EXPECT_FALSE(view.isMoving());
}

TEST(FootballFieldView, TouchdownBoxLastsFiveSecondsAndRestartsOnlyOnANewPlay)
{
    // ScopedClock pins the time at offset 0, and clock.set moves it; the box's visibility is
    // judged against that time.
    ScopedClock clock(at(0));
    FootballFieldView view(drive(8, QStringLiteral("12")));
    view.resize(600, 260);
    view.show();
    EXPECT_FALSE(view.isTouchdownVisible());

    view.setField(touchdown(QStringLiteral("B.Okoro 3 yd run")));
    EXPECT_TRUE(view.isTouchdownVisible());
    clock.set(at(4'000));
    view.setField(touchdown(QStringLiteral("B.Okoro 3 yd run"))); // the same play on the next poll
    // The box counts from the first sighting at 0, so the repeat at 4 s still leaves it ending at
    // exactly 5 s: 4 999 shows it and 5 000 does not.
    clock.set(at(4'999));
    EXPECT_TRUE(view.isTouchdownVisible());
    clock.set(at(5'000));
    EXPECT_FALSE(view.isTouchdownVisible());

    // A new play text at 5 s starts a fresh five seconds, so the box is still shown at 9 999.
    view.setField(touchdown(QStringLiteral("C.Alvarado pass to N.Pruitt for 12 yards, TOUCHDOWN")));
    EXPECT_TRUE(view.isTouchdownVisible());
    clock.set(at(9'999));
    EXPECT_TRUE(view.isTouchdownVisible());

    // The game ends: a final call puts the box away at once.
    FootballField final = touchdown(QStringLiteral("C.Alvarado pass to N.Pruitt for 12 yards, TOUCHDOWN"));
    final.finalCall = FootballFinal{QStringLiteral("KC"), {}, QStringLiteral("CHIEFS WIN"), std::nullopt};
    view.setField(final);
    EXPECT_FALSE(view.isTouchdownVisible());
}

TEST(FootballFieldView, AViewShownDuringATouchdownAnnouncesItAndKeepsItAcrossAPossessionChange)
{
    ScopedClock clock(at(0));
    FootballFieldView view(touchdown(QStringLiteral("B.Okoro 3 yd run")));
    EXPECT_FALSE(view.isTouchdownVisible()); // not on screen yet
    view.resize(600, 260);
    clock.set(at(1'000));
    // The five seconds start when the view is shown at 1 s, not when it was built.
    view.show();
    EXPECT_TRUE(view.isTouchdownVisible());

    FootballField kickoffSide = touchdown(QStringLiteral("B.Okoro 3 yd run"));
    kickoffSide.situation.possession = QStringLiteral("2");
    // Handing possession to BUF for the kickoff does not cut the box short; it still ends at 1 s +
    // 5 s = 6 s.
    clock.set(at(5'500));
    view.setField(kickoffSide);
    EXPECT_TRUE(view.isTouchdownVisible());
    clock.set(at(6'000));
    EXPECT_FALSE(view.isTouchdownVisible());
}

TEST(FootballFieldView, LastPlayRowAddsToTheHeightAndTheSummaryNamesTheField)
{
    FootballField quiet = drive(18, QStringLiteral("12"));
    quiet.fieldHeight = 200;
    FootballFieldView view(quiet);
    // With no last-play text, a width of 600 gives just the 200-point field height.
    EXPECT_EQ(view.heightForWidth(600), 200);
    EXPECT_EQ(view.accessibleName(), QStringLiteral("KC ball, 18 yards to the end zone, red zone"));

    FootballField played = quiet;
    played.situation.lastPlayText = QStringLiteral("B.Okoro left end to BUF 18 for 6 yards (D.Hollis).");
    view.setField(played);
    // At 900 wide, the last-play row adds more than 9 points.
    const int wide = view.heightForWidth(900);
    EXPECT_GT(wide, 200 + 9);
    // A narrow field wraps the text onto more lines.
    EXPECT_GT(view.heightForWidth(240), wide);
}

// The still layers are kept between frames: whatever changes what they
// show must draw them again, so a view that lived through a change looks
// as a new view made after it does.
TEST(FootballFieldView, KeptLayersFollowEveryChangeOfWhatTheyShow)
{
    struct Case
    {
        const char *name;
        FootballField before;
        std::function<void(FootballFieldView &)> change;
        FootballField after;
        QSize size;
    };
    const Case cases[] = {
        {"a neon accent", drive(6, QStringLiteral("12")),
         [](FootballFieldView &) { AccentSettings::instance().setAccentRaw(QStringLiteral("vice")); },
         drive(6, QStringLiteral("12")), {600, 260}},
        {"a plain accent after a neon one", drive(6, QStringLiteral("12")),
         [](FootballFieldView &) { AccentSettings::instance().setAccentRaw(QStringLiteral("pink")); },
         drive(6, QStringLiteral("12")), {600, 260}},
        {"a wider view", drive(45, QStringLiteral("2")), [](FootballFieldView &view) { view.resize(760, 260); },
         drive(45, QStringLiteral("2")), {760, 260}},
        {"the other side's ball near its goal", drive(6, QStringLiteral("12")),
         [](FootballFieldView &view) { view.setField(drive(6, QStringLiteral("2"))); }, drive(6, QStringLiteral("2")),
         {600, 260}},
        {"a college field", drive(45, QStringLiteral("2")),
         [](FootballFieldView &view) {
             FootballField college = drive(45, QStringLiteral("2"));
             college.isCollege = true;
             view.setField(college);
         },
         [] {
             FootballField college = drive(45, QStringLiteral("2"));
             college.isCollege = true;
             return college;
         }(),
         {600, 260}},
        // The ball eases there over a slide of the field, and comes to rest
        // on a field drawn for its new place.
        {"a drive that ends near the goal", drive(60, QStringLiteral("2")),
         [](FootballFieldView &view) {
             view.setField(drive(48, QStringLiteral("2")));
             EXPECT_TRUE(view.isMoving());
             // QTRY_VERIFY spins the event loop until the easing ends, so the next drive starts
             // from rest.
             QTRY_VERIFY(!view.isMoving());
             view.setField(drive(9, QStringLiteral("2")));
             QTRY_VERIFY(!view.isMoving());
         },
         drive(9, QStringLiteral("2")), {600, 260}},
    };
    // Restores the accent that was stored before the test once the loop ends, since some cases
    // change it.
    const StoredAccent lime(QStringLiteral("lime"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from lime, because the accent cases leave their own setting behind.
        AccentSettings::instance().setAccentRaw(QStringLiteral("lime"));
        FootballFieldView lived(c.before);
        lived.resize(600, 260);
        lived.show();
        // The first grab draws and keeps the layers for the old state, so the grab after the
        // change shows whether they were drawn again.
        picture(lived);
        c.change(lived);
        const QImage shown = picture(lived);

        FootballFieldView fresh(c.after);
        // The fresh view takes the case's size, which differs from 600 by 260 only in the
        // wider-view case.
        fresh.resize(c.size);
        fresh.show();
        EXPECT_EQ(shown, picture(fresh));
    }
}
