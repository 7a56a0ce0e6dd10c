#include "BackendTest.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

// The standings boards show a team's record beside its streak; a streak
// longer than the record allows (an unbeaten team on "W3", "L4" after two
// losses) reads as a fault of the app to whoever looks at the board.
TEST(StandingsFixtures, EveryStreakFitsItsTeamsRecord)
{
    static const QRegularExpression streakPattern(QStringLiteral("^(W|L|T|D|OT)([1-9][0-9]*)$"));
    const QStringList documents =
        QDir(fixturePath(QStringLiteral("v1/standings"))).entryList({QStringLiteral("*.json")}, QDir::Files);
    ASSERT_FALSE(documents.isEmpty());
    for (const QString &name : documents) {
        const QJsonObject document = QJsonDocument::fromJson(readFixture(QStringLiteral("v1/standings/") + name)).object();
        for (const QJsonValue &group : document.value(QLatin1String("d")).toArray()) {
            for (const QJsonValue &entry : group.toObject().value(QLatin1String("teams")).toArray()) {
                const QJsonObject team = entry.toObject();
                const QString streak = team.value(QLatin1String("strk")).toString();
                SCOPED_TRACE((name + QLatin1Char(' ') + team.value(QLatin1String("abbr")).toString() + QLatin1Char(' ')
                              + streak).toStdString());
                const QRegularExpressionMatch match = streakPattern.match(streak);
                ASSERT_TRUE(match.hasMatch());
                const int length = match.captured(2).toInt();
                const int wins = team.value(QLatin1String("w")).toInt();
                const int losses = team.value(QLatin1String("l")).toInt();
                // Ties, draws or overtime losses, whichever the league keeps.
                const int others = team.value(QLatin1String("t")).toInt() + team.value(QLatin1String("otl")).toInt();
                const QString kind = match.captured(1);
                const int allowed = kind == QLatin1String("W") ? wins : kind == QLatin1String("L") ? losses : others;
                EXPECT_LE(length, allowed);
                if (kind == QLatin1String("W") && losses == 0 && others == 0) {
                    EXPECT_EQ(length, wins);
                }
            }
        }
    }
}
