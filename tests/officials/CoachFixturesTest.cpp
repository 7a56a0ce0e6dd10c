/*
 * Cross-checks coach fixtures against the standings fixtures a page one click away would show. For
 * nfl and nba, each coach file's first season must carry its team's standings record. Its listed
 * seasons must add up to no more than the career regular and post totals, and the career total
 * must equal regular plus post. Every team-keyed file under v1/coaches is then held to the NFL
 * standings.
 */
#include "BackendTest.h"

#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// A fixture that is not valid JSON, or not an object, yields an empty object, so later reads give
// 0 or empty strings.
QJsonObject document(const QString &relative)
{
    return QJsonDocument::fromJson(readFixture(relative)).object();
}

// "w-l" or "w-l-t" as the standings show it.
QHash<QString, QString> standingsRecords(const QString &league)
{
    QHash<QString, QString> records;
    // Standings hold groups under "d", each with its own "teams" list.
    for (const QJsonValue &group :
         document(QStringLiteral("v1/standings/%1.json").arg(league)).value(QLatin1String("d")).toArray()) {
        for (const QJsonValue &entry : group.toObject().value(QLatin1String("teams")).toArray()) {
            const QJsonObject team = entry.toObject();
            QString record = QStringLiteral("%1-%2").arg(team.value(QLatin1String("w")).toInt())
                                 .arg(team.value(QLatin1String("l")).toInt());
            // A tie count is appended only when it is non-zero: w 10, l 6, t 0 gives "10-6", and t
            // 1 gives "10-6-1". A missing "t" counts as 0.
            if (const int ties = team.value(QLatin1String("t")).toInt())
                record += QStringLiteral("-%1").arg(ties);
            // Keyed by abbreviation; a team listed in two groups keeps the last record.
            records.insert(team.value(QLatin1String("abbr")).toString(), record);
        }
    }
    return records;
}

QPair<int, int> winsLosses(const QString &record)
{
    // Ties after the second dash are ignored. An empty or missing record gives 0-0, since missing
    // parts read as empty strings and convert to 0.
    const QStringList parts = record.split(QLatin1Char('-'));
    return {parts.value(0).toInt(), parts.value(1).toInt()};
}

} // namespace

// A coach page sits one click from the standings and the game sheet: its
// current season must be the team's record there, and its seasons must
// not add up to more than its career.
TEST(CoachFixtures, CurrentSeasonMatchesTheStandingsAndSeasonsFitTheCareer)
{
    for (const QString &league : {QStringLiteral("nfl"), QStringLiteral("nba")}) {
        const QHash<QString, QString> standings = standingsRecords(league);
        const QStringList coaches =
            QDir(fixturePath(QStringLiteral("v1/coach/") + league)).entryList({QStringLiteral("*.json")});
        // An empty or missing directory fails here instead of passing with nothing checked.
        ASSERT_FALSE(coaches.isEmpty()) << league.toStdString();
        for (const QString &name : coaches) {
            SCOPED_TRACE((league + QLatin1Char('/') + name).toStdString());
            const QJsonObject coach = document(QStringLiteral("v1/coach/%1/").arg(league) + name);
            const QJsonArray seasons = coach.value(QLatin1String("seasons")).toArray();
            ASSERT_FALSE(seasons.isEmpty());
            // The first season is taken as the current one.
            const QJsonObject current = seasons.first().toObject();
            // A team absent from the standings gives an empty expected record.
            EXPECT_EQ(current.value(QLatin1String("record")).toString(),
                      standings.value(current.value(QLatin1String("team")).toObject().value(QLatin1String("abbr")).toString()));

            int regularWins = 0, regularLosses = 0, postWins = 0, postLosses = 0;
            for (const QJsonValue &value : seasons) {
                const QJsonObject season = value.toObject();
                const auto [w, l] = winsLosses(season.value(QLatin1String("record")).toString());
                regularWins += w;
                regularLosses += l;
                // A season without a "post" entry adds 0.
                const auto [pw, pl] = winsLosses(season.value(QLatin1String("post")).toString());
                postWins += pw;
                postLosses += pl;
            }
            const QJsonObject career = coach.value(QLatin1String("career")).toObject();
            const QJsonObject regular = career.value(QLatin1String("regular")).toObject();
            const QJsonObject post = career.value(QLatin1String("post")).toObject();
            const QJsonObject total = career.value(QLatin1String("total")).toObject();
            // The listed seasons may be fewer than the whole career, so their sums need only not
            // exceed it.
            EXPECT_LE(regularWins, regular.value(QLatin1String("wins")).toInt());
            EXPECT_LE(regularLosses, regular.value(QLatin1String("losses")).toInt());
            EXPECT_LE(postWins, post.value(QLatin1String("wins")).toInt());
            EXPECT_LE(postLosses, post.value(QLatin1String("losses")).toInt());
            // The career total must be exactly regular plus post, for wins and for losses.
            EXPECT_EQ(total.value(QLatin1String("wins")).toInt(),
                      regular.value(QLatin1String("wins")).toInt() + post.value(QLatin1String("wins")).toInt());
            EXPECT_EQ(total.value(QLatin1String("losses")).toInt(),
                      regular.value(QLatin1String("losses")).toInt() + post.value(QLatin1String("losses")).toInt());
        }
    }

    const QHash<QString, QString> standings = standingsRecords(QStringLiteral("nfl"));
    // These files map team abbreviations to coach entries, and each record must match that team's
    // NFL standings record.
    for (const QString &name : QDir(fixturePath(QStringLiteral("v1/coaches"))).entryList({QStringLiteral("*.json")})) {
        SCOPED_TRACE(name.toStdString());
        const QJsonObject byTeam = document(QStringLiteral("v1/coaches/") + name).value(QLatin1String("coaches")).toObject();
        for (auto it = byTeam.begin(); it != byTeam.end(); ++it)
            EXPECT_EQ(it.value().toObject().value(QLatin1String("record")).toString(), standings.value(it.key())) << it.key().toStdString();
    }
}
