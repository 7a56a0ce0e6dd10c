/*
 * Pins down the low-level JSON helpers and the declarative decoder. json::parse and its typed
 * readers give undefined or an empty optional instead of failing, and they accept a byte-order
 * mark exactly where QJsonDocument does. The integer readers separate truncating from exact
 * conversion at 32 and 64 bits, and the text readers accept only strict numerals. decodeDocument
 * builds a record through its static fromJson and throws DecodeError with a path such as
 * items[1].name at a mismatch. decodeOptionalDocument treats a null document as no record.
 */
#include "Json.h"
#include "JsonDecoder.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <gtest/gtest.h>

#include <limits>

using namespace orvanta;

namespace {
// Parses a literal; text that is not one complete JSON value comes back undefined.
QJsonValue v(const char *json)
{
    return json::parse(QByteArray(json));
}
} // namespace

TEST(JsonReaders, ParseReadsScalarsAndRejectsGarbage)
{
    EXPECT_TRUE(v("null").isNull());
    EXPECT_EQ(v("3").toDouble(), 3.0);
    EXPECT_EQ(v("\"x\"").toString(), QStringLiteral("x"));
    EXPECT_TRUE(v(" {\"a\":1} ").isObject());
    // Empty input, an unclosed object, content after a complete value, a misspelt literal and two
    // top-level values all give undefined.
    for (const char *bad : {"", "{", "1] [2", "{\"a\":1}}", "nul", "[1],[2"})
        EXPECT_TRUE(v(bad).isUndefined()) << bad;
}

// A byte-order mark is taken where QJsonDocument takes it, and only there.
TEST(JsonReaders, ParseTakesAByteOrderMarkAsQJsonDocumentDoes)
{
    const QByteArray bom = "\xEF\xBB\xBF";
    // A leading mark, a mark after a space, a doubled mark, a trailing mark and a mark alone.
    // Rather than listing which pass, the loop makes json::parse agree with QJsonDocument on each.
    const QByteArray documents[] = {bom + R"({"error": "No such team"})", bom + "[1]", " " + bom + "{}",
                                    bom + bom + "{}", "{}" + bom, bom};
    for (const QByteArray &text : documents) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(text, &error);
        const QJsonValue parsed = json::parse(text);
        // parse is undefined exactly when QJsonDocument reports an error; otherwise both hold the
        // same object or array.
        EXPECT_EQ(parsed.isUndefined(), error.error != QJsonParseError::NoError) << text.toStdString();
        if (!parsed.isUndefined()) {
            EXPECT_EQ(parsed, document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()));
        }
    }
    // parse also takes a top-level scalar after the mark, and parseObject equals object() applied
    // to parse.
    EXPECT_TRUE(json::parse(bom + "null").isNull());
    EXPECT_EQ(json::parseObject(bom + R"({"a": 1})"), json::object(json::parse(bom + R"({"a": 1})")));
}

TEST(JsonReaders, ValuesOfAnotherKindAreAbsent)
{
    // An empty string is still a present string, while nonEmptyString treats it as absent.
    EXPECT_EQ(json::string(v("\"\"")), QString());
    EXPECT_FALSE(json::string(v("3")).has_value());
    EXPECT_FALSE(json::nonEmptyString(v("\"\"")).has_value());
    EXPECT_FALSE(json::number(v("\"3\"")).has_value());
    // Booleans count as numbers only with Bools::AsNumbers, where true reads as 1.
    EXPECT_FALSE(json::number(v("true")).has_value());
    EXPECT_EQ(json::number(v("true"), json::Bools::AsNumbers), 1.0);
    EXPECT_FALSE(json::object(v("[]")).has_value());
    EXPECT_FALSE(json::array(v("{}")).has_value());
    // Index 1 is past the end of a one-element array, and element on a non-array is undefined.
    EXPECT_TRUE(json::element(v("[1]"), 1).isUndefined());
    EXPECT_TRUE(json::element(v("{}"), 0).isUndefined());
    EXPECT_EQ(json::element(v("[1, 2]"), 1).toInt(), 2);
}

TEST(JsonReaders, TruncatedAndExactIntegers)
{
    struct Case
    {
        const char *json;
        std::optional<int> truncated;
        std::optional<int> exact;
    };
    // truncatedInt drops the fraction toward zero when the result fits in int: -3.9 gives -3 and
    // -2147483648.5 gives the int minimum. exactInt also demands no fraction, so 3.0 passes and
    // 3.9 does not. Out-of-range numbers, strings, booleans and null give nothing from both.
    const Case cases[] = {
        {"3", 3, 3},
        {"3.0", 3, 3},
        {"3.9", 3, std::nullopt},
        {"-3.9", -3, std::nullopt},
        {"1e300", std::nullopt, std::nullopt},
        {"2147483647", 2147483647, 2147483647},
        {"2147483648", std::nullopt, std::nullopt},
        {"-2147483648.5", -2147483647 - 1, std::nullopt},
        {"\"3\"", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(json::truncatedInt(v(c.json)), c.truncated) << c.json;
        EXPECT_EQ(json::exactInt(v(c.json)), c.exact) << c.json;
    }
    // With Bools::AsNumbers, false truncates to 0.
    EXPECT_EQ(json::truncatedInt(v("false"), json::Bools::AsNumbers), 0);
}

TEST(JsonReaders, SixtyFourBitIntegersKeepEveryDigit)
{
    struct Case
    {
        const char *json;
        std::optional<qint64> truncated;
        std::optional<qint64> exact;
    };
    const auto none = std::optional<qint64>();
    // 9007199254740993 is 2^53+1, which a double cannot hold, so the matching result shows the
    // 64-bit readers keep every digit. The full qint64 range is accepted and one past the maximum
    // is not. -0.5 truncates to 0 but is not exact.
    const Case cases[] = {
        {"3000000000", 3000000000LL, 3000000000LL},
        {"-3000000000.9", -3000000000LL, none},
        {"9007199254740993", 9007199254740993LL, 9007199254740993LL},
        {"9223372036854775807", std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::min()},
        {"9223372036854775808", none, none},
        {"1e19", none, none},
        {"4.0", 4, 4},
        {"-0.5", 0, none},
        {"\"3\"", none, none},
        {"null", none, none},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(json::truncatedInt64(v(c.json)), c.truncated) << c.json;
        EXPECT_EQ(json::exactInt64(v(c.json)), c.exact) << c.json;
    }
    EXPECT_EQ(json::truncatedInt64(v("true"), json::Bools::AsNumbers), 1);
    // Without Bools::AsNumbers, a boolean gives no 64-bit integer.
    EXPECT_FALSE(json::truncatedInt64(v("true")).has_value());
}

TEST(JsonReaders, StrictNumericTexts)
{
    // intText accepts an optional sign and leading zeros, but no surrounding or inner spaces, no
    // fraction and no fullwidth digits. -2147483648 fits; 2147483648 does not.
    const std::pair<const char *, std::optional<int>> ints[] = {
        {"42", 42}, {"+42", 42}, {"-42", -42}, {"007", 7}, {" 42", std::nullopt}, {"42 ", std::nullopt},
        {"4 2", std::nullopt}, {"", std::nullopt}, {"+", std::nullopt}, {"4.0", std::nullopt},
        {"2147483648", std::nullopt}, {"-2147483648", -2147483647 - 1}, {"１２", std::nullopt},
    };
    for (const auto &[text, expected] : ints)
        EXPECT_EQ(json::intText(QString::fromUtf8(text)), expected) << text;
    EXPECT_EQ(json::int64Text(u"-9223372036854775808"), std::numeric_limits<qint64>::min());
    EXPECT_FALSE(json::int64Text(u"9223372036854775808").has_value());

    // numberText accepts "-.5", "1." and exponents. It refuses surrounding text, a percent sign,
    // nan, inf, overflow such as 1e999, and a lone dot or exponent marker.
    const std::pair<const char *, std::optional<double>> numbers[] = {
        {"0.62", 0.62}, {"62", 62.0}, {"-.5", -0.5}, {"1e2", 100.0}, {"1.", 1.0}, {" 0.62", std::nullopt},
        {"0.62%", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e999", std::nullopt},
        {".", std::nullopt}, {"1e", std::nullopt}, {"", std::nullopt},
    };
    for (const auto &[text, expected] : numbers)
        EXPECT_EQ(json::numberText(QString::fromUtf8(text)), expected) << text;
}

TEST(JsonReaders, NumbersAsTextAndSafeRounding)
{
    // Whole numbers print without a decimal point, and others use their shortest form.
    EXPECT_EQ(json::numberToText(3), QStringLiteral("3"));
    EXPECT_EQ(json::numberToText(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(json::numberToText(-0.1), QStringLiteral("-0.1"));
    // Adding 0.5 and flooring would turn the largest double below one half into 1, so this case
    // checks that roundToInt gives 0.
    EXPECT_EQ(json::roundToInt(0.49999999999999994), 0);
    // Halves round away from zero (2.5 gives 3, -2.5 gives -3), overflow clamps to the int
    // maximum, and NaN maps to 0.
    EXPECT_EQ(json::roundToInt(2.5), 3);
    EXPECT_EQ(json::roundToInt(-2.5), -3);
    EXPECT_EQ(json::roundToInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(json::roundToInt(std::numeric_limits<double>::quiet_NaN()), 0);
}

namespace {
// Test records: Inner has one required string. Outer mixes a required 64-bit count, an optional
// note, an optional nested list and a flag that defaults to false.
struct Inner
{
    QString name;
    static Inner fromJson(const JsonDecoder &d) { return {d.required<QString>(QLatin1String("name"))}; }
};

struct Outer
{
    qint64 count = 0;
    std::optional<QString> note;
    std::optional<QList<Inner>> items;
    bool flag = false;
    static Outer fromJson(const JsonDecoder &d)
    {
        // Braced-initialiser arguments are evaluated left to right, so when several fields fail,
        // the message names the first in this order.
        return {d.required<qint64>(QLatin1String("count")), d.optional<QString>(QLatin1String("note")),
                d.optional<QList<Inner>>(QLatin1String("items")), d.optional<bool>(QLatin1String("flag"), false)};
    }
};
} // namespace

TEST(JsonDecoding, DeclaredRecordsFailWholeOnAnyMismatch)
{
    const Outer full = decodeDocument<Outer>(R"({"count": 3, "note": "x", "items": [{"name": "a"}], "flag": true})");
    EXPECT_EQ(full.count, 3);
    EXPECT_EQ(full.note, QStringLiteral("x"));
    ASSERT_TRUE(full.items.has_value());
    EXPECT_EQ(full.items->size(), 1);
    EXPECT_TRUE(full.flag);

    // A count of 3.0 counts as whole, a null optional is absent, and a missing list is absent.
    const Outer minimal = decodeDocument<Outer>(R"({"count": 3.0, "note": null})");
    EXPECT_FALSE(minimal.note.has_value());
    EXPECT_FALSE(minimal.items.has_value());
    // An empty list is present but holds nothing.
    EXPECT_TRUE(decodeDocument<Outer>(R"({"count": 1, "items": []})").items->isEmpty());
    // The decoded count keeps digits a double would lose, and a leading byte-order mark is
    // accepted.
    EXPECT_EQ(decodeDocument<Outer>(R"({"count": 9007199254740993})").count, 9007199254740993LL);
    EXPECT_EQ(decodeDocument<Outer>("\xEF\xBB\xBF" R"({"count": 3000000000})").count, 3000000000LL);

    // Paths join keys with dots and index arrays in brackets. A null list element reads "value is
    // null" rather than "required value is null". A root that is not an object, is null or is not
    // JSON is reported under "document".
    const std::pair<const char *, const char *> failures[] = {
        {R"({})", "count: required key is missing"},
        {R"({"count": null})", "count: required value is null"},
        {R"({"count": 12.5})", "count: expected a whole number"},
        {R"({"count": 9223372036854775808})", "count: expected a whole number"},
        {R"({"count": "3"})", "count: expected a whole number"},
        {R"({"count": 1, "note": 5})", "note: expected a string"},
        {R"({"count": 1, "flag": 1})", "flag: expected a boolean"},
        {R"({"count": 1, "items": [{"name": "a"}, {}]})", "items[1].name: required key is missing"},
        {R"({"count": 1, "items": [null]})", "items[0]: value is null"},
        {R"([])", "document: expected an object"},
        {R"(null)", "document: value is null"},
        {R"({"count": )", "document: not valid JSON"},
    };
    for (const auto &[json, message] : failures) {
        try {
            decodeDocument<Outer>(QByteArray(json));
            ADD_FAILURE() << "decoded " << json;
        } catch (const DecodeError &error) {
            EXPECT_EQ(error.message(), QLatin1String(message)) << json;
        }
    }
}

TEST(JsonDecoding, OptionalDocumentReadsNullAsNoRecord)
{
    // Null, even padded with whitespace or after a byte-order mark, is no record.
    EXPECT_FALSE(decodeOptionalDocument<Outer>("null").has_value());
    EXPECT_FALSE(decodeOptionalDocument<Outer>(" null\n").has_value());
    EXPECT_FALSE(decodeOptionalDocument<Outer>("\xEF\xBB\xBFnull").has_value());
    EXPECT_EQ(decodeOptionalDocument<Outer>(R"({"count": 2})")->count, 2);
    // An empty body is not JSON, so it still throws.
    EXPECT_THROW(decodeOptionalDocument<Outer>(""), DecodeError);
}
