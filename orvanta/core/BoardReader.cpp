#include "BoardReader.h"

#include "Clock.h"
#include "Config.h"
#include "Dates.h"
#include "Json.h"
#include "ScoreboardFields.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

namespace {

namespace od = simdjson::ondemand;
using L = QLatin1StringView;

// Every member name read on any level of an item.
enum class Key : quint8 {
    i, s, l, wk, stp, aa, ha, a, h, al, hl, n, nl, r, ml, pr, sit, fb, ln, as, hs, d, sog, pp, wp, st, prb, qb, sp,
    ou, nm, nt, on, o, b, k, pt, bt, dd, p, lp, lt, lteam, to, yl, ds, dn, rz, hits, err, count
};

constexpr std::array<std::string_view, size_t(Key::count)> keyNames{
    "i",  "s",  "l",  "wk", "stp", "aa", "ha", "a",  "h",  "al", "hl", "n",  "nl",    "r",  "ml", "pr", "sit",
    "fb", "ln", "as", "hs", "d",   "sog", "pp", "wp", "st", "prb", "qb", "sp", "ou",   "nm", "nt", "on", "o",
    "b",  "k",  "pt", "bt", "dd",  "p",  "lp", "lt", "lteam", "to", "yl", "ds", "dn", "rz", "hits", "err",
};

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

// A table of the names by a multiplicative hash of their packed form,
// with a multiplier that sends no two of them to the same place: finding a
// name is one multiplication and one comparison.
constexpr int nameTableBits = 9;

constexpr size_t nameSlot(quint64 packed, quint64 multiplier)
{
    return size_t((packed * multiplier) >> (64 - nameTableBits));
}

struct NameTable
{
    quint64 multiplier = 0;
    std::array<quint64, size_t(1) << nameTableBits> packed{};
    std::array<Key, size_t(1) << nameTableBits> keys{};
};

constexpr NameTable nameTable = [] {
    quint64 multiplier = 0x9E3779B97F4A7C15ull;
    for (;;) {
        NameTable table;
        table.multiplier = multiplier;
        bool clash = false;
        for (size_t i = 0; i < keyNames.size() && !clash; ++i) {
            const quint64 packed = packedName(keyNames[i]);
            const size_t slot = nameSlot(packed, multiplier);
            clash = table.packed[slot] != 0;
            table.packed[slot] = packed;
            table.keys[slot] = Key(i);
        }
        if (!clash)
            return table;
        // The next odd multiplier of a simple sequence.
        multiplier = multiplier * 6364136223846793005ull + 1442695040888963407ull;
        multiplier |= 1;
    }
}();

inline std::optional<Key> keyOf(std::string_view name)
{
    const quint64 packed = packedName(name);
    const size_t slot = nameSlot(packed, nameTable.multiplier);
    if (packed == 0 || nameTable.packed[slot] != packed)
        return std::nullopt;
    return nameTable.keys[slot];
}

// Where an item goes by its "s".
enum class ItemKind { none, live, upcoming, final };

ItemKind kindOf(std::string_view state)
{
    if (state == "pre")
        return ItemKind::upcoming;
    if (state == "post")
        return ItemKind::final;
    if (state == "in" || state == "delayed" || state == "halted")
        return ItemKind::live;
    return ItemKind::none;
}

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The blanks JSON allows between tokens.
constexpr bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Qt's JSON parser nests no deeper than this; the reader refuses the same.
constexpr int nestingLimit = 1024;

// One value of an item as the records need it: scalars as they are, a
// list as its elements (kept in the reader), an object on the item's own
// level as its members; anything deeper only as its kind.
struct Value
{
    enum Kind : quint8 { Absent, Null, Bool, Number, String, Array, Object };
    Kind kind = Absent;
    bool truth = false;
    // String: written with escapes. Qt keeps a leading U+FEFF in such a
    // string and drops it from one without.
    bool escaped = false;
    double number = 0;
    std::string_view text;   // String: unescaped, in the parser's buffer
    quint32 first = 0;       // Array: its elements; Object in a list: its "n"
    quint32 count = 0;
};

// The members of one object that the reader knows, the last of equal
// names winning as in QJsonObject.
class Fields
{
public:
    const Value &get(Key key) const
    {
        static const Value absent;
        return (m_present & bit(key)) ? m_values[size_t(key)] : absent;
    }
    Value &set(Key key)
    {
        m_present |= bit(key);
        return m_values[size_t(key)] = Value{};
    }
    void clear() { m_present = 0; }

private:
    static quint64 bit(Key key) { return quint64(1) << quint8(key); }
    static_assert(size_t(Key::count) <= 64);

    std::array<Value, size_t(Key::count)> m_values;
    quint64 m_present = 0;
};

inline bool startsWithMark(std::string_view text)
{
    return text.size() >= 3 && text[0] == byteOrderMark[0] && text[1] == byteOrderMark[1] && text[2] == byteOrderMark[2];
}

// Whether `size` bytes hold a backslash, eight at a time. The parser's
// buffer is padded past the end of the text, so the last word may be read
// whole; its bytes past `size` are masked off. A byte can only be taken
// for a backslash wrongly above one that really is, so masking the top
// bytes leaves the answer right.
[[gnu::always_inline]] inline bool hasBackslash(const char *bytes, size_t size)
{
    constexpr quint64 ones = 0x0101010101010101ull;
    constexpr quint64 highs = 0x8080808080808080ull;
    constexpr quint64 backslashes = ones * quint64('\\');
    for (size_t at = 0; at < size; at += 8) {
        quint64 word;
        std::memcpy(&word, bytes + at, sizeof word);
        const quint64 x = word ^ backslashes;
        quint64 found = (x - ones) & ~x & highs;
        if (size - at < 8)
            found &= (quint64(1) << (8 * (size - at))) - 1;
        if (found)
            return true;
    }
    return false;
}

// A member's name. As with texts, one without escapes is its own bytes.
[[gnu::always_inline]] inline bool nameOf(od::field &field, std::string_view &name)
{
    const char *raw = field.key().raw();
    for (const char *at = raw;; ++at) {
        if (*at == '"') {
            name = std::string_view(raw, size_t(at - raw));
            return true;
        }
        if (*at == '\\')
            return !field.unescaped_key().get(name);
    }
}

// Each member of an object, in order, with its name; false at the first
// that cannot be read or that `each` refuses.
template<typename Each>
[[gnu::always_inline]] inline bool eachMember(od::object &object, Each &&each)
{
    for (auto entry : object) {
        od::field field;
        std::string_view name;
        if (std::move(entry).get(field) || !nameOf(field, name) || !each(name, field.value()))
            return false;
    }
    return true;
}

// The same of a value that must be an object `depth` levels deep.
template<typename Each>
[[gnu::always_inline]] inline bool eachMember(od::value &value, int depth, Each &&each)
{
    od::object object;
    return depth < nestingLimit && !value.get_object().get(object) && eachMember(object, each);
}

// Each element of a value that must be a list `depth` levels deep.
template<typename Each>
[[gnu::always_inline]] inline bool eachElement(od::value &value, int depth, Each &&each)
{
    od::array array;
    if (depth >= nestingLimit || value.get_array().get(array))
        return false;
    for (auto entry : array) {
        od::value element;
        if (entry.get(element) || !each(element))
            return false;
    }
    return true;
}

// UTF-8 as text, every U+FEFF kept (QString::fromUtf8 drops a leading one).
QString utf8Text(std::string_view bytes)
{
    QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    if (startsWithMark(bytes))
        text.prepend(QChar(char16_t(0xFEFF)));
    return text;
}

// The bytes of a string as QJsonValue::toString gives them.
inline std::string_view shownBytes(const Value &value)
{
    if (!value.escaped && startsWithMark(value.text))
        return value.text.substr(3);
    return value.text;
}

QString toQString(const Value &value) { return utf8Text(shownBytes(value)); }

// Texts met again and again, item after item and poll after poll
// (abbreviations, ids, addresses, networks, statuses), made once and then
// shared: a board holds thousands of them. A flat table, since finding a
// text must cost less than making it.
class TextCache
{
public:
    TextCache() : m_tags(slotCount, 0), m_slots(slotCount) {}

    template<typename Make>
    QString get(std::string_view bytes, Make &&make)
    {
        if (bytes.size() > maxLength)
            return make();
        const quint64 hash = hashOf(bytes);
        // The tags are probed first: they fit in the nearest cache, the
        // slots do not.
        const quint32 tag = quint32(hash >> 32) | 1;
        size_t index = size_t(hash) & (slotCount - 1);
        for (; m_tags[index] != 0; index = (index + 1) & (slotCount - 1)) {
            if (m_tags[index] != tag)
                continue;
            const Slot &slot = m_slots[index];
            if (slot.length == bytes.size() && sameBytes(m_keys.data() + slot.offset, bytes))
                return slot.text;
        }
        if (m_count >= maxCount) {
            clear();
            index = size_t(hash) & (slotCount - 1);
        }
        m_tags[index] = tag;
        Slot &slot = m_slots[index];
        slot.offset = quint32(m_keys.size());
        slot.length = quint32(bytes.size());
        slot.text = make();
        m_keys.append(bytes);
        ++m_count;
        return slot.text;
    }

    void clear()
    {
        if (m_count == 0)
            return;
        std::fill(m_tags.begin(), m_tags.end(), 0);
        std::fill(m_slots.begin(), m_slots.end(), Slot{});
        m_keys.clear();
        m_count = 0;
    }

private:
    static constexpr size_t maxLength = 64;
    static constexpr size_t slotCount = 4096;
    static constexpr size_t maxCount = slotCount / 2;

    struct Slot
    {
        quint32 offset = 0;
        quint32 length = 0;
        QString text;
    };

    // Texts here are at most maxLength bytes: compared eight at a time in
    // line (the last eight overlapping), as a call costs more than that.
    static bool sameBytes(const char *stored, std::string_view bytes)
    {
        const char *text = bytes.data();
        const size_t size = bytes.size();
        if (size >= 8) {
            for (size_t at = 0; at + 8 < size; at += 8) {
                if (word(stored + at) != word(text + at))
                    return false;
            }
            return word(stored + size - 8) == word(text + size - 8);
        }
        if (size >= 4)
            return half(stored) == half(text) && half(stored + size - 4) == half(text + size - 4);
        for (size_t at = 0; at < size; ++at) {
            if (stored[at] != text[at])
                return false;
        }
        return true;
    }

    static quint64 word(const char *at)
    {
        quint64 value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }

    static quint32 half(const char *at)
    {
        quint32 value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }

    // Eight bytes at a time: the texts are short.
    static quint64 hashOf(std::string_view bytes)
    {
        quint64 hash = bytes.size() * 0x9E3779B97F4A7C15ull;
        size_t at = 0;
        for (; at + 8 <= bytes.size(); at += 8) {
            quint64 word;
            std::memcpy(&word, bytes.data() + at, 8);
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
            hash ^= hash >> 32;
        }
        if (at < bytes.size()) {
            quint64 word = 0;
            for (size_t i = at; i < bytes.size(); ++i)
                word |= quint64(quint8(bytes[i])) << (8 * (i - at));
            hash = (hash ^ word) * 0xC4CEB9FE1A85EC53ull;
            hash ^= hash >> 29;
        }
        return hash;
    }

    std::vector<quint32> m_tags;
    std::vector<Slot> m_slots;
    std::string m_keys;
    size_t m_count = 0;
};

// Whether a number's digits before its exponent are all zeros: a zero read
// from any other digits underflowed, which Qt's parser refuses.
bool writtenAsZero(std::string_view raw)
{
    for (const char c : raw) {
        if (c == 'e' || c == 'E')
            break;
        if (c >= '1' && c <= '9')
            return false;
    }
    return true;
}

// The board's whole numbers are 64-bit; 2^63 is the first double past them.
std::optional<qint64> cutToInt64(double value)
{
    const double cut = std::trunc(value);
    if (!std::isfinite(cut) || cut < -9223372036854775808.0 || cut >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(cut);
}

// The records of one league as they are read; each list is made at the
// size the league had last time, so that it rarely grows while filled.
struct Staging
{
    BoardReadResult board;
    bool used = false;
    qsizetype lastGames = 0;
    qsizetype lastUpcoming = 0;
    qsizetype lastFinals = 0;

    void clear()
    {
        board = {};
        used = false;
    }

    void begin()
    {
        clear();
        board.games.reserve(lastGames);
        board.upcoming.reserve(lastUpcoming);
        board.finals.reserve(lastFinals);
    }

    BoardReadResult take()
    {
        lastGames = board.games.size();
        lastUpcoming = board.upcoming.size();
        lastFinals = board.finals.size();
        BoardReadResult result = std::move(board);
        clear();
        return result;
    }
};

// Reads a board in one pass over its text. Every value is checked, read
// or not, so that a text QJsonDocument would refuse gives no board: the
// records are only kept once the whole text has been read.
class BoardText
{
public:
    // One per thread, so that each poll reuses its buffers.
    static BoardText &forThisThread()
    {
        thread_local BoardText text;
        return text;
    }

    BoardText()
    {
        // The nesting limit is the reader's own; the parser only has to
        // follow it there. Should this fail, the first read allocates.
        const auto error = m_parser.allocate(64 * 1024, nestingLimit + 2);
        Q_UNUSED(error);
    }

    // Calls onList() at each "g" (a later one replaces an earlier one, as
    // in QJsonObject) and then onItem() with each of its items read. False
    // when the text is no board.
    template<typename OnList, typename OnItem>
    bool read(const QByteArray &bytes, OnList &&onList, OnItem &&onItem);

    const Fields &item() const { return m_item; }
    Staging &staging(Sport sport) { return m_staging[size_t(Sport::Value(sport))]; }
    void beginStaging()
    {
        for (Staging &league : m_staging)
            league.begin();
    }
    void clearStaging()
    {
        for (Staging &league : m_staging)
            league.clear();
    }

    // The backend base of this reading; the addresses kept were completed
    // with it, and are dropped when it changes.
    void useBase(const QString &base)
    {
        if (base == m_addressBase)
            return;
        m_addresses.clear();
        m_addressBase = base;
    }
    void addItem(Staging &result, Sport sport, const QString &base) const;
    std::optional<QString> textOf(const Value &value) const;
    QString textFor(const Value &value) const;

private:
    bool scalar(od::value &value, od::json_type type, Value &out);
    bool check(od::value &value, od::json_type type, int depth);
    bool check(od::value &value, int depth);
    bool leaf(od::value &value, int depth, Value &out);
    bool leaf(od::value &value, od::json_type type, int depth, Value &out);
    bool element(od::value &value, int depth, Value &out);
    bool member(od::value &value, int depth, Value &out);
    bool nested(od::value &value, int depth, Fields &fields, Value &out);
    bool readItem(od::object &object, int depth);

    // Records.
    std::optional<qint64> intOf(const Value &value) const;
    std::optional<double> numberOf(const Value &value) const;
    std::optional<QString> addressOf(const Value &value, const QString &base) const;
    QString logoOf(const Value &value, const QString &base) const { return addressOf(value, base).value_or(QString()); }
    std::optional<QString> completedTextOf(const Value &value, const QString &base) const;
    const Value &elementOf(const Value &list, quint32 index) const;
    QList<QString> textsOf(const Value &value) const;
    std::optional<QString> firstTextOf(const Value &value) const;
    std::optional<QString> nestedName(const Value &value) const;
    std::optional<QDateTime> timestampOf(const Value &value) const;
    template<typename Record>
    void readCommonFields(Record &record, const QString &base) const;
    Situation readSituation(const Fields &sit, const Fields &fb) const;
    void readGame(Game &game, QString id, bool final, const QString &base) const;
    void readUpcoming(UpcomingGame &game, QString id, Sport sport, const QString &base) const;

    Fields m_item;
    Fields m_sit;
    Fields m_fb;
    Fields m_ln;
    std::vector<Value> m_elements;   // of the item's lists
    std::vector<Value> m_names;      // "n" of objects in the item's lists
    od::parser m_parser;
    std::string m_padded;
    mutable TextCache m_texts;
    mutable TextCache m_addresses;   // completed with m_addressBase
    QString m_addressBase;
    std::array<Staging, size_t(Sport::pga) + 1> m_staging;
};

bool BoardText::scalar(od::value &value, od::json_type type, Value &out)
{
    switch (type) {
    case od::json_type::string: {
        // The token runs from the opening quote to the next structural
        // character, blanks included, so its last byte before the blanks
        // is the closing quote. A text without escapes is its own bytes
        // (the parser checked the whole document's text before reading
        // it); only one with escapes is unescaped.
        const std::string_view raw = value.raw_json_token();
        out.kind = Value::String;
        size_t end = raw.size();
        while (end > 2 && isBlank(raw[end - 1]))
            --end;
        if (end >= 2 && raw[end - 1] == '"' && !hasBackslash(raw.data() + 1, end - 2)) {
            out.text = raw.substr(1, end - 2);
            out.escaped = false;
            return true;
        }
        if (value.get_string().get(out.text))
            return false;
        out.escaped = startsWithMark(out.text);
        return true;
    }
    case od::json_type::number: {
        const std::string_view raw = value.raw_json_token();
        double number = 0;
        if (value.get_double().get(number))
            return false;
        if (number == 0) {
            if (!writtenAsZero(raw))
                return false;
            number = 0;   // -0 too, as QJsonValue holds it
        }
        out.kind = Value::Number;
        out.number = number;
        return true;
    }
    case od::json_type::boolean:
        out.kind = Value::Bool;
        return !value.get_bool().get(out.truth);
    case od::json_type::null: {
        bool null = false;
        out.kind = Value::Null;
        return !value.is_null().get(null) && null;
    }
    case od::json_type::array:
    case od::json_type::object:
        break;
    }
    return false;
}

bool BoardText::check(od::value &value, int depth)
{
    od::json_type type;
    return !value.type().get(type) && check(value, type, depth);
}

// Checks a value the records do not need, at `depth` lists and objects deep.
bool BoardText::check(od::value &value, od::json_type type, int depth)
{
    if (type == od::json_type::object)
        return eachMember(value, depth, [&](std::string_view, od::value &member) { return check(member, depth + 1); });
    if (type == od::json_type::array)
        return eachElement(value, depth, [&](od::value &element) { return check(element, depth + 1); });
    Value ignored;
    return scalar(value, type, ignored);
}

bool BoardText::leaf(od::value &value, int depth, Value &out)
{
    od::json_type type;
    return !value.type().get(type) && leaf(value, type, depth, out);
}

// A scalar, or only the kind of a list or object.
bool BoardText::leaf(od::value &value, od::json_type type, int depth, Value &out)
{
    if (type == od::json_type::array || type == od::json_type::object) {
        out.kind = type == od::json_type::array ? Value::Array : Value::Object;
        return check(value, type, depth);
    }
    return scalar(value, type, out);
}

// An element of a list: as a leaf, except that an object keeps its "n".
bool BoardText::element(od::value &value, int depth, Value &out)
{
    od::json_type type;
    if (value.type().get(type))
        return false;
    if (type != od::json_type::object)
        return leaf(value, type, depth, out);
    out.kind = Value::Object;
    return eachMember(value, depth, [&](std::string_view name, od::value &member) {
        if (name != "n")
            return check(member, depth + 1);
        if (out.count == 0) {
            out.first = quint32(m_names.size());
            out.count = 1;
            m_names.emplace_back();
        }
        Value &n = m_names[out.first];
        n = Value{};
        return leaf(member, depth + 1, n);
    });
}

// A member of an item or of its objects: a list keeps its elements.
bool BoardText::member(od::value &value, int depth, Value &out)
{
    od::json_type type;
    if (value.type().get(type))
        return false;
    if (type != od::json_type::array)
        return leaf(value, type, depth, out);
    // Elements of lists inside the elements go elsewhere in the buffer
    // only as kinds, so this list's elements stay together.
    out.kind = Value::Array;
    out.first = quint32(m_elements.size());
    const bool read = eachElement(value, depth, [&](od::value &item) {
        Value read;
        if (!element(item, depth + 1, read))
            return false;
        m_elements.push_back(read);
        return true;
    });
    out.count = quint32(m_elements.size()) - out.first;
    return read;
}

// "sit", "fb" and "ln": an object whose members the records read.
bool BoardText::nested(od::value &value, int depth, Fields &fields, Value &out)
{
    od::json_type type;
    if (value.type().get(type))
        return false;
    if (type != od::json_type::object)
        return leaf(value, type, depth, out);
    out.kind = Value::Object;
    fields.clear();
    return eachMember(value, depth, [&](std::string_view name, od::value &item) {
        const auto key = keyOf(name);
        return key ? member(item, depth + 1, fields.set(*key)) : check(item, depth + 1);
    });
}

bool BoardText::readItem(od::object &object, int depth)
{
    m_item.clear();
    m_elements.clear();
    m_names.clear();
    return eachMember(object, [&](std::string_view name, od::value &value) {
        const auto key = keyOf(name);
        if (!key)
            return check(value, depth + 1);
        if (*key == Key::sit)
            return nested(value, depth + 1, m_sit, m_item.set(*key));
        if (*key == Key::fb)
            return nested(value, depth + 1, m_fb, m_item.set(*key));
        if (*key == Key::ln)
            return nested(value, depth + 1, m_ln, m_item.set(*key));
        return member(value, depth + 1, m_item.set(*key));
    });
}

template<typename OnList, typename OnItem>
bool BoardText::read(const QByteArray &bytes, OnList &&onList, OnItem &&onItem)
{
    std::string_view text(bytes.constData(), size_t(bytes.size()));
    // QJsonDocument skips a byte order mark, if something follows it.
    if (text.size() > 3 && startsWithMark(text))
        text.remove_prefix(3);

    // The parser reads a little past the end of the text.
    const char *data = text.data();
    const qsizetype offset = data - bytes.constData();
    if (bytes.capacity() - offset - qsizetype(text.size()) < qsizetype(simdjson::SIMDJSON_PADDING)) {
        m_padded.assign(text);
        m_padded.resize(text.size() + simdjson::SIMDJSON_PADDING);
        data = m_padded.data();
    }
    od::document document;
    od::object root;
    if (m_parser.iterate(simdjson::padded_string_view(data, text.size(), text.size() + simdjson::SIMDJSON_PADDING))
            .get(document)
        || document.get_object().get(root))
        return false;

    bool listOfObjects = false;
    const bool read = eachMember(root, [&](std::string_view name, od::value &value) {
        if (name != "g")
            return check(value, 1);
        onList();
        od::json_type type;
        if (value.type().get(type))
            return false;
        listOfObjects = type == od::json_type::array;
        if (!listOfObjects)
            return check(value, type, 1);
        return eachElement(value, 1, [&](od::value &item) {
            if (item.type().get(type))
                return false;
            if (type != od::json_type::object) {
                listOfObjects = false;
                return check(item, type, 2);
            }
            od::object object;
            if (item.get_object().get(object) || !readItem(object, 2))
                return false;
            if (listOfObjects)
                onItem();
            return true;
        });
    });
    // Nothing but blanks may follow the board.
    return read && listOfObjects && document.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

// Records.

QString BoardText::textFor(const Value &value) const
{
    const std::string_view bytes = shownBytes(value);
    return m_texts.get(bytes, [bytes] { return utf8Text(bytes); });
}

std::optional<QString> BoardText::textOf(const Value &value) const
{
    switch (value.kind) {
    case Value::String:
        if (shownBytes(value).empty())
            return std::nullopt;
        return textFor(value);
    case Value::Number:
        return json::numberToText(value.number);
    case Value::Bool:
        return value.truth ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return std::nullopt;
    }
}

// A number cut toward zero (booleans count), or strict decimal text.
std::optional<qint64> BoardText::intOf(const Value &value) const
{
    switch (value.kind) {
    case Value::String: {
        // Digits are ASCII: a short text is read from its bytes, any other
        // byte failing as it fails in the text.
        const std::string_view bytes = shownBytes(value);
        if (bytes.size() > 32)
            return json::int64Text(toQString(value));
        std::array<char16_t, 32> text;
        for (size_t i = 0; i < bytes.size(); ++i)
            text[i] = quint8(bytes[i]) < 0x80 ? char16_t(bytes[i]) : u'x';
        return json::int64Text(QStringView(text.data(), qsizetype(bytes.size())));
    }
    case Value::Number:
        return cutToInt64(value.number);
    case Value::Bool:
        return value.truth ? 1 : 0;
    default:
        return std::nullopt;
    }
}

std::optional<double> BoardText::numberOf(const Value &value) const
{
    if (value.kind == Value::Number)
        return value.number;
    return std::nullopt;
}

// A non-empty text, with the backend base in front when it begins with
// "/"; absent for anything else.
std::optional<QString> BoardText::addressOf(const Value &value, const QString &base) const
{
    if (value.kind != Value::String || shownBytes(value).empty())
        return std::nullopt;
    return m_addresses.get(shownBytes(value),
                           [&] { return Config::completeBackendAddress(toQString(value), base); });
}

std::optional<QString> BoardText::completedTextOf(const Value &value, const QString &base) const
{
    if (value.kind == Value::String)
        return addressOf(value, base);
    return textOf(value);
}

const Value &BoardText::elementOf(const Value &list, quint32 index) const
{
    static const Value absent;
    if (list.kind != Value::Array || index >= list.count)
        return absent;
    return m_elements[list.first + index];
}

// A list whose every element is a text; otherwise empty.
QList<QString> BoardText::textsOf(const Value &value) const
{
    if (value.kind != Value::Array)
        return {};
    const auto begin = m_elements.begin() + value.first;
    const auto end = begin + value.count;
    if (!std::all_of(begin, end, [](const Value &element) { return element.kind == Value::String; }))
        return {};
    QList<QString> texts;
    texts.reserve(value.count);
    for (auto it = begin; it != end; ++it)
        texts.append(textFor(*it));
    return texts;
}

// The first element of a list whose every element is a text.
std::optional<QString> BoardText::firstTextOf(const Value &value) const
{
    if (value.kind != Value::Array || value.count == 0)
        return std::nullopt;
    const auto begin = m_elements.begin() + value.first;
    if (!std::all_of(begin, begin + value.count, [](const Value &element) { return element.kind == Value::String; }))
        return std::nullopt;
    return textFor(*begin);
}

// The text of an object's "n".
std::optional<QString> BoardText::nestedName(const Value &value) const
{
    if (value.kind != Value::Object || value.count == 0)
        return std::nullopt;
    return textOf(m_names[value.first]);
}

std::optional<QDateTime> BoardText::timestampOf(const Value &value) const
{
    if (value.kind != Value::String)
        return std::nullopt;
    const std::string_view bytes = shownBytes(value);
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return quint8(c) < 0x80; });
    if (!ascii || bytes.size() > 64)
        return parseTimestamp(toQString(value));
    std::array<char16_t, 64> text;
    std::copy(bytes.begin(), bytes.end(), text.begin());
    return parseTimestamp(QStringView(text.data(), qsizetype(bytes.size())));
}

template<typename Record>
void BoardText::readCommonFields(Record &record, const QString &base) const
{
    const Fields &item = m_item;
    record.awayAbbr = textOf(item.get(Key::aa)).value_or(QStringLiteral("???"));
    record.homeAbbr = textOf(item.get(Key::ha)).value_or(QStringLiteral("???"));
    record.awayID = textOf(item.get(Key::a)).value_or(QString());
    record.homeID = textOf(item.get(Key::h)).value_or(QString());
    record.awayLogoURL = logoOf(item.get(Key::al), base);
    record.homeLogoURL = logoOf(item.get(Key::hl), base);
    record.network = firstTextOf(item.get(Key::n)).value_or(QString());
    record.networkLogoURL = completedTextOf(item.get(Key::nl), base);
    const Value &ranks = item.get(Key::r);
    record.awayRank = intOf(elementOf(ranks, 0));
    record.homeRank = intOf(elementOf(ranks, 1));
    const Value &moneylines = item.get(Key::ml);
    record.awayMoneyline = textOf(elementOf(moneylines, 0));
    record.homeMoneyline = textOf(elementOf(moneylines, 1));
    record.boardPriority = intOf(item.get(Key::pr)).value_or(500);
}

Situation BoardText::readSituation(const Fields &sit, const Fields &fb) const
{
    const auto player = [this](const Value &value) -> std::optional<PlayerSitRef> {
        if (auto name = textOf(value))
            return PlayerSitRef{AthleteRef{std::move(*name)}};
        return std::nullopt;
    };

    Situation s;
    const qint64 bases = intOf(sit.get(Key::on)).value_or(0);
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
    const Value &timeouts = fb.get(Key::to);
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

void BoardText::readGame(Game &game, QString id, bool final, const QString &base) const
{
    static const Fields none;
    const Fields &item = m_item;
    game.id = std::move(id);
    readCommonFields(game, base);

    if (!final) {
        const bool sit = item.get(Key::sit).kind == Value::Object;
        const bool fb = item.get(Key::fb).kind == Value::Object;
        if (sit || fb)
            game.situation = readSituation(sit ? m_sit : none, fb ? m_fb : none);
    }

    if (item.get(Key::ln).kind == Value::Object) {
        const Fields &line = m_ln;
        game.awayLine = textsOf(line.get(Key::a));
        game.homeLine = textsOf(line.get(Key::h));
        const Value &hits = line.get(Key::hits);
        game.awayHits = intOf(elementOf(hits, 0));
        game.homeHits = intOf(elementOf(hits, 1));
        const Value &errors = line.get(Key::err);
        game.awayErrors = intOf(elementOf(errors, 0));
        game.homeErrors = intOf(elementOf(errors, 1));
    }

    game.awayScore = textOf(item.get(Key::as)).value_or(QStringLiteral("0"));
    game.homeScore = textOf(item.get(Key::hs)).value_or(QStringLiteral("0"));
    game.detail = textOf(item.get(Key::d)).value_or(QString());
    const Value &shots = item.get(Key::sog);
    game.awaySog = intOf(elementOf(shots, 0));
    game.homeSog = intOf(elementOf(shots, 1));
    game.powerPlayTeamId = textOf(item.get(Key::pp));
    // A fraction; a value outside it would draw the bar past its ends.
    if (const std::optional<double> wp = numberOf(item.get(Key::wp)))
        game.homeWinPct = std::clamp(*wp, 0.0, 1.0);
}

void BoardText::readUpcoming(UpcomingGame &game, QString id, Sport sport, const QString &base) const
{
    const Fields &item = m_item;
    game.id = std::move(id);
    readCommonFields(game, base);

    if (const auto date = timestampOf(item.get(Key::st))) {
        static const QDateTime noDate = distantPast();
        if (date->isValid() && *date > noDate)
            game.scheduledDate = *date;
    }
    const QString status = textOf(item.get(Key::d)).value_or(QString());
    game.scheduledTime = scheduledTimeText(sport, game.scheduledDate, status, QString());

    const Value &probables = item.get(Key::prb);
    game.awayProbable = textOf(elementOf(probables, 0));
    game.homeProbable = textOf(elementOf(probables, 1));
    const Value &quarterbacks = item.get(Key::qb);
    game.awayQB = nestedName(elementOf(quarterbacks, 0));
    game.homeQB = nestedName(elementOf(quarterbacks, 1));

    game.spread = textOf(item.get(Key::sp));
    game.overUnder = textOf(item.get(Key::ou));
    game.note = textOf(item.get(Key::nm));
    game.neutral = intOf(item.get(Key::nt)) == 1;
    game.timeTBD = status.trimmed() == L("TBD");
}

void BoardText::addItem(Staging &result, Sport sport, const QString &base) const
{
    result.used = true;
    auto id = textOf(m_item.get(Key::i));
    if (!id)
        return;

    if (sport == Sport::nfl || sport == Sport::cfb) {
        if (!result.board.week)
            result.board.week = intOf(m_item.get(Key::wk));
        if (intOf(m_item.get(Key::stp)) == 1)
            result.board.isPreseason = true;
    }

    const Value &state = m_item.get(Key::s);
    switch (state.kind == Value::String ? kindOf(shownBytes(state)) : ItemKind::none) {
    case ItemKind::upcoming:
        readUpcoming(result.board.upcoming.emplaceBack(), std::move(*id), sport, base);
        break;
    case ItemKind::final:
        readGame(result.board.finals.emplaceBack(), std::move(*id), true, base);
        break;
    case ItemKind::live:
        readGame(result.board.games.emplaceBack(), std::move(*id), false, base);
        break;
    case ItemKind::none:
        break;
    }
}

} // namespace

namespace {

// An item's "l": a league's raw value ("wc" is soccer), matched on its
// bytes, since the raw values are ASCII.
std::optional<Sport> leagueOf(std::string_view code)
{
    static const std::vector<std::pair<std::string, Sport>> codes = [] {
        std::vector<std::pair<std::string, Sport>> table;
        for (const Sport sport : Sport::allCases())
            table.emplace_back(sport.rawValue().toStdString(), sport);
        return table;
    }();
    if (code == "wc")
        return Sport::soccer;
    for (const auto &[raw, sport] : codes) {
        if (code == raw)
            return sport;
    }
    return std::nullopt;
}

} // namespace

BoardReadResult parseBoard(const QByteArray &bytes, Sport sport)
{
    const QString base = Config::backendBaseUrl();
    BoardText &text = BoardText::forThisThread();
    text.useBase(base);
    Staging &board = text.staging(sport);
    const bool read = text.read(
        bytes, [&] { board.begin(); }, [&] { text.addItem(board, sport, base); });
    if (!read) {
        board.clear();
        return {};
    }
    return board.take();
}

std::optional<QMap<Sport, BoardReadResult>> parseBoardByLeague(const QByteArray &bytes)
{
    const QString base = Config::backendBaseUrl();
    BoardText &text = BoardText::forThisThread();
    text.useBase(base);
    qsizetype position = 0;
    const bool read = text.read(
        bytes,
        [&] {
            text.beginStaging();
            position = 0;
        },
        [&] {
            const qsizetype at = position++;
            const Value &league = text.item().get(Key::l);
            if (league.kind != Value::String)
                return;
            const std::optional<Sport> sport = leagueOf(shownBytes(league));
            if (!sport)
                return;
            Staging &staging = text.staging(*sport);
            const bool hadFinal = !staging.board.finals.isEmpty();
            text.addItem(staging, *sport, base);
            if (!hadFinal && !staging.board.finals.isEmpty())
                staging.board.firstFinalAt = at;
        });
    if (!read) {
        text.clearStaging();
        return std::nullopt;
    }
    QMap<Sport, BoardReadResult> boards;
    for (const Sport sport : Sport::allCases()) {
        if (text.staging(sport).used)
            boards.insert(sport, text.staging(sport).take());
    }
    return boards;
}

} // namespace orvanta
