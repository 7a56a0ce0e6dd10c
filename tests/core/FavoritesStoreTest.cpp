#include "FavoritesStore.h"
#include "SharedDefaults.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

class FavoritesStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("widgets.ini"));
        setSharedDefaultsPathForTesting(m_path);
    }
    void TearDown() override { setSharedDefaultsPathForTesting(QString()); }

    // What another process opening the same file reads.
    QByteArray storedByAnotherReader(const char *key) const
    {
        QSettings other(m_path, QSettings::IniFormat);
        return other.value(QLatin1String(key)).toByteArray();
    }
    void storeRaw(const char *key, const QByteArray &bytes) const
    {
        QSettings other(m_path, QSettings::IniFormat);
        other.setValue(QLatin1String(key), bytes);
        other.sync();
    }

    static TrackedPlayer player(const QString &id, const QString &name = QStringLiteral("Player"))
    {
        return {id, name, QStringLiteral("QB"), QStringLiteral("NE"), QStringLiteral("17"), std::nullopt};
    }

    QTemporaryDir m_dir;
    QString m_path;
};

QStringList ids(int from, int to)
{
    QStringList list;
    for (int i = from; i <= to; ++i)
        list.append(QString::number(i));
    return list;
}

} // namespace

TEST_F(FavoritesStoreTest, LeagueLimitsRefuseWithoutWritingAndKeepOrder)
{
    for (const QString &id : ids(1, 5))
        EXPECT_TRUE(toggleFavoriteTeam(id, Sport::nfl));
    const QByteArray before = storedByAnotherReader(kFavoriteTeamsKey);

    EXPECT_FALSE(toggleFavoriteTeam(QStringLiteral("6"), Sport::nfl));
    EXPECT_EQ(storedByAnotherReader(kFavoriteTeamsKey), before);

    EXPECT_FALSE(toggleFavoriteTeam(QStringLiteral("3"), Sport::nfl));
    EXPECT_TRUE(toggleFavoriteTeam(QStringLiteral("6"), Sport::nfl));
    EXPECT_EQ(favoriteTeamIDs(Sport::nfl), (QStringList{"1", "2", "4", "5", "6"}));

    for (const QString &id : ids(1, 10))
        EXPECT_TRUE(toggleFavoriteTeam(id, Sport::cfb));
    EXPECT_FALSE(toggleFavoriteTeam(QStringLiteral("11"), Sport::cfb));
    for (const QString &id : ids(1, 5))
        toggleFavoriteTeam(id, Sport::cbase);
    EXPECT_TRUE(toggleFavoriteTeam(QStringLiteral("6"), Sport::cbase));
    EXPECT_EQ(favoriteTeamIDs(Sport::cbase).size(), 6);
}

TEST_F(FavoritesStoreTest, EmptiedLeagueKeepsItsKeyAndLeavesTheBySportMap)
{
    toggleFavoriteTeam(QStringLiteral("25"), Sport::nba);
    toggleFavoriteTeam(QStringLiteral("8"), Sport::nhl);
    toggleFavoriteTeam(QStringLiteral("203"), Sport::soccer);
    toggleFavoriteTeam(QStringLiteral("9478"), Sport::pga);
    EXPECT_FALSE(toggleFavoriteTeam(QStringLiteral("25"), Sport::nba));

    const FavoriteTeams stored = loadFavoriteTeams();
    ASSERT_TRUE(stored.contains(QStringLiteral("nba")));
    EXPECT_TRUE(stored.value(QStringLiteral("nba")).isEmpty());

    const auto bySport = favoriteTeamsBySport();
    EXPECT_EQ(bySport.keys(), (QList<Sport>{Sport::nhl}));
    EXPECT_EQ(allFavoriteTeamIDs(), (QSet<QString>{"8", "203", "9478"}));
    EXPECT_EQ(favoriteTeamIDs(Sport::soccer), QStringList{"203"});
}

TEST_F(FavoritesStoreTest, AnotherReaderOfTheFileSeesEveryChange)
{
    toggleFavoriteTeam(QStringLiteral("17"), Sport::nfl);
    EXPECT_EQ(decodeFavoriteTeams(storedByAnotherReader(kFavoriteTeamsKey)).value(QStringLiteral("nfl")),
              QStringList{"17"});

    // And what another process writes is read back on the next call.
    storeRaw(kFavoriteTeamsKey, R"({"nfl":["20","17"]})");
    EXPECT_EQ(favoriteTeamIDs(Sport::nfl), (QStringList{"20", "17"}));

    toggleTrackedPlayer(player(QStringLiteral("3139477")));
    EXPECT_EQ(decodeTrackedPlayers(storedByAnotherReader(kTrackedPlayersKey)).size(), 1);
}

TEST_F(FavoritesStoreTest, MalformedEntriesAreSkippedAndTheRestSurvivesTheNextSave)
{
    storeRaw(kFavoriteTeamsKey, R"({"nfl":["17",18,null,"20"],"nba":"25","nhl":["8"]})");
    EXPECT_EQ(favoriteTeamIDs(Sport::nfl), (QStringList{"17", "20"}));
    EXPECT_TRUE(toggleFavoriteTeam(QStringLiteral("4"), Sport::nhl));
    const FavoriteTeams saved = decodeFavoriteTeams(storedByAnotherReader(kFavoriteTeamsKey));
    EXPECT_EQ(saved.value(QStringLiteral("nfl")), (QStringList{"17", "20"}));
    EXPECT_EQ(saved.value(QStringLiteral("nhl")), (QStringList{"8", "4"}));

    storeRaw(kTrackedPlayersKey,
             R"([{"id":"1","name":"A","position":"QB","teamAbbr":"NE","teamID":"17"},
                 {"id":"2","name":"B","position":"WR","teamAbbr":"NE"},
                 "junk",
                 {"id":"3","name":"C","position":"RB","teamAbbr":"BUF","teamID":"2","headshot":null},
                 {"id":"4","name":"D","position":"TE","teamAbbr":"MIA","teamID":"15","headshot":7}])");
    const QList<TrackedPlayer> players = loadTrackedPlayers();
    ASSERT_EQ(players.size(), 2);
    EXPECT_EQ(players[0].id, QStringLiteral("1"));
    EXPECT_EQ(players[1].id, QStringLiteral("3"));
    EXPECT_FALSE(players[1].headshot.has_value());
}

TEST_F(FavoritesStoreTest, UnreadableDocumentsReadEmptyAndAreReplacedOnToggle)
{
    for (const QByteArray &bad : {QByteArray("{not json"), QByteArray(R"(["17"])"), QByteArray()}) {
        storeRaw(kFavoriteTeamsKey, bad);
        EXPECT_TRUE(loadFavoriteTeams().isEmpty()) << bad.constData();
    }
    storeRaw(kFavoriteTeamsKey, "{not json");
    EXPECT_TRUE(toggleFavoriteTeam(QStringLiteral("17"), Sport::nfl));
    EXPECT_EQ(storedByAnotherReader(kFavoriteTeamsKey), QByteArray(R"({"nfl":["17"]})"));
}

TEST_F(FavoritesStoreTest, FollowedPlayersCapAt25AndMatchById)
{
    for (int i = 1; i <= kTrackedPlayerLimit; ++i)
        EXPECT_TRUE(toggleTrackedPlayer(player(QString::number(i))));
    const QByteArray before = storedByAnotherReader(kTrackedPlayersKey);
    EXPECT_FALSE(toggleTrackedPlayer(player(QStringLiteral("26"))));
    EXPECT_EQ(storedByAnotherReader(kTrackedPlayersKey), before);

    EXPECT_FALSE(toggleTrackedPlayer(player(QStringLiteral("7"), QStringLiteral("Renamed"))));
    EXPECT_EQ(loadTrackedPlayers().size(), 24);
    EXPECT_FALSE(trackedPlayerIDs().contains(QStringLiteral("7")));
    EXPECT_EQ(loadTrackedPlayers().first().id, QStringLiteral("1"));
}

TEST_F(FavoritesStoreTest, PlayerRecordsRoundTripWithAndWithoutHeadshot)
{
    TrackedPlayer withHeadshot = player(QStringLiteral("4262921"), QStringLiteral("C. Strand"));
    withHeadshot.headshot = QStringLiteral("/img/i/headshots/nfl/players/full/4262921.png");
    const TrackedPlayer without = player(QStringLiteral("3139477"), QStringLiteral("D. Redfern"));
    saveTrackedPlayers({withHeadshot, without});
    EXPECT_EQ(loadTrackedPlayers(), (QList<TrackedPlayer>{withHeadshot, without}));
    EXPECT_FALSE(storedByAnotherReader(kTrackedPlayersKey).contains("null"));
}
