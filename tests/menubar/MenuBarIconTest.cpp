#include "Clock.h"
#include "DarkTheme.h"
#include "MenuBarIcon.h"

#include <QPainter>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Pixels close to `colour` in the lower right quarter, where the badge sits.
int cornerPixels(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = image.height() / 2; y < image.height(); ++y) {
        for (int x = image.width() / 2; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > 200 && std::abs(pixel.red() - colour.red()) < 20
                && std::abs(pixel.green() - colour.green()) < 20 && std::abs(pixel.blue() - colour.blue()) < 20)
                ++count;
        }
    }
    return count;
}

} // namespace

TEST(MenuBarIcon, BadgeOnlyFromOneLiveGame)
{
    const QColor mark(Qt::black);
    const QColor badge = QColor::fromRgbF(0.196f, 1.0f, 0.0f);
    EXPECT_EQ(cornerPixels(menuBarIconImage(0, 22, mark, badge), badge), 0);
    EXPECT_EQ(menuBarIconImage(0, 22, mark, badge), menuBarIconImage(-1, 22, mark, badge));
    for (const qint64 count : {1, 12, 345}) {
        const QImage image = menuBarIconImage(count, 22, mark, badge);
        EXPECT_EQ(image.size(), QSize(22, 22));
        EXPECT_GT(cornerPixels(image, badge), 20) << count;
    }
}

TEST(MenuBarIcon, MarkIsOneColour)
{
    const QImage alone = menuBarIconImage(0, 32, Qt::white, Qt::green);
    int drawn = 0;
    for (int y = 0; y < alone.height(); ++y) {
        for (int x = 0; x < alone.width(); ++x) {
            const QColor pixel = alone.pixelColor(x, y);
            if (pixel.alpha() < 40)
                continue;
            ++drawn;
            EXPECT_GE(std::min({pixel.red(), pixel.green(), pixel.blue()}), 240) << x << "," << y;
        }
    }
    EXPECT_GT(drawn, 50);
}

// A count kept through failed sweeps is not shown as live: its badge is
// grey, its digits still read, and the mark is as before.
TEST(MenuBarIcon, ACountThatIsNotCurrentHasAGreyBadge)
{
    const QColor badge = QColor::fromRgbF(0.196f, 1.0f, 0.0f);
    for (const QColor &mark : {QColor(Qt::white), QColor(Qt::black)}) {
        for (const qint64 count : {1, 12, 345}) {
            SCOPED_TRACE(testing::Message() << count << " live");
            const QImage stale = menuBarIconImage(count, 22, mark, badge, false);
            EXPECT_EQ(cornerPixels(stale, badge), 0);
            EXPECT_GT(cornerPixels(stale, staleBadgeColor()), 20);
            EXPECT_GT(cornerPixels(stale, DarkTheme::readableOn(staleBadgeColor())), 0) << "no digits";
            EXPECT_EQ(stale.copy(0, 0, 22, 8), menuBarIconImage(count, 22, mark, badge).copy(0, 0, 22, 8));
        }
    }
    EXPECT_EQ(menuBarIconImage(0, 22, Qt::white, badge, false), menuBarIconImage(0, 22, Qt::white, badge));
}

// After a sweep that counted no league the tooltip says what failed and
// when the count was last current, in the words of the main window's
// header; a count that leaves leagues out names them with why.
TEST(MenuBarIcon, ToolTipCarriesTheCountAndAnyFailure)
{
    ScopedClock clock(QDateTime(QDate(2026, 11, 8), QTime(23, 50), QTimeZone::utc()), QTimeZone("America/New_York"));
    const QDateTime counted(QDate(2026, 11, 8), QTime(23, 42), QTimeZone::utc());
    const FetchFailure none;
    const FetchFailure offline = FetchFailure::noAnswer();
    const struct
    {
        qint64 count;
        FetchFailure failure;
        QDateTime lastUpdated;
        const char *expected;
        QList<LiveCounter::Uncounted> uncounted = {};
    } cases[] = {
        {4, none, counted, "Orvanta: 4 live games \u00B7 not counted: PGA (HTTP 404)",
         {{Sport::pga, FetchFailure::errorStatus(404)}}},
        {0, none, counted, "Orvanta \u00B7 not counted: NFL (no answer), NHL (can't read scores), PGA (HTTP 503)",
         {{Sport::nfl, FetchFailure::noAnswer()},
          {Sport::nhl, FetchFailure::unreadable()},
          {Sport::pga, FetchFailure::errorStatus(503)}}},
        {0, none, counted, "Orvanta"},
        {1, none, counted, "Orvanta: 1 live game"},
        {12, none, counted, "Orvanta: 12 live games"},
        {3, offline, counted, "Orvanta: 3 live games \u00B7 Offline \u00B7 updated 6:42 PM"},
        {1, FetchFailure::unreadable(), counted,
         "Orvanta: 1 live game \u00B7 Can't read scores \u00B7 updated 6:42 PM"},
        // The server answered with an error: named as the server's, never
        // "Offline".
        {2, FetchFailure::errorStatus(503), counted,
         "Orvanta: 2 live games \u00B7 Server error (HTTP 503) \u00B7 updated 6:42 PM"},
        {0, offline, counted, "Orvanta \u00B7 Offline \u00B7 updated 6:42 PM"},
        // Nothing was ever counted: there is no age to give.
        {0, offline, QDateTime(), "Orvanta \u00B7 Offline"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(menuBarToolTip(c.count, c.failure, c.lastUpdated, c.uncounted), QString::fromUtf8(c.expected));
}

namespace {

// The screen where the tray shows the icon: the panel's colour with the
// icon drawn over it, centred in a slot of `slot` pixels.
QImage trayArea(const QColor &panel, int slot, int side, qint64 liveCount, const QColor &mark)
{
    QImage area(slot, slot, QImage::Format_RGB32);
    area.fill(panel);
    QPainter painter(&area);
    const int offset = (slot - side) / 2;
    painter.drawImage(offset, offset, menuBarIconImage(liveCount, side, mark, QColor::fromRgbF(0.196f, 1.0f, 0.0f)));
    return area;
}

} // namespace

// The mark is chosen from what the tray really shows behind it: a dark
// panel under a light desktop theme still gets a white mark.
TEST(MenuBarIcon, TrayBackgroundComesFromTheCornersTheIconLeavesClear)
{
    const struct
    {
        const char *name;
        QColor panel;
        QColor mark;
    } panels[] = {
        {"dark panel", QColor(28, 28, 30), Qt::white},
        {"light panel", QColor(228, 228, 228), Qt::black},
        {"mid-grey panel", QColor(90, 90, 96), Qt::white},
    };
    for (const auto &p : panels) {
        for (const qint64 count : {0, 7, 345}) {
            for (const auto &[slot, side] : {std::pair{16, 16}, std::pair{22, 22}, std::pair{24, 22}, std::pair{32, 32}}) {
                SCOPED_TRACE(testing::Message() << p.name << ", " << count << " live, " << side << " in " << slot);
                // Whatever colour the mark had before, it does not leak into the reading.
                for (const QColor &before : {QColor(Qt::black), QColor(Qt::white)}) {
                    const auto background = trayBackground(trayArea(p.panel, slot, side, count, before));
                    ASSERT_TRUE(background.has_value());
                    EXPECT_LE(std::abs(background->red() - p.panel.red()), 2);
                    EXPECT_LE(std::abs(background->blue() - p.panel.blue()), 2);
                    EXPECT_EQ(DarkTheme::readableOn(*background), p.mark);
                }
            }
        }
    }
}

TEST(MenuBarIcon, NoTrayBackgroundWhereTheCornersDisagreeOrTheAreaIsTiny)
{
    QImage covered = trayArea(QColor(28, 28, 30), 22, 22, 3, Qt::white);
    QPainter(&covered).fillRect(QRect(12, 0, 10, 10), QColor(240, 240, 240)); // a window over one corner
    EXPECT_FALSE(trayBackground(covered).has_value());
    EXPECT_FALSE(trayBackground(QImage()).has_value());
    EXPECT_FALSE(trayBackground(trayArea(QColor(28, 28, 30), 8, 8, 0, Qt::white)).has_value());
}
