#include "BackendTest.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

// The month calendar and the week of football show the league calendars
// beside the live board: a team listed twice in one week, or today's games
// missing from the calendar, reads as a fault of the app.
TEST(CalendarFixtures, NoTeamPlaysTwiceADayOrFootballTwiceAWeek)
{
    static const QRegularExpression game(QStringLiteral(
        R"re("date":\s*\{\{ms:(-?\d+)@[\d:]+\}\},\s*"awayAbbr":\s*"([^"]+)",\s*"homeAbbr":\s*"([^"]+)")re"));
    const QStringList documents =
        QDir(fixturePath(QStringLiteral("v1/calendar/range"))).entryList({QStringLiteral("*.json")}, QDir::Files);
    ASSERT_FALSE(documents.isEmpty());
    for (const QString &name : documents) {
        SCOPED_TRACE(name.toStdString());
        // Football teams rest at least from Sunday to Thursday.
        const int rest = name.startsWith(QLatin1String("nfl")) || name.startsWith(QLatin1String("cfb")) ? 4 : 1;
        const QString text = QString::fromUtf8(readFixture(QStringLiteral("v1/calendar/range/") + name));
        QHash<QString, QList<int>> days;
        for (auto it = game.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            days[match.captured(2)].append(match.captured(1).toInt());
            days[match.captured(3)].append(match.captured(1).toInt());
        }
        for (auto it = days.begin(); it != days.end(); ++it) {
            std::sort(it->begin(), it->end());
            for (qsizetype i = 1; i < it->size(); ++i)
                EXPECT_GE(it->at(i) - it->at(i - 1), rest) << it.key().toStdString() << " on day " << it->at(i);
        }
    }
}

TEST(CalendarFixtures, TodaysGamesMatchTheBoard)
{
    // Every game the league board lists for today is in the calendar on day 0,
    // whether it is told by the day alone or, for a game still to come, by its start.
    static const QRegularExpression boardGame(
        QStringLiteral(R"re("aa":\s*"([^"]+)",\s*"ha":\s*"([^"]+)".*"day":\s*"\{\{day:0(@[\d:]+)?:)re"));
    static const QRegularExpression calendarGame(QStringLiteral(
        R"re("date":\s*\{\{ms:0@[\d:]+\}\},\s*"awayAbbr":\s*"([^"]+)",\s*"homeAbbr":\s*"([^"]+)")re"));
    for (const QString &league : {QStringLiteral("nfl"), QStringLiteral("cfb"), QStringLiteral("nba")}) {
        SCOPED_TRACE(league.toStdString());
        QStringList onBoard;
        const QString board = QString::fromUtf8(readFixture(QStringLiteral("v1/board@league=%1.json").arg(league)));
        for (const QString &line : board.split(QLatin1Char('\n'))) {
            if (const QRegularExpressionMatch match = boardGame.match(line); match.hasMatch())
                onBoard << match.captured(1) + QLatin1Char('@') + match.captured(2);
        }
        QStringList inCalendar;
        const QString text = QString::fromUtf8(readFixture(QStringLiteral("v1/calendar/range/%1.json").arg(league)));
        for (auto it = calendarGame.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            inCalendar << match.captured(1) + QLatin1Char('@') + match.captured(2);
        }
        onBoard.sort();
        inCalendar.sort();
        EXPECT_EQ(inCalendar, onBoard);
    }
}
