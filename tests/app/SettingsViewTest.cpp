/*
 * Drives the settings sheet through its public widgets and checks what lands in the stored
 * settings. It covers accent tiles, the glass switch, the league rows, the About rows, support
 * links and the notices shown for saved lists that could not be read. Each fixture test points the
 * app-group store at its own temporary folder, and AccentSettings and GlassSetting are
 * process-wide singletons that hold state between tests. The order within a test matters: the
 * setting is stored first and the view is built after it, and a spy is attached only after the
 * baseline click so that later changes alone are counted.
 */
#include "AccentSettings.h"
#include "Config.h"
#include "FavoritesPicker.h"
#include "GlassSetting.h"
#include "SettingsView.h"
#include "AppGroupStore.h"
#include "FavoritesStore.h"
#include "Switch.h"
#include "FullDisk.h"
#include "SettingsOnDisk.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Because the accent and glass singletons outlive any one test, each test starts and ends with
// lime and glass off, so no result leaks into the next test.
class SettingsViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a usable temporary folder, the store root below would point nowhere and every
        // file check would be meaningless.
        ASSERT_TRUE(m_dir.isValid());
        AppGroupStore::setRootForTesting(m_dir.path());
        AccentSettings::instance().setAccentRaw(QStringLiteral("lime"));
        GlassSetting::instance().setValue(false);
    }
    void TearDown() override
    {
        AccentSettings::instance().setAccentRaw(QStringLiteral("lime"));
        GlassSetting::instance().setValue(false);
        // TearDown undoes SetUp in reverse order, so the accent and glass resets still write into
        // this test's folder before the root is released.
        AppGroupStore::setRootForTesting(QString());
    }

    // Gives the raw value of every tile marked chosen, in tile order, so "no tile chosen" shows as
    // an empty list and two chosen tiles would show as two entries.
    static QStringList chosenTiles(const SettingsView &view)
    {
        QStringList chosen;
        for (const AccentTile *tile : view.accentTiles()) {
            if (tile->isChosen())
                chosen.append(tile->choice().rawValue());
        }
        return chosen;
    }

private:
    // The folder and everything written under it are removed when the fixture is destroyed.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SettingsViewTest, SelectsTheTileOfTheStoredAccentAndTintsLimeForAnUnknownOne)
{
    struct Case
    {
        QString stored;
        QStringList chosen;
        QColor tint;
    };
    const QColor lime = AccentChoice(AccentChoice::lime).color();
    // "neon" is not a theme, "Lime" differs from "lime" only in case, and the third value is
    // empty. None of the three matches a tile, so each one chooses nothing yet still tints lime.
    const QList<Case> cases{
        {QStringLiteral("tieDye"), {"tieDye"}, AccentChoice(AccentChoice::tieDye).color()},
        {QStringLiteral("purple"), {"purple"}, AccentChoice(AccentChoice::purple).color()},
        {QStringLiteral("neon"), {}, lime},
        {QStringLiteral("Lime"), {}, lime},
        {QString(), {}, lime},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        AccentSettings::instance().setAccentRaw(c.stored);
        // Each case builds a fresh view after storing its value, so the view has to pick up
        // whatever is stored at the moment it is created.
        SettingsView view;
        EXPECT_EQ(chosenTiles(view), c.chosen);
        EXPECT_EQ(view.accentColor(), c.tint);
        // The glass switch takes the same tint as the sheet, including the lime fallback.
        EXPECT_EQ(view.glassSwitch()->tint(), c.tint);
    }
}

TEST_F(SettingsViewTest, ClickingATileStoresItsThemeAndMovesTheSelection)
{
    SettingsView view;
    ASSERT_EQ(view.accentTiles().size(), 8);
    // Index 6 is checked to be cosmic before the click, so a change in tile order fails here
    // rather than showing up as a wrong stored theme.
    AccentTile *cosmic = view.accentTiles().at(6);
    ASSERT_EQ(cosmic->choice(), AccentChoice::cosmic);
    cosmic->click();
    EXPECT_EQ(AccentSettings::instance().accentRaw(), QStringLiteral("cosmic"));
    EXPECT_EQ(chosenTiles(view), QStringList{"cosmic"});
    EXPECT_EQ(view.glassSwitch()->tint(), AccentChoice(AccentChoice::cosmic).color());

    // Clicking the tile that is already chosen must leave both the stored value and the single
    // selection as they were.
    cosmic->click();
    EXPECT_EQ(AccentSettings::instance().accentRaw(), QStringLiteral("cosmic"));
    EXPECT_EQ(chosenTiles(view), QStringList{"cosmic"});
}

// A theme chosen on a full disk is not in use: the check stays on the
// theme that is stored, nothing repaints in the new one, the tile chosen
// says "Not saved", and the stored theme is the old one when read anew (as
// after a restart). The next choice that saves clears the note.
TEST_F(SettingsViewTest, AnAccentThatCannotBeSavedSaysSoAndTheStoredOneStays)
{
    FullDisk disk;
    ASSERT_TRUE(disk.isValid());
    const SettingsOnDisk settings(disk.folder());
    const QString file = settings.file();
    // If the settings file lay outside the folder being filled, the full disk would not touch the
    // write and the test would prove nothing.
    ASSERT_TRUE(file.startsWith(disk.folder())) << file.toStdString();

    SettingsView view;
    AccentTile *vice = view.accentTiles().at(5);
    AccentTile *cosmic = view.accentTiles().at(6);
    ASSERT_EQ(vice->choice(), AccentChoice::vice);
    vice->click();
    // Vice is saved while there is still room, which gives a known stored theme to fall back to.
    ASSERT_EQ(chosenTiles(view), QStringList{"vice"});
    // The spy is attached after the baseline click, so only the refused choice and the later one
    // can add entries.
    QSignalSpy changed(&AccentSettings::instance(), &AccentSettings::accentChanged);
    {
        // The disk stays full only while this object is alive, that is, until the end of the
        // block.
        const FullDisk::Full full = disk.fill();
        cosmic->click();
        // Only the tile that was refused carries the note; the stored theme keeps no mark.
        EXPECT_TRUE(cosmic->isNotSaved());
        EXPECT_FALSE(vice->isNotSaved());
        EXPECT_EQ(chosenTiles(view), QStringList{"vice"});
        EXPECT_EQ(AccentSettings::instance().accentRaw(), QStringLiteral("vice"));
        EXPECT_EQ(view.accentColor(), AccentChoice(AccentChoice::vice).color());
        // With no accentChanged signal, nothing repaints in the refused theme.
        EXPECT_TRUE(changed.isEmpty());
    }
    // Room again: a later save of anything writes the old theme, not the
    // one that was refused.
    QSettings().sync();
    // Reading the raw file, rather than asking QSettings, shows what a fresh start would actually
    // load.
    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_TRUE(stored.readAll().contains("accentChoice=vice"));

    // The same tile clicked with room now saves: its note clears, the check moves, and exactly one
    // change is reported.
    cosmic->click();
    EXPECT_FALSE(cosmic->isNotSaved());
    EXPECT_EQ(chosenTiles(view), QStringList{"cosmic"});
    EXPECT_EQ(changed.size(), 1);

    AccentSettings::instance().setAccentRaw(QStringLiteral("lime"));
}

// A glass background chosen on a full disk is not in use: the switch goes
// back to the stored value and says "Not saved", no window changes its
// look, and the stored value is the old one when read anew (as after a
// restart), also once another save has found room. The next change that
// saves clears the note.
TEST_F(SettingsViewTest, AGlassBackgroundThatCannotBeSavedSaysSoAndTheStoredOneStays)
{
    FullDisk disk;
    ASSERT_TRUE(disk.isValid());
    const SettingsOnDisk settings(disk.folder());
    ASSERT_TRUE(settings.file().startsWith(disk.folder())) << settings.file().toStdString();
    const QString key = GlassSetting::settingsKey();

    SettingsView view;
    // The first click, made with room, turns glass on both in memory and on disk, which sets the
    // baseline.
    view.glassSwitch()->click();
    ASSERT_TRUE(GlassSetting::instance().value());
    ASSERT_TRUE(settings.storedOnDisk(key).toBool());
    QSignalSpy changed(&GlassSetting::instance(), &GlassSetting::changed);
    {
        const FullDisk::Full full = disk.fill();
        // This click would turn glass off; because the save fails, the switch goes back to checked
        // and the setting stays on.
        view.glassSwitch()->click();
        EXPECT_TRUE(view.isGlassNotSaved());
        EXPECT_TRUE(view.glassSwitch()->isChecked());
        EXPECT_TRUE(GlassSetting::instance().value());
        EXPECT_TRUE(changed.isEmpty());
        // Qt's settings replace their file only once it is written in full:
        // the failed write left the stored file as it was.
        EXPECT_TRUE(settings.storedOnDisk(key).toBool());
    }
    QSettings().sync();
    // A sync that finds room still writes true, because the refused false was never taken into the
    // setting.
    EXPECT_TRUE(settings.storedOnDisk(key).toBool());
    EXPECT_TRUE(QSettings().value(key).toBool());

    // With room, turning glass off saves, clears the note, signals once and stores false.
    view.glassSwitch()->click();
    EXPECT_FALSE(view.isGlassNotSaved());
    EXPECT_FALSE(view.glassSwitch()->isChecked());
    EXPECT_EQ(changed.size(), 1);
    EXPECT_FALSE(settings.storedOnDisk(key).toBool());
}

TEST_F(SettingsViewTest, GlassSwitchWritesTheSettingTheMainWindowFollows)
{
    SettingsView view;
    // The spy starts before the click, so its single entry is the click's own change.
    QSignalSpy changed(&GlassSetting::instance(), &GlassSetting::changed);
    EXPECT_FALSE(view.glassSwitch()->isChecked());
    view.glassSwitch()->click();
    EXPECT_TRUE(GlassSetting::instance().value());
    EXPECT_TRUE(QSettings().value(GlassSetting::settingsKey()).toBool()) << "kept for the next start";
    ASSERT_EQ(changed.size(), 1);
    // The signal's first argument carries the new value, true.
    EXPECT_TRUE(changed.first().first().toBool());

    // A change made elsewhere shows on the switch.
    GlassSetting::instance().setValue(false);
    EXPECT_FALSE(view.glassSwitch()->isChecked());
}

TEST_F(SettingsViewTest, ListsNineLeaguesAndDismissesOnDone)
{
    SettingsView view;
    EXPECT_EQ(view.size(), SettingsView::sheetSize);
    QStringList leagues;
    // The row order is part of the expected result, so the list is compared in the order the rows
    // appear.
    for (LeagueFavoritesRow *row : view.leagueRows())
        leagues.append(row->model().sport().rawValue());
    EXPECT_EQ(leagues, (QStringList{"nfl", "cfb", "mlb", "nba", "nhl", "mls", "ncaam", "ncaaw", "cbase"}));

    QSignalSpy dismissed(&view, &SettingsView::dismissRequested);
    // Done only asks to be dismissed, one signal per click; closing the sheet is left to whoever
    // receives it.
    view.doneButton()->click();
    EXPECT_EQ(dismissed.size(), 1);
}

TEST(SettingsAbout, NamesThisPlatformAndShowsBuildOnlyWhenThereIsOne)
{
    using Rows = QList<QPair<QString, QString>>;
    // aboutRows is static, so the About content is checked without building a view.
    const Rows withBuild = SettingsView::aboutRows(QStringLiteral("0.1.0"), QStringLiteral("42"),
                                                   QStringLiteral("orvanta.example"));
    EXPECT_EQ(withBuild, (Rows{{"App", "Orvanta for Linux"},
                               {"Version", "0.1.0"},
                               {"Build", "42"},
                               {"Refresh", "Every 15 seconds"},
                               {"Pink accent", "BCA 🎀"},
                               {"Ads", "make our blood boil 😤"},
                               {"Website", "orvanta.example"}}));

    // With no build number the Build row is left out, giving six rows instead of seven, while an
    // empty version still keeps its Version row with an empty value.
    const Rows bare = SettingsView::aboutRows(QString(), QString(), QStringLiteral("orvanta.example"));
    ASSERT_EQ(bare.size(), 6);
    EXPECT_EQ(bare.at(1), (QPair<QString, QString>{"Version", ""}));
    EXPECT_EQ(bare.at(2).first, QStringLiteral("Refresh"));
}

TEST(SettingsSupport, OpensOnlyAWebAddress)
{
    struct Case
    {
        QString address;
        bool opens;
    };
    const QList<Case> cases{
        {QStringLiteral("https://orvanta.example/support"), true},
        {QStringLiteral("http://orvanta.example/support"), true},
        {QString(), false},
        {QStringLiteral("not an address"), false},
        {QStringLiteral("file:///etc/passwd"), false},
        {QStringLiteral("javascript:alert(1)"), false},
        {QStringLiteral("https://"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_EQ(SettingsView::supportPageUrl(c.address).isValid(), c.opens);
    }
    // The configured support address has to pass the same check the cases above use.
    EXPECT_TRUE(SettingsView::supportPageUrl(Config::supportUrl()).isValid());
}

// One bad byte in a saved list must not read as "None" for every league
// without a word.
TEST_F(SettingsViewTest, SaysWhichSavedListsCouldNotBeReadAndWhereTheirCopiesAre)
{
    const QString folder = AppGroupStore::widgets().folder();
    // The folder is created up front because the store helper writes files straight into it.
    ASSERT_TRUE(QDir().mkpath(folder));
    // An ASSERT inside this lambda ends only the lambda, not the test; a failed open shows up
    // later as a missing copy.
    const auto store = [&](const char *key, const QByteArray &bytes) {
        QFile file(AppGroupStore::widgets().filePath(QLatin1String(key)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    // Gives the name of the damaged copy only when exactly one exists, so either no copy or two
    // copies yield an empty name and fail the ASSERT below.
    const auto copyOf = [&](const char *key) {
        const QStringList copies =
            QDir(folder).entryList({QLatin1String(key) + QStringLiteral(".damaged-*")}, QDir::Files);
        return copies.size() == 1 ? copies.first() : QString();
    };
    // The teams list holds a byte that does not belong in the text, and the players list is cut
    // off partway through, so the test expects neither to read.
    store(kFavoriteTeamsKey, "{\"nfl\":[\"17\"\xff]}");
    store(kTrackedPlayersKey, "[{\"id\":");
    {
        // Building the view is what reads both lists, so the damaged copies must already exist
        // right after construction.
        SettingsView view;
        const QString teamsCopy = copyOf(kFavoriteTeamsKey);
        const QString playersCopy = copyOf(kTrackedPlayersKey);
        ASSERT_FALSE(teamsCopy.isEmpty());
        ASSERT_FALSE(playersCopy.isEmpty());
        EXPECT_TRUE(view.favoritesNotice().startsWith(QStringLiteral("Your saved teams could not be read.")));
        EXPECT_TRUE(view.favoritesNotice().contains(teamsCopy)) << view.favoritesNotice().toStdString();
        EXPECT_TRUE(view.playersNotice().startsWith(QStringLiteral("Your followed players could not be read.")));
        EXPECT_TRUE(view.playersNotice().contains(playersCopy)) << view.playersNotice().toStdString();
        for (LeagueFavoritesRow *row : view.leagueRows()) {
            // Every league shows "Not read" instead of a count, so a damaged list is never
            // mistaken for an empty one.
            row->model().refreshFavorites();
            EXPECT_EQ(row->model().countText(), QStringLiteral("Not read")) << row->model().sport().rawValue().toStdString();
        }

        // A star click starts a new list; the sheet still says where the old one went.
        LeagueFavoritesModel &nfl = view.leagueRows().first()->model();
        // Starring team 20 starts a new list that saves, giving a count of 1 out of 5. The single
        // earlier copy is neither replaced nor duplicated, and the notice keeps naming it.
        nfl.toggleFavorite(TeamRef{QStringLiteral("20"), {}, {}, {}});
        EXPECT_FALSE(nfl.saveFailed());
        EXPECT_EQ(nfl.countText(), QStringLiteral("1/5"));
        EXPECT_TRUE(view.favoritesNotice().contains(teamsCopy));
        EXPECT_EQ(copyOf(kFavoriteTeamsKey), teamsCopy);
    }

    // Lists that read in full are no news.
    QTemporaryDir other;
    // A new root with no damaged files, holding one good list written by the app's own save
    // function.
    AppGroupStore::setRootForTesting(other.path());
    saveFavoriteTeams({{QStringLiteral("nfl"), {QStringLiteral("17")}}});
    SettingsView view;
    EXPECT_TRUE(view.favoritesNotice().isEmpty());
    EXPECT_TRUE(view.playersNotice().isEmpty());
}
