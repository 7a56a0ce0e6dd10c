/*
 * Tests the accent choice type: exact parsing of raw values, which accents count as gradient or
 * neon, the seeded tie-dye swirl, and publishing the accent colour as a three-number JSON file
 * that the widget side reads back. The AccentPublishing fixture deletes the published file before
 * each test, so each test reads only what it wrote itself. The full-disk test points AppGroupStore
 * at the folder of a FullDisk and resets the root at its end.
 */
#include "AccentChoice.h"
#include "AccentSettings.h"
#include "AppGroupStore.h"
#include "FullDisk.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Which palette entry each stop of a tie-dye swirl uses.
QList<int> paletteIndices(const GradientSpec &spec)
{
    // Maps each stop colour back to its position in tieDyePalette; QList::indexOf gives -1 for a
    // colour not in the palette, so a stray colour would show up as -1 and fail the comparison.
    QList<int> indices;
    for (const GradientStop &stop : spec.stops)
        indices.append(int(tieDyePalette().indexOf(stop.color)));
    return indices;
}

} // namespace

// Parsing is exact: a capital letter, a hyphen or a trailing space all yield no choice. fromStored
// differs: it falls back to lime for "Cosmic", which fromRawValue would reject because of the
// capital letter.
TEST(AccentChoice, ParsesOnlyExactRawValues)
{
    const struct {
        QString raw;
        std::optional<AccentChoice> expected;
    } cases[] = {
        {"lime", AccentChoice::lime}, {"tieDye", AccentChoice::tieDye}, {"purple", AccentChoice::purple},
        {"beach", AccentChoice::beach}, {"Lime", std::nullopt},        {"", std::nullopt},
        {"tie-dye", std::nullopt},    {"vice ", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AccentChoice::fromRawValue(c.raw), c.expected) << c.raw.toStdString();
    EXPECT_EQ(AccentChoice::fromStored(u"Cosmic"), AccentChoice::lime);
    // Each case must round-trip through its raw value, so rawValue and fromRawValue stay inverse
    // for all of allCases.
    for (const AccentChoice accent : AccentChoice::allCases())
        EXPECT_EQ(AccentChoice::fromRawValue(accent.rawValue()), accent);
}

TEST(AccentChoice, GradientAndNeonFlags)
{
    QStringList gradient, neon;
    for (const AccentChoice accent : AccentChoice::allCases()) {
        if (accent.isGradient())
            gradient.append(accent.rawValue());
        if (accent.isNeon())
            neon.append(accent.rawValue());
    }
    // Both lists are built in allCases order, so these checks also fix the order; every neon
    // accent here is also a gradient.
    EXPECT_EQ(gradient, QStringList({"tieDye", "vice", "cosmic", "beach"}));
    EXPECT_EQ(neon, QStringList({"vice", "cosmic"}));
}

TEST(TieDyeGradient, SeedZeroSwirl)
{
    // With no text the swirl uses seed zero; the indices run in rotations of the four palette
    // colours, and the last stop repeats the first colour, index 2.
    const GradientSpec spec = AccentChoice(AccentChoice::tieDye).shapeStyle();
    ASSERT_EQ(spec.kind, GradientSpec::Kind::angular);
    EXPECT_EQ(paletteIndices(spec), QList<int>({2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 1, 2, 3, 0, 2}));
    const double locations[] = {0,      0.0728, 0.1096, 0.1424, 0.235,  0.3001, 0.3517, 0.4268, 0.4745,
                                0.5716, 0.6537, 0.7262, 0.7984, 0.845,  0.8737, 0.9664, 1};
    ASSERT_EQ(spec.stops.size(), 17);
    // Each location is checked to half a unit in the fourth decimal, the precision of the listed
    // values.
    for (int i = 0; i < 17; ++i)
        EXPECT_NEAR(spec.stops[i].location, locations[i], 0.00005) << "stop " << i;
    EXPECT_NEAR(spec.center.x(), 0.48042, 0.000005);
    EXPECT_NEAR(spec.center.y(), 0.67476, 0.000005);
    EXPECT_NEAR(spec.startAngle, 224.878, 0.0005);
}

TEST(TieDyeGradient, SeededByTextSwirl)
{
    // scalarSum adds code points: 'a' + 'b' + 'c' = 97 + 98 + 99 = 294.
    EXPECT_EQ(scalarSum(u"abc"), 294);
    EXPECT_EQ(scalarSum(u""), 0);
    const GradientSpec spec = AccentChoice(AccentChoice::tieDye).shapeStyle(u"abc");
    // Offsets 2, 2, 1, 1: each rotation of the four colours starts there.
    EXPECT_EQ(paletteIndices(spec).mid(0, 16), QList<int>({2, 3, 0, 1, 2, 3, 0, 1, 1, 2, 3, 0, 1, 2, 3, 0}));
    EXPECT_EQ(spec.stops.last().color, spec.stops.first().color);
    EXPECT_NEAR(spec.center.x(), 0.33571, 0.000005);
    EXPECT_NEAR(spec.center.y(), 0.59273, 0.000005);
    EXPECT_NEAR(spec.startAngle, 152.147, 0.0005);
    // A text seeds the swirl with its sum times 37, so the seed 294 * 37 = 10878 must give exactly
    // the start angle of shapeStyle("abc").
    EXPECT_EQ(tieDyeGradient(294 * 37, AccentChoice::tieDye).startAngle, spec.startAngle);
}

TEST(TieDyeGradient, SeedsSharingMagnitudeAndHighBitsGiveOneSwirl)
{
    // Seeds that differ only in sign or in their lowest bit give the same angle (0 and 1, -1 and
    // 1, 2 and 3), while 1 and 2 differ.
    const auto angle = [](qint64 seed) { return tieDyeGradient(seed, AccentChoice::tieDye).startAngle; };
    EXPECT_EQ(angle(0), angle(1));
    EXPECT_EQ(angle(-1), angle(1));
    EXPECT_EQ(angle(2), angle(3));
    EXPECT_NE(angle(1), angle(2));
    // The most negative seed has no signed magnitude; it still gives a swirl.
    const GradientSpec extreme = tieDyeGradient(std::numeric_limits<qint64>::min(), AccentChoice::tieDye);
    EXPECT_EQ(extreme.stops.size(), 17);
    // A text whose sum times 37 overflows wraps instead of failing.
    EXPECT_EQ(AccentChoice(AccentChoice::tieDye).shapeStyle(QString(200, QChar(0x10FFFF & 0xFFFF))).stops.size(), 17);
}

TEST(AccentChoice, SeedIsIgnoredOutsideTieDye)
{
    // Every accent other than tie-dye must give the same kind and stop colours with or without a
    // seed text; vice and pink fix the linear and flat kinds explicitly.
    for (const AccentChoice accent : AccentChoice::allCases()) {
        if (accent == AccentChoice::tieDye)
            continue;
        const GradientSpec plain = accent.shapeStyle();
        const GradientSpec seeded = accent.shapeStyle(u"tab-NFL");
        EXPECT_EQ(seeded.kind, plain.kind) << accent.rawValue().toStdString();
        ASSERT_EQ(seeded.stops.size(), plain.stops.size());
        for (qsizetype i = 0; i < plain.stops.size(); ++i)
            EXPECT_EQ(seeded.stops[i].color, plain.stops[i].color);
    }
    EXPECT_EQ(AccentChoice(AccentChoice::vice).shapeStyle().kind, GradientSpec::Kind::linear);
    EXPECT_EQ(AccentChoice(AccentChoice::pink).shapeStyle().kind, GradientSpec::Kind::flat);
}

class AccentPublishing : public ::testing::Test
{
protected:
    void SetUp() override { QFile::remove(AppGroupStore::app().filePath(QStringLiteral("accentRGB"))); }

    // The file as the widget process reads it.
    static QJsonArray publishedValue()
    {
        // An absent or unreadable file gives an empty array, and so does malformed JSON or a top
        // level that is not an array, so size checks catch all of these.
        QFile file(AppGroupStore::app().filePath(QStringLiteral("accentRGB")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).array();
    }
};

TEST_F(AccentPublishing, WritesThreeNumbersAnotherReaderSeesAsNumbers)
{
    // isDouble checks the stored JSON type, so the three components must be written as numbers,
    // not as texts.
    EXPECT_TRUE(publishAccentToWidgets(QStringLiteral("vice")));
    const QJsonArray items = publishedValue();
    ASSERT_EQ(items.size(), 3);
    const double expected[] = {0.0, 0.9, 0.95};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(items[i].isDouble()) << i;
        EXPECT_NEAR(items[i].toDouble(), expected[i], 0.0001) << i;
    }
}

TEST_F(AccentPublishing, UnknownRawValuePublishesLime)
{
    // "Vice" differs from a known raw value only in case, so it is unknown and lime's components
    // are published instead.
    publishAccentToWidgets(QStringLiteral("Vice"));
    const QJsonArray items = publishedValue();
    ASSERT_EQ(items.size(), 3);
    EXPECT_NEAR(items[0].toDouble(), 0.196, 0.0001);
    EXPECT_NEAR(items[1].toDouble(), 1.0, 0.0001);
    EXPECT_NEAR(items[2].toDouble(), 0.0, 0.0001);
}

TEST_F(AccentPublishing, WidgetSideFallsBackToLimeUnlessExactlyThreeNumbers)
{
    // readPublishedAccent returns lime for anything but an array of exactly three numbers: no
    // file, two or four numbers, a string, string elements, or truncated JSON.
    const QColor lime = AccentChoice(AccentChoice::lime).color();
    const struct {
        const char *name;
        QByteArray stored;   // empty: no file
        bool readsBack;
    } cases[] = {
        {"absent", QByteArray(), false},
        {"two numbers", "[0.1,0.2]", false},
        {"four numbers", "[0.1,0.2,0.3,0.4]", false},
        {"a text", R"("0.1,0.2,0.3")", false},
        {"three texts", R"(["0.1","0.2","0.3"])", false},
        {"cut short", "[0.1,0.2,", false},
        {"three numbers", "[0.1,0.2,0.3]", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file at the start of each case keeps one case's contents from reaching the
        // next; an empty stored value skips the write, leaving no file.
        QFile::remove(AppGroupStore::app().filePath(QStringLiteral("accentRGB")));
        if (!c.stored.isEmpty()) {
            ASSERT_TRUE(AppGroupStore::app().write(QStringLiteral("accentRGB"), c.stored));
        }
        const QColor read = readPublishedAccent();
        EXPECT_EQ(read, c.readsBack ? QColor::fromRgbF(0.1f, 0.2f, 0.3f) : lime);
    }
}

// On a full disk the start-up publish must not leave an empty accent file.
TEST(AccentPublishingOnAFullDisk, FailsAndLeavesThePublishedColourAsItWas)
{
    // Vice is published while there is room; pink is then published onto the full disk, and the
    // publish must report failure.
    FullDisk disk;
    ASSERT_TRUE(disk.isValid());
    AppGroupStore::setRootForTesting(disk.folder());
    ASSERT_TRUE(publishAccentToWidgets(QStringLiteral("vice")));
    const QColor vice = readPublishedAccent();
    {
        // Only the pink publish runs inside the block that holds the fill.
        const FullDisk::Full full = disk.fill();
        EXPECT_FALSE(publishAccentToWidgets(QStringLiteral("pink")));
    }
    EXPECT_EQ(readPublishedAccent(), vice);
    // Hidden files are listed too, so a leftover temporary or partial file beside accentRGB.json
    // would fail this.
    EXPECT_EQ(QDir(AppGroupStore::app().folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"accentRGB.json"});
    // Resets the store root so later tests do not write into the full-disk folder.
    AppGroupStore::setRootForTesting(QString());
}
