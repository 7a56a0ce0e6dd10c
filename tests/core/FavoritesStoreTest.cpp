/*
 * Tests the favourites store. Favourite teams per league and followed players are each kept as a
 * separate JSON document in the widgets group's folder under a temporary root. Tests write raw
 * bytes into those files and read them back as another process would. This checks what the store
 * writes and what it accepts from other writers. Cases cover per-league limits and order, skipping
 * of malformed entries, dated backups of unreadable documents, and failed writes: blocked paths, a
 * read-only folder, a full disk and oversized documents. They also cover key validation, save
 * signals, and reuse of a decoded document until its file changes. Every test points the store's
 * root at a temporary directory first and passes an empty root back at the end.
 */
#include "AppGroupStore.h"
#include "Clock.h"
#include "FavoritesStore.h"
#include "FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QTemporaryDir>

#include <functional>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

class FavoritesStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The root is set before folder() is asked for, because the folder path is taken under
        // that root.
        ASSERT_TRUE(m_dir.isValid());
        AppGroupStore::setRootForTesting(m_dir.path());
        m_folder = AppGroupStore::widgets().folder();
        ASSERT_TRUE(QDir().mkpath(m_folder));
    }
    void TearDown() override { AppGroupStore::setRootForTesting(QString()); }

    // What another process opening the same file reads.
    QByteArray storedByAnotherReader(const char *key) const
    {
        QFile file(path(key));
        // A missing or unopenable file reads as empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Writes bytes straight into the document file, truncating it in place, as another writer or
    // damage on disk would.
    void storeRaw(const char *key, const QByteArray &bytes) const
    {
        QFile file(path(key));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // Each document is the file "<key>.json" in the group folder.
    QString path(const char *key) const { return m_folder + QLatin1Char('/') + QLatin1String(key) + ".json"; }
    // The documents kept aside, as name -> bytes.
    QMap<QString, QByteArray> backups() const
    {
        QMap<QString, QByteArray> found;
        // Backups are the files in the same folder whose names contain ".damaged-".
        for (const QString &name : QDir(m_folder).entryList({QStringLiteral("*.damaged-*")}, QDir::Files)) {
            QFile file(m_folder + QLatin1Char('/') + name);
            if (file.open(QIODevice::ReadOnly))
                found.insert(name, file.readAll());
        }
        return found;
    }

    // Players built here differ only in id and name and have no headshot.
    static TrackedPlayer player(const QString &id, const QString &name = QStringLiteral("Player"))
    {
        return {id, name, QStringLiteral("QB"), QStringLiteral("NE"), QStringLiteral("17"), std::nullopt};
    }

    QTemporaryDir m_dir;
    QString m_folder;
};

// Inclusive range: ids(1, 5) is "1" to "5".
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
    // nfl takes five teams. toggleFavoriteTeam returns whether the team is a favourite after the
    // call.
    for (const QString &id : ids(1, 5))
        EXPECT_TRUE(toggleFavoriteTeam(id, Sport::nfl));
    const QByteArray before = storedByAnotherReader(kFavoriteTeamsKey);

    // The sixth nfl team is refused, and the file stays byte for byte as it was.
    EXPECT_FALSE(toggleFavoriteTeam(QStringLiteral("6"), Sport::nfl));
    EXPECT_EQ(storedByAnotherReader(kFavoriteTeamsKey), before);

    // Toggling a stored id removes it and frees a place. The new id goes at the end, so the list
    // keeps insertion order.
    EXPECT_FALSE(toggleFavoriteTeam(QStringLiteral("3"), Sport::nfl));
    EXPECT_TRUE(toggleFavoriteTeam(QStringLiteral("6"), Sport::nfl));
    EXPECT_EQ(favoriteTeamIDs(Sport::nfl), (QStringList{"1", "2", "4", "5", "6"}));

    // cfb takes ten teams and refuses the eleventh.
    for (const QString &id : ids(1, 10))
        EXPECT_TRUE(toggleFavoriteTeam(id, Sport::cfb));
    EXPECT_FALSE(toggleFavoriteTeam(QStringLiteral("11"), Sport::cfb));
    for (const QString &id : ids(1, 5))
        toggleFavoriteTeam(id, Sport::cbase);
    // cbase accepts a sixth team, so it is not held to nfl's five.
    EXPECT_TRUE(toggleFavoriteTeam(QStringLiteral("6"), Sport::cbase));
    EXPECT_EQ(favoriteTeamIDs(Sport::cbase).size(), 6);
}

TEST_F(FavoritesStoreTest, EmptiedLeagueKeepsItsKeyAndLeavesTheBySportMap)
{
    toggleFavoriteTeam(QStringLiteral("25"), Sport::nba);
    toggleFavoriteTeam(QStringLiteral("8"), Sport::nhl);
    toggleFavoriteTeam(QStringLiteral("203"), Sport::soccer);
    toggleFavoriteTeam(QStringLiteral("9478"), Sport::pga);
    // Removes the only nba team.
    EXPECT_FALSE(toggleFavoriteTeam(QStringLiteral("25"), Sport::nba));

    // The stored map keeps "nba" with an empty list.
    const FavoriteTeams stored = loadFavoriteTeams();
    ASSERT_TRUE(stored.contains(QStringLiteral("nba")));
    EXPECT_TRUE(stored.value(QStringLiteral("nba")).isEmpty());

    const auto bySport = favoriteTeamsBySport();
    // favoriteTeamsBySport lists only nhl here. The emptied nba is dropped, and soccer and pga do
    // not appear, though soccer's id is still read through favoriteTeamIDs.
    EXPECT_EQ(bySport.keys(), (QList<Sport>{Sport::nhl}));
    EXPECT_EQ(favoriteTeamIDs(Sport::soccer), QStringList{"203"});
}

TEST_F(FavoritesStoreTest, AnotherReaderOfTheFileSeesEveryChange)
{
    // Each toggle writes through to the file at once.
    toggleFavoriteTeam(QStringLiteral("17"), Sport::nfl);
    EXPECT_EQ(decodeFavoriteTeams(storedByAnotherReader(kFavoriteTeamsKey)).value(QStringLiteral("nfl")),
              QStringList{"17"});

    // And what another process writes is read back on the next call.
    storeRaw(kFavoriteTeamsKey, R"({"nfl":["20","17"]})");
    // The next read picks up another writer's bytes, in that writer's order.
    EXPECT_EQ(favoriteTeamIDs(Sport::nfl), (QStringList{"20", "17"}));

    toggleTrackedPlayer(player(QStringLiteral("3139477")));
    EXPECT_EQ(decodeTrackedPlayers(storedByAnotherReader(kTrackedPlayersKey)).size(), 1);
}

TEST_F(FavoritesStoreTest, MalformedEntriesAreSkippedAndTheRestSurvivesTheNextSave)
{
    // Non-string ids in a list, and a league whose value is not a list, are dropped on read.
    storeRaw(kFavoriteTeamsKey, R"({"nfl":["17",18,null,"20"],"nba":"25","nhl":["8"]})");
    EXPECT_EQ(favoriteTeamIDs(Sport::nfl), (QStringList{"17", "20"}));
    // The next save writes only what was kept. The original bytes are set aside, because the new
    // document no longer holds all they held.
    EXPECT_TRUE(toggleFavoriteTeam(QStringLiteral("4"), Sport::nhl));
    const FavoriteTeams saved = decodeFavoriteTeams(storedByAnotherReader(kFavoriteTeamsKey));
    EXPECT_EQ(saved.value(QStringLiteral("nfl")), (QStringList{"17", "20"}));
    EXPECT_EQ(saved.value(QStringLiteral("nhl")), (QStringList{"8", "4"}));
    // The entries the new document no longer holds are kept aside.
    EXPECT_EQ(backups().values(), QList<QByteArray>{R"({"nfl":["17",18,null,"20"],"nba":"25","nhl":["8"]})"});

    // Players 2 and 4 are dropped on read. Player 2 has no teamID and player 4's headshot is a
    // number. A null headshot is accepted as absent, and non-object items are skipped, so only 1
    // and 3 remain.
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

TEST_F(FavoritesStoreTest, UnreadableDocumentReadsEmptyAndSurvivesTheNextToggleAsADatedBackup)
{
    // Pinning the clock fixes the backup suffix: 09:05:01 UTC on 7 March 2026 gives
    // 20260307-090501.
    const ScopedClock clock(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 1), QTimeZone::utc()));
    // None of these bytes read as a teams document: broken JSON, truncated text, invalid UTF-8, an
    // array instead of an object, and an empty file.
    const QList<QByteArray> unreadable{
        QByteArray("{not json"),
        QByteArray(R"({"nfl":["17","2)"),       // cut short
        QByteArray("{\"nfl\":[\"1\xff" "7\"]}"),  // one invalid byte
        QByteArray(R"(["17"])"),                // another shape
        QByteArray(),
    };
    for (const QByteArray &bad : unreadable) {
        SCOPED_TRACE(bad.toStdString());
        // Earlier backups are removed, so each case sees only its own.
        for (const QString &name : backups().keys())
            QFile::remove(m_folder + QLatin1Char('/') + name);
        storeRaw(kFavoriteTeamsKey, bad);
        EXPECT_TRUE(loadFavoriteTeams().isEmpty());

        bool saved = false;
        // The toggle succeeds and is saved. The new document holds only "17", since the damaged
        // one read as empty, and the damaged bytes are kept under a dated name.
        EXPECT_TRUE(toggleFavoriteTeam(QStringLiteral("17"), Sport::nfl, &saved));
        EXPECT_TRUE(saved);
        EXPECT_EQ(storedByAnotherReader(kFavoriteTeamsKey), QByteArray(R"({"nfl":["17"]})"));
        EXPECT_EQ(backups(), (QMap<QString, QByteArray>{{"favoriteTeams.v1.damaged-20260307-090501.json", bad}}));
    }

    // A second damage in the same second does not overwrite the first backup.
    storeRaw(kTrackedPlayersKey, "[{");
    toggleTrackedPlayer(player(QStringLiteral("1")));
    storeRaw(kTrackedPlayersKey, "[{\"id\"");
    toggleTrackedPlayer(player(QStringLiteral("2")));
    const auto kept = backups();
    EXPECT_EQ(kept.value(QStringLiteral("trackedPlayers.v1.damaged-20260307-090501.json")), QByteArray("[{"));
    EXPECT_EQ(kept.value(QStringLiteral("trackedPlayers.v1.damaged-20260307-090501-1.json")), QByteArray("[{\"id\""));
    // The damaged list read as empty, so after the second toggle only player 2 is followed.
    EXPECT_EQ(loadTrackedPlayers(), QList<TrackedPlayer>{player(QStringLiteral("2"))});
}

TEST_F(FavoritesStoreTest, DocumentThatReadsInFullIsReplacedWithoutABackup)
{
    // The spacing differs from what the store writes, but the document reads in full, so nothing
    // would be lost and no backup is made.
    storeRaw(kFavoriteTeamsKey, R"({ "nfl" : ["20"] })");
    EXPECT_TRUE(toggleFavoriteTeam(QStringLiteral("17"), Sport::nfl));
    EXPECT_TRUE(backups().isEmpty());
    EXPECT_EQ(favoriteTeamIDs(Sport::nfl), (QStringList{"20", "17"}));
}

TEST_F(FavoritesStoreTest, DamagedDocumentCostsNoOtherDocument)
{
    saveFavoriteTeams({{QStringLiteral("nfl"), {QStringLiteral("17")}}});
    // The damage that hid every later key when both lived in one file.
    for (const QByteArray &damage : {QByteArray("\""), QByteArray("[\"\\q"), QByteArray("\\")}) {
        SCOPED_TRACE(damage.toStdString());
        storeRaw(kTrackedPlayersKey, damage);
        // Damage in the players file does not reach the teams document, in reads or in saves.
        EXPECT_EQ(favoriteTeamIDs(Sport::nfl), QStringList{"17"});
        EXPECT_TRUE(toggleFavoriteTeam(QStringLiteral("4"), Sport::nhl));
        EXPECT_TRUE(loadTrackedPlayers().isEmpty());
        // A teams save leaves the damaged players file untouched.
        EXPECT_EQ(storedByAnotherReader(kTrackedPlayersKey), damage);
        // Toggling 4 again removes it, which shows the first toggle was stored.
        EXPECT_FALSE(toggleFavoriteTeam(QStringLiteral("4"), Sport::nhl));
    }
}

TEST_F(FavoritesStoreTest, FailedWriteIsReportedAndLeavesTheStoredDocumentsAsTheyWere)
{
    // The real path is moved outside the group folder while a case runs.
    const QString aside = m_dir.filePath(QStringLiteral("aside"));
    struct Case
    {
        const char *name;
        QString blocked;     // moved aside while the case runs
        bool blockWithFolder; // else with a file
    };
    QList<Case> cases{
        {"document's name taken by a folder", path(kFavoriteTeamsKey), true},
        {"group's folder is a file", m_folder, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(saveFavoriteTeams({{QStringLiteral("nfl"), {QStringLiteral("17")}}}));
        ASSERT_TRUE(saveTrackedPlayers({player(QStringLiteral("1"))}));
        // Something of the wrong kind is put at the path, so the store's write must fail.
        ASSERT_TRUE(QFile::rename(c.blocked, aside));
        if (c.blockWithFolder)
            ASSERT_TRUE(QDir().mkpath(c.blocked));
        else
            ASSERT_TRUE(QFile(c.blocked).open(QIODevice::WriteOnly));

        bool saved = true;
        // The toggle reports the team as a favourite, but saved is false, and a direct save
        // returns false.
        EXPECT_TRUE(toggleFavoriteTeam(QStringLiteral("20"), Sport::nfl, &saved));
        EXPECT_FALSE(saved);
        EXPECT_FALSE(saveFavoriteTeams({}));

        ASSERT_TRUE(c.blockWithFolder ? QDir().rmdir(c.blocked) : QFile::remove(c.blocked));
        ASSERT_TRUE(QFile::rename(aside, c.blocked));
        // After the path is restored, both documents hold what they held before, and no backup was
        // made.
        EXPECT_EQ(favoriteTeamIDs(Sport::nfl), QStringList{"17"});
        EXPECT_EQ(trackedPlayerIDs(), QSet<QString>{"1"});
        EXPECT_TRUE(backups().isEmpty());
    }

    // Permissions do not stop the superuser, so this case needs another user.
    if (geteuid() != 0) {
        // The folder is made read-only, so nothing new can be created in it.
        ASSERT_TRUE(QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner));
        bool saved = true;
        // Player 1 was followed, so this toggle is a removal and returns false. The write fails,
        // so the stored list still holds player 1.
        EXPECT_FALSE(toggleTrackedPlayer(player(QStringLiteral("1")), &saved));
        EXPECT_FALSE(saved);
        ASSERT_TRUE(QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        EXPECT_EQ(trackedPlayerIDs(), QSet<QString>{"1"});
    }

    // A refusal at the limit writes nothing and so cannot fail.
    bool saved = false;
    // nfl already holds "17", so four more ids reach the limit of five.
    for (int i = 0; i < 4; ++i)
        toggleFavoriteTeam(QString::number(100 + i), Sport::nfl);
    EXPECT_FALSE(toggleFavoriteTeam(QStringLiteral("200"), Sport::nfl, &saved));
    // saved starts false and comes back true. A refusal needs no write, so it reports saved.
    EXPECT_TRUE(saved);
}

// Keys and group names are refused if they are empty, contain a separator or dot segment, or hold
// a character such as '?'. Nothing at all is created under the root.
TEST(AppGroupStore, KeysAndGroupsAreFileNamesAndNothingElse)
{
    QTemporaryDir root;
    AppGroupStore::setRootForTesting(root.path());
    const AppGroupStore store(QStringLiteral("group.test"));
    for (const QString &key : {QStringLiteral("../escape"), QStringLiteral("a/b"), QStringLiteral(".."),
                               QStringLiteral(""), QStringLiteral("key?x")}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(store.write(key, "1"));
        EXPECT_FALSE(store.read(key).has_value());
    }
    EXPECT_FALSE(AppGroupStore(QStringLiteral("../up")).write(QStringLiteral("k"), "1"));
    // The root stays empty, even though a refused write was attempted for every bad key and group.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});

    EXPECT_TRUE(store.write(QStringLiteral("accentRGB"), "[1,0.5,0]"));
    EXPECT_EQ(AppGroupStore(QStringLiteral("group.test")).read(QStringLiteral("accentRGB")), QByteArray("[1,0.5,0]"));
    // Each group is its own folder, so the same key in another group reads nothing.
    EXPECT_FALSE(AppGroupStore(QStringLiteral("group.other")).read(QStringLiteral("accentRGB")).has_value());
    AppGroupStore::setRootForTesting(QString());
}

// Following players with very long ids can make the document outgrow what a
// read takes: reported saved, the next read would give an empty list, and
// the next toggle would set the whole list aside.
TEST_F(FavoritesStoreTest, AChangeThatWouldNotReadBackIsNotSaved)
{
    // Each id carries 20,000 digits, so some 25 such records exceed maxDocumentBytes.
    const QString longTail(20'000, QLatin1Char('9'));
    int followed = 0;
    bool saved = true;
    // The loop stops at the first follow that was not saved. The toggle still reports the player
    // as followed.
    for (int i = 1; saved && i <= kTrackedPlayerLimit; ++i) {
        EXPECT_TRUE(toggleTrackedPlayer(player(QString::number(i) + longTail), &saved));
        followed += saved;
    }
    ASSERT_FALSE(saved) << "25 such players outgrow what the store reads";
    // The file never grows past what a read accepts.
    EXPECT_LE(storedByAnotherReader(kTrackedPlayersKey).size(), AppGroupStore::maxDocumentBytes);
    // The unsaved follow is not in the stored list.
    EXPECT_EQ(loadTrackedPlayers().size(), followed);
    // No problem is reported, because the refused change left a whole, readable document.
    EXPECT_EQ(trackedPlayersProblem(), StoredDocumentProblem());

    // The list stays whole: an ordinary follow is saved on top of it.
    EXPECT_TRUE(toggleTrackedPlayer(player(QStringLiteral("7")), &saved));
    EXPECT_TRUE(saved);
    EXPECT_EQ(loadTrackedPlayers().size(), followed + 1);
    EXPECT_TRUE(backups().isEmpty());
}

TEST(AppGroupStore, WritesNothingLargerThanAReadTakes)
{
    QTemporaryDir root;
    AppGroupStore::setRootForTesting(root.path());
    const AppGroupStore store(QStringLiteral("group.test"));
    // A document of exactly maxDocumentBytes is written; one byte more is refused, and the earlier
    // value stays.
    const QByteArray largest(AppGroupStore::maxDocumentBytes, ' ');
    ASSERT_TRUE(store.write(QStringLiteral("k"), largest));
    EXPECT_FALSE(store.write(QStringLiteral("k"), largest + ' '));
    EXPECT_EQ(store.read(QStringLiteral("k")), largest);
    AppGroupStore::setRootForTesting(QString());
}

TEST(AppGroupStore, AFifoInPlaceOfAValueReadsAsNothingWithoutBlocking)
{
    QTemporaryDir root;
    AppGroupStore::setRootForTesting(root.path());
    const AppGroupStore store(QStringLiteral("group.test"));
    ASSERT_TRUE(QDir().mkpath(store.folder()));
    // Opening a FIFO for reading would wait for a writer, so this test returns only if the store
    // does not block on it.
    ASSERT_EQ(mkfifo(QFile::encodeName(store.filePath(QStringLiteral("k"))).constData(), 0600), 0);
    // contains() reports the name present, yet read() gives nothing.
    EXPECT_TRUE(store.contains(QStringLiteral("k")));
    EXPECT_FALSE(store.read(QStringLiteral("k")).has_value());
    AppGroupStore::setRootForTesting(QString());
}

TEST_F(FavoritesStoreTest, FollowedPlayersCapAt25AndMatchById)
{
    // kTrackedPlayerLimit players fill the list.
    for (int i = 1; i <= kTrackedPlayerLimit; ++i)
        EXPECT_TRUE(toggleTrackedPlayer(player(QString::number(i))));
    const QByteArray before = storedByAnotherReader(kTrackedPlayersKey);
    // The player past the limit is refused, and the file is unchanged.
    EXPECT_FALSE(toggleTrackedPlayer(player(QStringLiteral("26"))));
    EXPECT_EQ(storedByAnotherReader(kTrackedPlayersKey), before);

    // Players match by id alone. The renamed player 7 removes the stored 7, and the rest keep
    // their order.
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
    // A headshot that is absent is written as a missing key, never as null.
    saveTrackedPlayers({withHeadshot, without});
    EXPECT_EQ(loadTrackedPlayers(), (QList<TrackedPlayer>{withHeadshot, without}));
    EXPECT_FALSE(storedByAnotherReader(kTrackedPlayersKey).contains("null"));
}

// Views keep the favourites in memory and reload them when the store says
// they were saved; a write that failed says nothing.
TEST_F(FavoritesStoreTest, SavesThroughTheStoreAreAnnounced)
{
    int announced = 0;
    // The signal must fire once per successful save, toggles included.
    const QMetaObject::Connection connection = QObject::connect(
        &FavoritesNotifier::instance(), &FavoritesNotifier::favoriteTeamsChanged, [&] { ++announced; });
    ASSERT_TRUE(saveFavoriteTeams({{QStringLiteral("nfl"), {QStringLiteral("17")}}}));
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(toggleFavoriteTeam(QStringLiteral("20"), Sport::nfl));
    EXPECT_EQ(announced, 2);

    // The folder is replaced by a file, so the save fails.
    ASSERT_TRUE(QFile::rename(m_folder, m_folder + QStringLiteral(".aside")));
    ASSERT_TRUE(QFile(m_folder).open(QIODevice::WriteOnly));
    EXPECT_FALSE(saveFavoriteTeams({}));
    // A failed save must not emit the signal.
    EXPECT_EQ(announced, 2);
    ASSERT_TRUE(QFile::remove(m_folder));
    ASSERT_TRUE(QFile::rename(m_folder + QStringLiteral(".aside"), m_folder));
    QObject::disconnect(connection);
}

namespace {

// The two documents, driven alike.
struct StoredDocument
{
    const char *name;
    const char *key;
    QByteArray good;
    std::function<bool(bool *saved)> toggle;  // adds "20" (a team, a player)
    // Number of entries the store reads for this document.
    std::function<int()> count;
    // The problem reported for the document.
    std::function<StoredDocumentProblem()> problem;
};

// Both documents start from a valid body holding one entry; toggle adds "20" as a second entry.
QList<StoredDocument> storedDocuments()
{
    return {
        {"favourite teams", kFavoriteTeamsKey, R"({"nfl":["17"]})",
         [](bool *saved) { return toggleFavoriteTeam(QStringLiteral("20"), Sport::nfl, saved); },
         [] { return int(favoriteTeamIDs(Sport::nfl).size()); }, favoriteTeamsProblem},
        {"followed players", kTrackedPlayersKey,
         R"([{"id":"1","name":"A","position":"QB","teamAbbr":"NE","teamID":"17"}])",
         [](bool *saved) {
             return toggleTrackedPlayer({QStringLiteral("20"), QStringLiteral("B"), QStringLiteral("WR"),
                                         QStringLiteral("NE"), QStringLiteral("17"), std::nullopt},
                                        saved);
         },
         [] { return int(trackedPlayerIDs().size()); }, trackedPlayersProblem},
    };
}

QStringList entriesOf(const QString &folder)
{
    // Names starting with a dot are listed too, so a leftover hidden temporary file would show.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// A write that finds no room must not be committed as an empty file and
// reported as saved.
TEST(FavoritesOnAFullDisk, AChangeIsNotSavedAndTheStoredDocumentStaysWhole)
{
    // FullDisk gives a folder on a filesystem that can be filled. fill() returns a guard that
    // keeps it full until the guard goes out of scope.
    FullDisk disk;
    ASSERT_TRUE(disk.isValid());
    AppGroupStore::setRootForTesting(disk.folder());
    const QString folder = AppGroupStore::widgets().folder();
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const StoredDocument &document : storedDocuments()) {
        SCOPED_TRACE(document.name);
        // The good document is written before the disk is filled.
        ASSERT_TRUE(AppGroupStore::widgets().write(QLatin1String(document.key), document.good));
        const QStringList before = entriesOf(folder);
        bool saved = true;
        {
            const FullDisk::Full full = disk.fill();
            // With no room, the toggle still reports the new state, but saved is false.
            EXPECT_TRUE(document.toggle(&saved));
        }
        EXPECT_FALSE(saved);
        // The stored bytes, the count and the folder listing are all as before the toggle.
        EXPECT_EQ(AppGroupStore::widgets().read(QLatin1String(document.key)), document.good);
        EXPECT_EQ(document.count(), 1);
        EXPECT_EQ(entriesOf(folder), before) << "no temporary file is left behind";

        // With room again the same change is saved.
        EXPECT_TRUE(document.toggle(&saved));
        EXPECT_TRUE(saved);
        EXPECT_EQ(document.count(), 2);
    }
    AppGroupStore::setRootForTesting(QString());
}

TEST_F(FavoritesStoreTest, AnUnreadableDocumentIsReportedWithWhereItsCopyWasKept)
{
    // Fills past maxDocumentBytes with trailing spaces. The bytes are valid JSON, but too large
    // for a read.
    const QByteArray tooLarge = R"({"nfl":["17"]})" + QByteArray(AppGroupStore::maxDocumentBytes, ' ');
    struct Damage
    {
        const char *name;
        std::function<QByteArray(const StoredDocument &)> bytes;  // empty: a FIFO
        bool copied;
    };
    // "one bad byte" puts invalid UTF-8 bytes in place of the separators. "cut short" drops the
    // last three bytes. An empty return is taken to mean that a FIFO is created at the path
    // instead of bytes.
    const QList<Damage> damages{
        {"one bad byte", [](const StoredDocument &d) { return QByteArray(d.good).replace(',', '\xff').replace(':', '\xff'); },
         true},
        {"cut short", [](const StoredDocument &d) { return d.good.left(d.good.size() - 3); }, true},
        {"beyond the size the store reads", [&](const StoredDocument &) { return tooLarge; }, true},
        {"a FIFO", [](const StoredDocument &) { return QByteArray(); }, false},
    };
    for (const StoredDocument &document : storedDocuments()) {
        for (const Damage &damage : damages) {
            SCOPED_TRACE(std::string(document.name) + ", " + damage.name);
            // Everything in the folder is removed between cases, backups included.
            for (const QString &name : entriesOf(m_folder))
                QFile::remove(m_folder + QLatin1Char('/') + name);
            const QByteArray bytes = damage.bytes(document);
            if (bytes.isEmpty())
                ASSERT_EQ(mkfifo(QFile::encodeName(path(document.key)).constData(), 0600), 0);
            else
                storeRaw(document.key, bytes);

            EXPECT_EQ(document.count(), 0);
            // unreadable is set whenever the document cannot be read.
            const StoredDocumentProblem problem = document.problem();
            EXPECT_TRUE(problem.unreadable);
            EXPECT_EQ(document.problem(), problem) << "asked again, nothing new is kept";
            if (damage.copied) {
                // Where the bytes could be read, the copy lies in the same folder and holds
                // exactly the damaged bytes. Asking a second time makes no second copy.
                EXPECT_EQ(backups(), (QMap<QString, QByteArray>{{QFileInfo(problem.backupPath).fileName(), bytes}}));
                EXPECT_EQ(QFileInfo(problem.backupPath).absolutePath(), m_folder);
            } else {
                // A FIFO is not copied, and no backup path is given.
                EXPECT_TRUE(problem.backupPath.isEmpty());
            }

            // A change replaces the damaged document only once it was copied;
            // what was reported stays for the rest of the run.
            bool saved = false;
            // A toggle saves only once a copy exists, so the FIFO stays and nothing is saved. The
            // first report is returned unchanged after a save.
            document.toggle(&saved);
            EXPECT_EQ(saved, damage.copied);
            EXPECT_EQ(document.count(), damage.copied ? 1 : 0);
            EXPECT_EQ(document.problem(), problem);
            EXPECT_EQ(backups().size(), damage.copied ? 1 : 0);
            if (!damage.copied) {
                EXPECT_FALSE(QFileInfo(path(document.key)).isFile()) << "the FIFO is left where it was";
            }
        }
    }
}

TEST_F(FavoritesStoreTest, ADocumentThatReadsInFullIsNoProblem)
{
    for (const StoredDocument &document : storedDocuments()) {
        SCOPED_TRACE(document.name);
        // A missing document reports the default problem.
        EXPECT_EQ(document.problem(), StoredDocumentProblem()) << "none stored yet";
        storeRaw(document.key, document.good);
        // A document that reads in full reports no problem and leaves no backup.
        EXPECT_EQ(document.problem(), StoredDocumentProblem());
        EXPECT_TRUE(backups().isEmpty());
    }
}

// The store keeps what it decoded for as long as the file is the one it
// read, and sees every other writer's change.
TEST_F(FavoritesStoreTest, ADocumentIsReadOnceUntilAnotherWriterChangesIt)
{
    storeRaw(kFavoriteTeamsKey, R"({"nfl":["17"]})");
    // Older than the file-time granularity the store allows for.
    const timespec past[2] = {{1'700'000'000, 0}, {1'700'000'000, 0}};
    // Sets both access and modification times of the file to a fixed past second.
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path(kFavoriteTeamsKey)).constData(), past, 0), 0);
    EXPECT_EQ(favoriteTeamIDs(Sport::nfl), QStringList{"17"});

    // An inotify watch on the folder counts IN_OPEN events. This shows whether reads open the file
    // again.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(m_folder).constData(), IN_OPEN), 0);
    // Drains the non-blocking watch. Each event is a header followed by len bytes of name.
    const auto opens = [watch] {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = read(watch, buffer, sizeof buffer)) > 0;) {
            for (char *at = buffer; at < buffer + got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                count += (event->mask & IN_OPEN) != 0;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(favoriteTeamIDs(Sport::nfl), QStringList{"17"});
        EXPECT_EQ(loadFavoriteTeams().size(), 1);
    }
    // Ten reads of an unchanged file open it no times, so the decoded document is reused.
    EXPECT_EQ(opens(), 0);
    storedByAnotherReader(kFavoriteTeamsKey);
    // Checks that the watch does see an ordinary open.
    EXPECT_EQ(opens(), 1) << "the watch sees a reader";

    // Another process's save, of the same size, and a rewrite in place at once.
    QSaveFile other(path(kFavoriteTeamsKey));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(R"({"nfl":["20"]})");
    ASSERT_TRUE(other.commit());
    EXPECT_EQ(favoriteTeamIDs(Sport::nfl), QStringList{"20"});
    // An in-place rewrite of the same size must be noticed as well.
    storeRaw(kFavoriteTeamsKey, R"({"nfl":["21"]})");
    EXPECT_EQ(favoriteTeamIDs(Sport::nfl), QStringList{"21"});
    close(watch);
}
