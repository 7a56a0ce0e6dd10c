#include "BoardReader.h"

#include "Clock.h"
#include "Config.h"
#include "Dates.h"
#include "Json.h"
#include "ScoreboardFields.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

namespace orvanta {

namespace {

using L = QLatin1StringView;

// Every member name read on any level of an item.
enum class Key : quint8 {
    i, s, wk, stp, aa, ha, a, h, al, hl, n, nl, r, ml, pr, sit, fb, ln, as, hs, d, sog, pp, wp, st, prb, qb, sp, ou,
    nm, nt, on, o, b, k, pt, bt, dd, p, lp, lt, lteam, to, yl, ds, dn, rz, hits, err, count
};

constexpr std::array<std::string_view, size_t(Key::count)> keyNames{
    "i",  "s",  "wk", "stp", "aa", "ha", "a",  "h",  "al",    "hl", "n",  "nl", "r",  "ml", "pr", "sit", "fb",
    "ln", "as", "hs", "d",   "sog", "pp", "wp", "st", "prb",  "qb", "sp", "ou", "nm", "nt", "on", "o",   "b",
    "k",  "pt", "bt", "dd",  "p",  "lp", "lt", "lteam", "to", "yl", "ds", "dn", "rz", "hits", "err",
};

L nameOf(Key key)
{
    const std::string_view name = keyNames[size_t(key)];
    return L(name.data(), qsizetype(name.size()));
}

// A member name of up to seven bytes folded into one integer with its
// length, so that finding it is one binary search over integers. 0 stands
// for a name too long to be one of ours.
constexpr quint64 packedName(std::string_view name)
{
    if (name.empty() || name.size() > 7)
        return 0;
    quint64 packed = name.size();
    for (size_t i = 0; i < name.size(); ++i)
        packed |= quint64(quint8(name[i])) << (8 * (i + 1));
    return packed;
}

struct PackedKey
{
    quint64 packed;
    Key key;
};

constexpr auto packedKeys = [] {
    std::array<PackedKey, size_t(Key::count)> table{};
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = {packedName(keyNames[i]), Key(i)};
    std::sort(table.begin(), table.end(), [](const PackedKey &x, const PackedKey &y) { return x.packed < y.packed; });
    return table;
}();

// Where an item goes by its "s".
enum class ItemKind { none, live, upcoming, final };

template<typename Text>
ItemKind kindOf(const Text &state)
{
    if (state == L("pre"))
        return ItemKind::upcoming;
    if (state == L("post"))
        return ItemKind::final;
    if (state == L("in") || state == L("delayed") || state == L("halted"))
        return ItemKind::live;
    return ItemKind::none;
}

// Values read straight from the bytes.

// One JSON value of a document already checked. Strings, lists and
// objects point into the document's bytes.
struct RawValue
{
    enum Kind : quint8 { Undefined, Null, False, True, Number, String, Array, Object };
    Kind kind = Undefined;
    bool escaped = false;   // String: holds escape sequences
    bool ascii = true;      // String: holds only ASCII bytes
    double number = 0;
    const char *begin = nullptr;   // String: after the opening quote; Array, Object: at the bracket
    const char *end = nullptr;     // String: at the closing quote; Array, Object: past the closing bracket
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// The length of the well-formed UTF-8 sequence at `p`: no overlong forms,
// no surrogates, nothing past U+10FFFF. 0 when it is not one.
int utf8Length(const char *p, const char *end)
{
    const auto byte = [&](int i) { return p + i < end ? quint8(p[i]) : quint8(0); };
    const auto continuation = [&](int i) { return (byte(i) & 0xC0) == 0x80; };
    const quint8 lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2))
            return 0;
        if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F))
            return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        if ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

// Skips the bytes of a string that need no attention: all but '"', '\\'
// and those of multi-byte characters. Eight at a time while it can.
const char *skipPlainBytes(const char *p, const char *end)
{
    constexpr quint64 ones = 0x0101010101010101;
    constexpr quint64 highBits = 0x8080808080808080;
    while (end - p >= 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        const quint64 quotes = word ^ (ones * '"');
        const quint64 backslashes = word ^ (ones * '\\');
        // The lowest byte of `quotes` or `backslashes` that is zero sets the
        // lowest high bit here (higher ones may be false alarms).
        const quint64 found = (((quotes - ones) & ~quotes) | ((backslashes - ones) & ~backslashes) | word) & highBits;
        if (found)
            return p + qCountTrailingZeroBits(found) / 8;
        p += 8;
    }
    while (p < end && *p != '"' && *p != '\\' && quint8(*p) < 0x80)
        ++p;
    return p;
}

// Reads JSON text without building a tree, accepting exactly what
// QJsonDocument::fromJson accepts: its nesting limit, its unknown escapes
// taken as the escaped byte, numbers that overflow or underflow refused.
class Scanner
{
public:
    Scanner(const char *begin, const char *end) : m_p(begin), m_end(end) {}

    char peek() const { return m_p < m_end ? *m_p : '\0'; }
    const char *position() const { return m_p; }

    void skipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r'))
            ++m_p;
    }

    bool atEnd()
    {
        skipSpace();
        return m_p == m_end;
    }

    bool value(RawValue &out)
    {
        if (m_p == m_end)
            return false;
        switch (*m_p) {
        case '"':
            return string(out);
        case '{':
            out.begin = m_p;
            if (!object([this](const RawValue &) { return skipValue(); }))
                return false;
            out.kind = RawValue::Object;
            out.end = m_p;
            return true;
        case '[':
            out.begin = m_p;
            if (!array([this] { return skipValue(); }))
                return false;
            out.kind = RawValue::Array;
            out.end = m_p;
            return true;
        case 'n':
            return literal("null", RawValue::Null, out);
        case 't':
            return literal("true", RawValue::True, out);
        case 'f':
            return literal("false", RawValue::False, out);
        default:
            return number(out);
        }
    }

    bool skipValue()
    {
        RawValue ignored;
        return value(ignored);
    }

    // At "{": calls onMember(name) with the scanner at the member's value,
    // which onMember must read.
    template<typename OnMember>
    bool object(OnMember &&onMember)
    {
        return sequence('}', [&] {
            RawValue name;
            if (peek() != '"' || !string(name))
                return false;
            skipSpace();
            if (peek() != ':')
                return false;
            ++m_p;
            skipSpace();
            return onMember(name);
        });
    }

    // At "[": calls onElement() with the scanner at each element, which
    // onElement must read.
    template<typename OnElement>
    bool array(OnElement &&onElement)
    {
        return sequence(']', onElement);
    }

private:
    // At an opening bracket: the comma-separated entries up to `close`, each
    // read by readOne, nested no deeper than Qt's parser allows.
    template<typename ReadOne>
    bool sequence(char close, ReadOne &&readOne)
    {
        if (++m_depth > nestingLimit)
            return false;
        ++m_p;
        skipSpace();
        if (peek() == close) {
            ++m_p;
            --m_depth;
            return true;
        }
        for (;;) {
            if (!readOne())
                return false;
            skipSpace();
            if (peek() == close) {
                ++m_p;
                --m_depth;
                return true;
            }
            if (peek() != ',')
                return false;
            ++m_p;
            skipSpace();
        }
    }

    static constexpr int nestingLimit = 1024;

    bool literal(std::string_view word, RawValue::Kind kind, RawValue &out)
    {
        if (m_end - m_p < qsizetype(word.size()) || std::memcmp(m_p, word.data(), word.size()) != 0)
            return false;
        m_p += word.size();
        out.kind = kind;
        return true;
    }

    bool string(RawValue &out)
    {
        const char *p = m_p + 1;
        out.kind = RawValue::String;
        out.escaped = false;
        out.ascii = true;
        out.begin = p;
        for (;;) {
            p = skipPlainBytes(p, m_end);
            if (p == m_end)
                return false;
            if (*p == '"')
                break;
            if (*p == '\\') {
                out.escaped = true;
                if (m_end - p < 2)
                    return false;
                if (p[1] != 'u') {
                    p += 2;
                    continue;
                }
                if (m_end - p < 6)
                    return false;
                for (int i = 2; i < 6; ++i) {
                    if (!isHexDigit(p[i]))
                        return false;
                }
                p += 6;
                continue;
            }
            const int length = utf8Length(p, m_end);
            if (length == 0)
                return false;
            out.ascii = false;
            p += length;
        }
        out.end = p;
        m_p = p + 1;
        return true;
    }

    // The number grammar QJsonDocument scans; what the digits then mean is
    // left to from_chars, which refuses the same overflow and underflow.
    bool number(RawValue &out)
    {
        const char *start = m_p;
        const char *p = m_p;
        if (p < m_end && *p == '-')
            ++p;
        if (p < m_end && *p == '0') {
            ++p;
        } else {
            while (p < m_end && isDigit(*p))
                ++p;
        }
        if (p < m_end && *p == '.') {
            ++p;
            while (p < m_end && isDigit(*p))
                ++p;
        }
        if (p < m_end && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p < m_end && (*p == '+' || *p == '-'))
                ++p;
            while (p < m_end && isDigit(*p))
                ++p;
        }
        if (p == m_end)
            return false;
        double parsed = 0;
        const auto [last, error] = std::from_chars(start, p, parsed);
        if (error != std::errc() || last != p)
            return false;
        out.kind = RawValue::Number;
        // A zero is stored as the integer 0, whatever its sign.
        out.number = parsed == 0 ? 0.0 : parsed;
        m_p = p;
        return true;
    }

    const char *m_p;
    const char *m_end;
    int m_depth = 0;
};

// Appends well-formed UTF-8 as it stands: unlike QString::fromUtf8 this
// keeps a leading U+FEFF, as QJsonDocument does in a string with escapes.
void appendUtf8(QString &text, const char *p, const char *end)
{
    while (p < end) {
        const quint8 lead = quint8(*p);
        if (lead < 0x80) {
            text.append(QChar(char16_t(lead)));
            ++p;
            continue;
        }
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        char32_t code = lead & (0x7F >> length);
        for (int i = 1; i < length; ++i)
            code = (code << 6) | (quint8(p[i]) & 0x3F);
        if (QChar::requiresSurrogates(code)) {
            text.append(QChar(QChar::highSurrogate(code)));
            text.append(QChar(QChar::lowSurrogate(code)));
        } else {
            text.append(QChar(char16_t(code)));
        }
        p += length;
    }
}

// A string holding escapes, decoded as QJsonDocument decodes it.
QString unescaped(const RawValue &value)
{
    QString text;
    text.reserve(value.end - value.begin);
    const char *run = value.begin;
    const char *p = value.begin;
    while (p < value.end) {
        if (*p != '\\') {
            ++p;
            continue;
        }
        appendUtf8(text, run, p);
        const char escaped = p[1];
        p += 2;
        switch (escaped) {
        case 'b':
            text.append(QChar(u'\b'));
            break;
        case 'f':
            text.append(QChar(u'\f'));
            break;
        case 'n':
            text.append(QChar(u'\n'));
            break;
        case 'r':
            text.append(QChar(u'\r'));
            break;
        case 't':
            text.append(QChar(u'\t'));
            break;
        case 'u': {
            char16_t unit = 0;
            for (int i = 0; i < 4; ++i)
                unit = char16_t(unit * 16 + hexValue(p[i]));
            text.append(QChar(unit));
            p += 4;
            break;
        }
        default:
            // '"', '\\', '/' and any other byte stand for themselves.
            text.append(QChar(char16_t(quint8(escaped))));
            break;
        }
        run = p;
    }
    appendUtf8(text, run, value.end);
    return text;
}

// The text QJsonValue::toString gives. A string without escapes goes
// through QString::fromUtf8 there too, which drops a leading U+FEFF.
QString toQString(const RawValue &value)
{
    if (value.escaped)
        return unescaped(value);
    const qsizetype size = value.end - value.begin;
    return value.ascii ? QString::fromLatin1(value.begin, size) : QString::fromUtf8(value.begin, size);
}

// Null, booleans and numbers as the QJsonValue the tree would hold; for
// lists and objects only the kind.
QJsonValue scalar(const RawValue &value)
{
    switch (value.kind) {
    case RawValue::Null:
        return QJsonValue(QJsonValue::Null);
    case RawValue::False:
        return QJsonValue(false);
    case RawValue::True:
        return QJsonValue(true);
    case RawValue::Number:
        return QJsonValue(value.number);
    case RawValue::Array:
        return QJsonValue(QJsonValue::Array);
    case RawValue::Object:
        return QJsonValue(QJsonValue::Object);
    case RawValue::String:
    case RawValue::Undefined:
        break;
    }
    return QJsonValue(QJsonValue::Undefined);
}

quint64 packedName(const RawValue &name)
{
    if (!name.escaped)
        return packedName(std::string_view(name.begin, size_t(name.end - name.begin)));
    const QString text = unescaped(name);
    if (text.size() > 7)
        return 0;
    std::array<char, 7> bytes{};
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() >= 0x80)
            return 0;
        bytes[size_t(i)] = char(text[i].unicode());
    }
    return packedName(std::string_view(bytes.data(), size_t(text.size())));
}

std::optional<Key> keyOf(const RawValue &name)
{
    const quint64 packed = packedName(name);
    const auto found = std::lower_bound(packedKeys.begin(), packedKeys.end(), packed,
                                        [](const PackedKey &entry, quint64 value) { return entry.packed < value; });
    if (packed == 0 || found == packedKeys.end() || found->packed != packed)
        return std::nullopt;
    return found->key;
}

// The members of one object that the reader knows, the last of equal
// names winning as in QJsonObject.
class RawFields
{
public:
    RawValue get(Key key) const { return (m_present & bit(key)) ? m_values[size_t(key)] : RawValue{}; }

    // Reads the object at the scanner's position.
    bool read(Scanner &in)
    {
        return in.object([&](const RawValue &name) {
            RawValue value;
            if (!in.value(value))
                return false;
            if (const auto key = keyOf(name)) {
                m_values[size_t(*key)] = value;
                m_present |= bit(*key);
            }
            return true;
        });
    }

private:
    static quint64 bit(Key key) { return quint64(1) << quint8(key); }
    static_assert(size_t(Key::count) <= 64);

    std::array<RawValue, size_t(Key::count)> m_values;
    quint64 m_present = 0;
};

std::optional<QString> textOf(const RawValue &value)
{
    if (value.kind != RawValue::String)
        return boardString(scalar(value));
    QString text = toQString(value);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<int> intOf(const RawValue &value)
{
    if (value.kind == RawValue::String)
        return json::intText(toQString(value));
    return json::truncatedInt(scalar(value), json::Bools::AsNumbers);
}

std::optional<double> numberOf(const RawValue &value)
{
    return json::number(scalar(value));
}

// A non-empty text, with the backend base in front when it begins with
// "/"; absent for anything else.
std::optional<QString> addressOf(const RawValue &value, const QString &base)
{
    if (value.kind != RawValue::String)
        return std::nullopt;
    const qsizetype size = value.end - value.begin;
    if (value.escaped || !value.ascii || size == 0 || *value.begin != '/') {
        QString text = toQString(value);
        if (text.isEmpty())
            return std::nullopt;
        return Config::completeBackendAddress(text, base);
    }
    QString address;
    address.reserve(base.size() + size);
    address.append(base);
    address.append(L(value.begin, size));
    return address;
}

QString logoOf(const RawValue &value, const QString &base)
{
    return addressOf(value, base).value_or(QString());
}

std::optional<QString> completedTextOf(const RawValue &value, const QString &base)
{
    if (value.kind == RawValue::String)
        return addressOf(value, base);
    return textOf(value);
}

bool isObject(const RawValue &value) { return value.kind == RawValue::Object; }

RawFields fieldsOf(const RawValue &value)
{
    RawFields fields;
    if (value.kind == RawValue::Object) {
        Scanner in(value.begin, value.end);
        fields.read(in);
    }
    return fields;
}

template<typename OnElement>
void forEachElement(const RawValue &list, OnElement &&onElement)
{
    if (list.kind != RawValue::Array)
        return;
    Scanner in(list.begin, list.end);
    in.array([&] {
        RawValue element;
        if (!in.value(element))
            return false;
        onElement(element);
        return true;
    });
}

RawValue elementOf(const RawValue &list, qsizetype index)
{
    RawValue found;
    qsizetype at = 0;
    forEachElement(list, [&](const RawValue &element) {
        if (at++ == index)
            found = element;
    });
    return found;
}

QList<QString> textsOf(const RawValue &value)
{
    qsizetype count = 0;
    bool allTexts = true;
    forEachElement(value, [&](const RawValue &element) {
        allTexts = allTexts && element.kind == RawValue::String;
        ++count;
    });
    if (!allTexts)
        return {};
    QList<QString> texts;
    texts.reserve(count);
    forEachElement(value, [&](const RawValue &element) { texts.append(toQString(element)); });
    return texts;
}

// The first element of a list whose every element is a text.
std::optional<QString> firstTextOf(const RawValue &value)
{
    RawValue first;
    bool allTexts = true;
    forEachElement(value, [&](const RawValue &element) {
        if (element.kind != RawValue::String)
            allTexts = false;
        else if (first.kind == RawValue::Undefined)
            first = element;
    });
    if (!allTexts || first.kind == RawValue::Undefined)
        return std::nullopt;
    return toQString(first);
}

std::optional<QDateTime> timestampOf(const RawValue &value)
{
    if (value.kind != RawValue::String)
        return std::nullopt;
    const qsizetype size = value.end - value.begin;
    if (value.escaped || !value.ascii || size > 64)
        return parseTimestamp(toQString(value));
    std::array<char16_t, 64> text;
    std::copy(value.begin, value.end, text.begin());
    return parseTimestamp(QStringView(text.data(), size));
}

ItemKind stateOf(const RawValue &value)
{
    if (value.kind == RawValue::String && value.ascii && !value.escaped)
        return kindOf(L(value.begin, value.end - value.begin));
    return kindOf(textOf(value).value_or(QString()));
}

// Values of a parsed tree.

struct JsonFields
{
    QJsonObject object;
    QJsonValue get(Key key) const { return object.value(nameOf(key)); }
};

std::optional<QString> textOf(const QJsonValue &value) { return boardString(value); }
std::optional<int> intOf(const QJsonValue &value) { return boardInt(value); }
std::optional<double> numberOf(const QJsonValue &value) { return json::number(value); }

QString logoOf(const QJsonValue &value, const QString &base)
{
    const auto address = json::nonEmptyString(value);
    return address ? Config::completeBackendAddress(*address, base) : QString();
}

std::optional<QString> completedTextOf(const QJsonValue &value, const QString &base)
{
    if (const auto text = boardString(value))
        return Config::completeBackendAddress(*text, base);
    return std::nullopt;
}

std::optional<QDateTime> timestampOf(const QJsonValue &value)
{
    if (const auto text = boardString(value))
        return parseTimestamp(*text);
    return std::nullopt;
}

ItemKind stateOf(const QJsonValue &value) { return kindOf(boardString(value).value_or(QString())); }

bool isObject(const QJsonValue &value) { return value.isObject(); }
JsonFields fieldsOf(const QJsonValue &value) { return {value.toObject()}; }
QJsonValue elementOf(const QJsonValue &list, qsizetype index) { return json::element(list, index); }

// A list whose every element is a text; otherwise empty.
QList<QString> textsOf(const QJsonValue &value)
{
    if (!value.isArray())
        return {};
    const QJsonArray list = value.toArray();
    QList<QString> texts;
    texts.reserve(list.size());
    for (const QJsonValue &item : list) {
        if (!item.isString())
            return {};
        texts.append(item.toString());
    }
    return texts;
}

std::optional<QString> firstTextOf(const QJsonValue &value)
{
    const QList<QString> texts = textsOf(value);
    if (texts.isEmpty())
        return std::nullopt;
    return texts.first();
}

// Records, from either kind of fields.

// The text of an object's "n".
template<typename Value>
std::optional<QString> nestedName(const Value &value)
{
    if (!isObject(value))
        return std::nullopt;
    return textOf(fieldsOf(value).get(Key::n));
}

template<typename Record, typename Fields>
void readCommonFields(Record &record, const Fields &item, const QString &base)
{
    record.awayAbbr = textOf(item.get(Key::aa)).value_or(QStringLiteral("???"));
    record.homeAbbr = textOf(item.get(Key::ha)).value_or(QStringLiteral("???"));
    record.awayID = textOf(item.get(Key::a)).value_or(QString());
    record.homeID = textOf(item.get(Key::h)).value_or(QString());
    record.awayLogoURL = logoOf(item.get(Key::al), base);
    record.homeLogoURL = logoOf(item.get(Key::hl), base);
    record.network = firstTextOf(item.get(Key::n)).value_or(QString());
    record.networkLogoURL = completedTextOf(item.get(Key::nl), base);
    const auto ranks = item.get(Key::r);
    record.awayRank = intOf(elementOf(ranks, 0));
    record.homeRank = intOf(elementOf(ranks, 1));
    const auto moneylines = item.get(Key::ml);
    record.awayMoneyline = textOf(elementOf(moneylines, 0));
    record.homeMoneyline = textOf(elementOf(moneylines, 1));
    record.boardPriority = intOf(item.get(Key::pr)).value_or(500);
}

template<typename Fields>
Situation readSituation(const Fields &sit, const Fields &fb)
{
    const auto player = [](const auto &value) -> std::optional<PlayerSitRef> {
        if (auto name = textOf(value))
            return PlayerSitRef{AthleteRef{std::move(*name)}};
        return std::nullopt;
    };

    Situation s;
    const int bases = intOf(sit.get(Key::on)).value_or(0);
    s.onFirst = (bases & 1) != 0;
    s.onSecond = (bases & 2) != 0;
    s.onThird = (bases & 4) != 0;
    s.outs = intOf(sit.get(Key::o)).value_or(0);
    s.balls = intOf(sit.get(Key::b));
    s.strikes = intOf(sit.get(Key::k));
    s.pitcher = player(sit.get(Key::pt));
    s.batter = player(sit.get(Key::bt));

    s.downDistanceText = textOf(fb.get(Key::dd));
    s.possession = textOf(fb.get(Key::p));
    s.possessionText = textOf(fb.get(Key::pt));
    s.lastPlayText = textOf(fb.get(Key::lp));
    s.lastPlayType = textOf(fb.get(Key::lt));
    s.lastPlayTeamID = textOf(fb.get(Key::lteam));
    const auto timeouts = fb.get(Key::to);
    s.awayTimeouts = intOf(elementOf(timeouts, 0));
    s.homeTimeouts = intOf(elementOf(timeouts, 1));
    s.yardLine = intOf(fb.get(Key::yl));
    s.distance = intOf(fb.get(Key::ds));
    s.down = intOf(fb.get(Key::dn));
    s.isRedZone = intOf(fb.get(Key::rz)) == 1;
    s.statusNote = specialPlayBanner(s.downDistanceText.value_or(QString()), s.lastPlayType.value_or(QString()),
                                     s.lastPlayText.value_or(QString()));
    return s;
}

template<typename Fields>
void readGame(Game &game, const Fields &item, QString id, bool final, const QString &base)
{
    game.id = std::move(id);
    readCommonFields(game, item, base);

    if (!final) {
        const auto sit = item.get(Key::sit);
        const auto fb = item.get(Key::fb);
        if (isObject(sit) || isObject(fb))
            game.situation = readSituation(fieldsOf(sit), fieldsOf(fb));
    }

    const auto lineValue = item.get(Key::ln);
    if (isObject(lineValue)) {
        const auto line = fieldsOf(lineValue);
        game.awayLine = textsOf(line.get(Key::a));
        game.homeLine = textsOf(line.get(Key::h));
        const auto hits = line.get(Key::hits);
        game.awayHits = intOf(elementOf(hits, 0));
        game.homeHits = intOf(elementOf(hits, 1));
        const auto errors = line.get(Key::err);
        game.awayErrors = intOf(elementOf(errors, 0));
        game.homeErrors = intOf(elementOf(errors, 1));
    }

    game.awayScore = textOf(item.get(Key::as)).value_or(QStringLiteral("0"));
    game.homeScore = textOf(item.get(Key::hs)).value_or(QStringLiteral("0"));
    game.detail = textOf(item.get(Key::d)).value_or(QString());
    const auto shots = item.get(Key::sog);
    game.awaySog = intOf(elementOf(shots, 0));
    game.homeSog = intOf(elementOf(shots, 1));
    game.powerPlayTeamId = textOf(item.get(Key::pp));
    game.homeWinPct = numberOf(item.get(Key::wp));
}

template<typename Fields>
void readUpcoming(UpcomingGame &game, const Fields &item, QString id, Sport sport, const QString &base)
{
    game.id = std::move(id);
    readCommonFields(game, item, base);

    if (const auto date = timestampOf(item.get(Key::st))) {
        static const QDateTime noDate = distantPast();
        if (date->isValid() && *date > noDate)
            game.scheduledDate = *date;
    }
    const QString status = textOf(item.get(Key::d)).value_or(QString());
    game.scheduledTime = scheduledTimeText(sport, game.scheduledDate, status, QString());

    const auto probables = item.get(Key::prb);
    game.awayProbable = textOf(elementOf(probables, 0));
    game.homeProbable = textOf(elementOf(probables, 1));
    const auto quarterbacks = item.get(Key::qb);
    game.awayQB = nestedName(elementOf(quarterbacks, 0));
    game.homeQB = nestedName(elementOf(quarterbacks, 1));

    game.spread = textOf(item.get(Key::sp));
    game.overUnder = textOf(item.get(Key::ou));
    game.note = textOf(item.get(Key::nm));
    game.neutral = intOf(item.get(Key::nt)) == 1;
    game.timeTBD = status.trimmed() == L("TBD");
}

// What addItem will make of a raw item with this "i" and "s".
ItemKind kindOf(const RawValue &id, const RawValue &state)
{
    const bool plainId = id.kind == RawValue::String && id.ascii && !id.escaped;
    if ((plainId ? id.begin == id.end : !textOf(id)) || state.kind != RawValue::String)
        return ItemKind::none;
    if (state.escaped || !state.ascii)
        return kindOf(toQString(state));
    return kindOf(L(state.begin, state.end - state.begin));
}

template<typename Fields>
void addItem(BoardReadResult &result, const Fields &item, Sport sport, const QString &base)
{
    auto id = textOf(item.get(Key::i));
    if (!id)
        return;

    if (sport == Sport::nfl || sport == Sport::cfb) {
        if (!result.week)
            result.week = intOf(item.get(Key::wk));
        if (intOf(item.get(Key::stp)) == 1)
            result.isPreseason = true;
    }

    switch (stateOf(item.get(Key::s))) {
    case ItemKind::upcoming:
        readUpcoming(result.upcoming.emplaceBack(), item, std::move(*id), sport, base);
        break;
    case ItemKind::final:
        readGame(result.finals.emplaceBack(), item, std::move(*id), true, base);
        break;
    case ItemKind::live:
        readGame(result.games.emplaceBack(), item, std::move(*id), false, base);
        break;
    case ItemKind::none:
        break;
    }
}

} // namespace

std::optional<QString> boardString(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: {
        QString text = value.toString();
        if (text.isEmpty())
            return std::nullopt;
        return text;
    }
    case QJsonValue::Double:
        return json::numberToText(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return std::nullopt;
    }
}

std::optional<int> boardInt(const QJsonValue &value)
{
    if (value.isString())
        return json::intText(value.toString());
    return json::truncatedInt(value, json::Bools::AsNumbers);
}

QString boardLogoURL(const QJsonValue &value)
{
    const auto address = json::nonEmptyString(value);
    if (!address)
        return {};
    return Config::completeBackendAddress(*address);
}

std::optional<QString> boardNestedName(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    return boardString(value.toObject().value(L("n")));
}

// Reads the records while checking the text, without a QJsonDocument:
// building the tree cost more than everything done with it.
BoardReadResult parseBoard(const QByteArray &bytes, Sport sport)
{
    const char *begin = bytes.constData();
    const char *end = begin + bytes.size();
    // QJsonDocument skips a byte order mark, if something follows it.
    if (end - begin > 3 && quint8(begin[0]) == 0xEF && quint8(begin[1]) == 0xBB && quint8(begin[2]) == 0xBF)
        begin += 3;
    Scanner in(begin, end);
    in.skipSpace();
    if (in.peek() != '{')
        return {};

    // The whole text is checked before any record is made. Each item of
    // "g" is kept as its place and what it will give, so that the lists
    // can be made at their size at once: a Game is large.
    struct ItemPlace
    {
        const char *begin;
        const char *end;
        ItemKind kind;
    };
    static constexpr quint64 listName = packedName(std::string_view("g"));
    static constexpr quint64 idName = packedName(std::string_view("i"));
    static constexpr quint64 stateName = packedName(std::string_view("s"));
    QList<ItemPlace> items;
    bool listOfObjects = false;
    const bool readable = in.object([&](const RawValue &name) {
        if (packedName(name) != listName)
            return in.skipValue();
        // As in QJsonObject, a later "g" replaces an earlier one.
        items.clear();
        listOfObjects = in.peek() == '[';
        if (!listOfObjects)
            return in.skipValue();
        return in.array([&] {
            if (in.peek() != '{') {
                listOfObjects = false;
                return in.skipValue();
            }
            ItemPlace place{in.position(), nullptr, ItemKind::none};
            RawValue id;
            RawValue state;
            RawValue other;
            const bool read = in.object([&](const RawValue &member) {
                const quint64 packed = packedName(member);
                return in.value(packed == idName ? id : packed == stateName ? state : other);
            });
            place.end = in.position();
            place.kind = kindOf(id, state);
            items.append(place);
            return read;
        });
    });
    if (!readable || !in.atEnd() || !listOfObjects)
        return {};

    const auto count = [&items](ItemKind kind) {
        return std::count_if(items.cbegin(), items.cend(), [kind](const ItemPlace &item) { return item.kind == kind; });
    };
    const QString base = Config::backendBaseUrl();
    BoardReadResult result;
    result.games.reserve(count(ItemKind::live));
    result.upcoming.reserve(count(ItemKind::upcoming));
    result.finals.reserve(count(ItemKind::final));
    for (const ItemPlace &place : items) {
        if (place.kind == ItemKind::none && !(sport == Sport::nfl || sport == Sport::cfb))
            continue;
        Scanner itemIn(place.begin, place.end);
        RawFields item;
        item.read(itemIn);
        addItem(result, item, sport, base);
    }
    return result;
}

BoardReadResult parseBoard(const QJsonObject &board, Sport sport)
{
    const auto items = json::objectArray(board.value(L("g")));
    if (!items)
        return {};
    const QString base = Config::backendBaseUrl();
    BoardReadResult result;
    result.games.reserve(items->size());
    result.upcoming.reserve(items->size());
    result.finals.reserve(items->size());
    for (const QJsonValue &value : *items)
        addItem(result, JsonFields{value.toObject()}, sport, base);
    return result;
}

} // namespace orvanta
