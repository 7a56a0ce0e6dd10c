/*
 * Turns the backend's search index into match keys and holds them for the process. Names are
 * folded to lower-case ASCII bytes, and matches are ranked 0 to 3 by where the query sits; names
 * within a rank are ordered by code point. SearchIndexStore::load fetches the index and hands
 * decoding and folding to a worker thread through prepareBody. It then applies the resulting
 * PreparedIndex, or a failure text, in one step on the main thread. While m_loading is set, no
 * second load starts.
 */
#include "SearchIndexStore.h"

#include "PageLoadFailure.h"
#include "Sport.h"
#include "V1Client.h"

#include <QPointer>
#include <cstring>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <variant>

namespace orvanta {

namespace search {

QByteArray foldedKey(const QString &text)
{
    // Decompose, so that accents become marks of their own, and drop the marks.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QByteArray key;
    key.reserve(decomposed.size());
    // Example: "Café-Noir " splits é into e and a mark. The mark and "-" are dropped and the
    // trailing space is trimmed, giving "cafenoir". Runs of spaces inside the text are kept.
    for (const QChar c : decomposed) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ')
            key.append(char(u));
        else if (u >= 'A' && u <= 'Z')
            key.append(char(u + 0x20));
        // Everything else, marks and letters still outside ASCII included, is dropped.
    }
    qsizetype begin = 0;
    qsizetype end = key.size();
    while (begin < end && key.at(begin) == ' ')
        ++begin;
    while (end > begin && key.at(end - 1) == ' ')
        --end;
    return key.mid(begin, end - begin);
}

std::optional<int> matchRank(const QByteArray &key, const QByteArray &query)
{
    const qsizetype n = key.size();
    const qsizetype m = query.size();
    if (m == 0 || m > n)
        return std::nullopt;
    const char *const data = key.constData();
    bool inside = false;
    for (qsizetype i = 0; i + m <= n;) {
        // The next place the query's first byte occurs, found by the C library.
        const void *next = std::memchr(data + i, query.at(0), size_t(n - m - i + 1));
        if (!next)
            break;
        i = static_cast<const char *>(next) - data;
        if (std::memcmp(data + i, query.constData(), size_t(m)) == 0) {
            // A match at offset 0 is always the first one found, so it returns at once: 0 for the
            // whole key, 1 for a prefix.
            if (i == 0)
                return n == m ? 0 : 1;
            // Offset 0 has already been handled, so a match at a word start returns 2 at once.
            // Example: "san jose" for the query "jose".
            if (data[i - 1] == ' ')
                return 2;
            // A later occurrence at a word start ranks better: go on looking.
            inside = true;
        }
        ++i;
    }
    // Example: "ambrose" for "br" matches only at offset 2, after "m", and gives 3.
    return inside ? std::optional<int>(3) : std::nullopt;
}

namespace {

// The code point at `i`, moving `i` past it; a lone surrogate stands for itself.
char32_t nextCodePoint(const QString &text, qsizetype &i)
{
    const QChar c = text.at(i++);
    // A high and low surrogate pair is combined into one code point, such as U+1F3C8.
    if (c.isHighSurrogate() && i < text.size() && text.at(i).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at(i++));
    return c.unicode();
}

} // namespace

bool sortsBefore(const QString &a, const QString &b)
{
    // UTF-16 order differs from code-point order above the surrogates, so
    // compare whole code points.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = nextCodePoint(a, i);
        const char32_t y = nextCodePoint(b, j);
        if (x != y)
            return x < y;
    }
    // After equal prefixes, a sorts first only when it ran out and b did not, so equal strings
    // give false in both directions.
    return i >= a.size() && j < b.size();
}

namespace {

bool isSearchableLeague(const QString &league)
{
    // "wc" is searchable even though Sport does not parse it.
    return league == QLatin1String("wc") || Sport::fromRawValue(league).has_value();
}

template<typename T>
QList<NameKey<T>> nameKeys(const std::optional<QList<T>> &records)
{
    QList<NameKey<T>> keys;
    // A missing list gives no keys.
    if (!records)
        return keys;
    keys.reserve(records->size());
    for (const T &record : *records)
        keys.append({record, foldedKey(record.n), record.n.normalized(QString::NormalizationForm_C)});
    return keys;
}

} // namespace

PreparedIndex prepare(const SearchIndex &index)
{
    PreparedIndex prepared;
    prepared.index = index;
    if (index.teams) {
        for (const IndexTeam &team : *index.teams) {
            // Teams of unsearchable leagues get no key, though prepared.index still lists them.
            if (!isSearchableLeague(team.league()))
                continue;
            TeamKey key{team, {}, team.n.normalized(QString::NormalizationForm_C)};
            for (const std::optional<QString> &field : {std::optional<QString>(team.n), team.a, team.s}) {
                // Only fields that are present and non-empty are folded, so a team may have fewer
                // than three keys to match on.
                if (field && !field->isEmpty())
                    key.fields.append(foldedKey(*field));
            }
            prepared.teams.append(std::move(key));
        }
    }
    prepared.players = nameKeys(index.players);
    prepared.crews = nameKeys(index.crews);
    prepared.coaches = nameKeys(index.coaches);
    return prepared;
}

} // namespace search

SearchIndexStore &SearchIndexStore::shared()
{
    // Created on first use and never deleted, so it lasts until the process ends.
    static SearchIndexStore *instance = new SearchIndexStore();
    return *instance;
}

void SearchIndexStore::resetForTesting()
{
    m_index.reset();
    m_failure.reset();
    m_isLoading = false;
    m_loading = false;
    m_teamKeys.clear();
    m_playerKeys.clear();
    m_crewKeys.clear();
    m_coachKeys.clear();
}

std::optional<IndexTeam> SearchIndexStore::team(Sport sport, const QString &teamID) const
{
    if (!m_index || !m_index->teams)
        return std::nullopt;
    for (const IndexTeam &team : *m_index->teams) {
        const QString league = team.league();
        // The team's league may be written either as the backend code or as the sport's raw value.
        if (team.teamID() == teamID && (league == sport.backendLeagueCode() || league == sport.rawValue()))
            return team;
    }
    return std::nullopt;
}

QList<IndexTeam> SearchIndexStore::matchTeams(const QString &query, int limit) const
{
    const QByteArray folded = search::foldedKey(query);
    // The same two-byte floor that the search view applies before matching.
    if (folded.size() < 2)
        return {};
    return search::matchTeams(m_teamKeys, folded, limit);
}

QList<IndexTeam> search::matchTeams(const QList<TeamKey> &keys, const QByteArray &query, int limit)
{
    return rankedCut<TeamKey, IndexTeam>(
        keys, limit,
        [&query](const TeamKey &key) {
            std::optional<int> best;
            for (const QByteArray &field : key.fields) {
                const std::optional<int> rank = matchRank(field, query);
                // The lowest rank across the fields wins; nothing beats 0, so the loop stops
                // there.
                if (rank && (!best || *rank < *best))
                    best = rank;
                if (best == 0)
                    break;
            }
            return best;
        },
        [](const TeamKey &key) { return key.team; });
}

search::Matches search::matchAll(const Keys &keys, const QByteArray &query)
{
    // Teams and players are cut to 30 each, crews and coaches to 15 each.
    return {matchTeams(keys.teams, query, 30), match(keys.players, query, 30), match(keys.crews, query, 15),
            match(keys.coaches, query, 15)};
}

void SearchIndexStore::setLoading(bool loading)
{
    // Emits only when the value really changes.
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void SearchIndexStore::load(bool force)
{
    // A held index is reloaded only when forced, and a load already running is never started
    // twice.
    if ((m_index && !force) || m_loading)
        return;
    m_loading = true;
    setLoading(true);
    runLoad();
}

namespace {

using LoadOutcome = std::variant<PreparedIndex, QString>;

// Runs on a worker thread: the document decoded and its names folded.
LoadOutcome prepareBody(const QByteArray &body)
{
    try {
        return search::prepare(decodeDocument<SearchIndex>(body));
    } catch (...) {
        // Any exception from decoding or preparing becomes failure text instead of escaping the
        // worker thread.
        return describePageLoadFailure(std::current_exception()).text;
    }
}

QCoro::Task<std::optional<QByteArray>> fetchIndex(QString *failure)
{
    try {
        co_return co_await V1Client::getBody(QStringLiteral("/search/index"), false, 20);
    } catch (...) {
        *failure = describePageLoadFailure(std::current_exception()).text;
    }
    // Reached only after an exception, with the failure text already written.
    co_return std::nullopt;
}

} // namespace

QCoro::Task<> SearchIndexStore::runLoad()
{
    // The fetch is awaited here; decoding and folding run on a worker thread
    // and come back as one result, applied in one step.
    QString fetchFailure;
    const std::optional<QByteArray> body = co_await fetchIndex(&fetchFailure);
    // The outcome starts as the fetch's failure text and is replaced by the worker's result when a
    // body came back.
    LoadOutcome outcome = fetchFailure;
    if (body)
        outcome = co_await QtConcurrent::run(&prepareBody, *body);

    // Keys and index are swapped in before indexChanged, so listeners see them together. A stale
    // failure is cleared, with its signal, only if there was one.
    if (auto *prepared = std::get_if<PreparedIndex>(&outcome)) {
        m_teamKeys = std::move(prepared->teams);
        m_playerKeys = std::move(prepared->players);
        m_crewKeys = std::move(prepared->crews);
        m_coachKeys = std::move(prepared->coaches);
        m_index = std::move(prepared->index);
        emit indexChanged();
        if (m_failure) {
            m_failure.reset();
            emit failureChanged();
        }
    } else {
        // The index and keys already held stay as they were.
        m_failure = std::get<QString>(outcome);
        emit failureChanged();
    }
    setLoading(false);
    // Cleared only after isLoadingChanged has been emitted, so a load() called from that signal
    // still returns early.
    m_loading = false;
}

} // namespace orvanta
