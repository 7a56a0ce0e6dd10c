/*
 * Checks the small helpers that turn loose summary JSON into display text, lists and trimmed
 * strings. Each table case parses a JSON literal with v, passes it to one helper and compares the
 * result, streaming the literal so a failing case names itself.
 */
#include "SummaryValues.h"

#include "Json.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {
// Parses any JSON text, including bare scalars such as "7.0" or "null", into a single value.
QJsonValue v(const char *json)
{
    return json::parse(QByteArray(json));
}
} // namespace

// Whole numbers lose their ".0" and fractions stay. 9007199254740993, which is 2^53 + 1 and cannot
// be held exactly by a double, must come out digit for digit. Strings come back unchanged;
// booleans, null and objects give no text.
TEST(SummaryValues, ValueTextWritesWholeNumbersWithoutFraction)
{
    const struct
    {
        const char *json;
        std::optional<QString> text;
    } cases[] = {
        {"7.0", QStringLiteral("7")},
        {"7.25", QStringLiteral("7.25")},
        {"-110", QStringLiteral("-110")},
        {"\"7.0\"", QStringLiteral("7.0")},
        {"9007199254740993", QStringLiteral("9007199254740993")},
        {"1e300", QStringLiteral("1e+300")},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(valueText(v(c.json)), c.text) << c.json;
}

// Positive numbers gain a "+". Zero, as a number or a string, and "even" read EVEN. Strings are
// trimmed of spaces and tabs first. Null, an empty string and an undefined value give empty text.
TEST(SummaryValues, OddsText)
{
    const struct
    {
        const char *json;
        const char *text;
    } cases[] = {
        {"-110", "-110"},
        {"150", "+150"},
        {"\"even\"", "EVEN"},
        {"0", "EVEN"},
        {"\"0\"", "EVEN"},
        {"\" 2.5\\t\"", "+2"},
        {"-2.5", "-2.5"},
        {"\"+120\"", "+120"},
        {"\"OFF\"", "OFF"},
        {"\"\"", ""},
        {"null", ""},
        {"1e300", "1e+300"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(oddsText(v(c.json)), QString::fromUtf8(c.text)) << c.json;
    EXPECT_EQ(oddsText(QJsonValue(QJsonValue::Undefined)), QString());
}

// One item of the wrong kind empties the whole list instead of being skipped, and a non-array
// gives an empty list. An empty string item is kept.
TEST(SummaryValues, ListsWithAnItemOfAnotherKindAreEmpty)
{
    EXPECT_EQ(recordArray(v("[{\"a\":1},{}]")).size(), 2);
    EXPECT_TRUE(recordArray(v("[{\"a\":1}, 3]")).isEmpty());
    EXPECT_TRUE(recordArray(v("{}")).isEmpty());
    EXPECT_EQ(stringArray(v("[\"a\",\"\"]")), QStringList({QStringLiteral("a"), QString()}));
    EXPECT_TRUE(stringArray(v("[\"a\", 1]")).isEmpty());
}

// Newlines do not count as blanks here, and splitTrimmed drops pieces left empty after trimming.
TEST(SummaryValues, TrimsOnlySpacesAndTabs)
{
    EXPECT_EQ(trimBlanks(u" \t x y\t "), QStringLiteral("x y"));
    EXPECT_EQ(trimBlanks(u"\nx\n"), QStringLiteral("\nx\n"));
    EXPECT_EQ(splitTrimmed(QStringLiteral(" a ,, b,"), u','), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
}
