#pragma once

#include "SearchIndex.h"
#include "Sport.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <algorithm>
#include <array>
#include <optional>

namespace orvanta {

// A record with the folded key of its name, and the name in composed form
// for ordering within a rank.
template<typename T>
struct NameKey
{
    T item;
    QByteArray name;
    QString sortName;
};

// A team with the folded keys of its name, abbreviation and further text.
struct TeamKey
{
    IndexTeam team;
    QList<QByteArray> fields;
    QString sortName;
};

// One preparation of a loaded index, handed whole to the main thread.
struct PreparedIndex
{
    SearchIndex index;
    QList<TeamKey> teams;
    QList<NameKey<IndexPlayer>> players;
    QList<NameKey<IndexCrew>> crews;
    QList<NameKey<IndexCoach>> coaches;
};

namespace search {

// Case and accents removed, then only ASCII letters (lower-cased), digits
// and spaces kept; no leading or trailing spaces.
QByteArray foldedKey(const QString &text);
// 0 whole key, 1 prefix, 2 at a word start, 3 inside a word; nullopt when
// the query is not in the key (an empty key or query never matches).
std::optional<int> matchRank(const QByteArray &key, const QByteArray &query);
// Code-point order of the composed forms, case-sensitive.
bool sortsBefore(const QString &a, const QString &b);
PreparedIndex prepare(const SearchIndex &index);

// The records of the best ranks first, each rank in name order, at most
// `limit` of them. `rankOf` gives a key's rank or nullopt.
template<typename Key, typename Record, typename RankOf, typename RecordOf>
QList<Record> rankedCut(const QList<Key> &keys, int limit, RankOf rankOf, RecordOf recordOf)
{
    std::array<QList<const Key *>, 4> buckets;
    for (const Key &key : keys) {
        if (const std::optional<int> rank = rankOf(key))
            buckets[size_t(*rank)].append(&key);
    }
    QList<Record> result;
    for (auto &bucket : buckets) {
        const qsizetype room = limit - result.size();
        if (room <= 0)
            break;
        // Only the first `room` names of a rank are shown: a short query
        // matches tens of thousands of names, which are not sorted whole.
        // Equal names keep the index's order (keys lie in it in memory).
        const auto before = [](const Key *a, const Key *b) {
            if (sortsBefore(a->sortName, b->sortName))
                return true;
            return !sortsBefore(b->sortName, a->sortName) && a < b;
        };
        const auto end = bucket.begin() + std::min(room, bucket.size());
        std::partial_sort(bucket.begin(), end, bucket.end(), before);
        for (auto it = bucket.begin(); it != end; ++it)
            result.append(recordOf(**it));
    }
    return result;
}

// Teams whose name, place, abbreviation or other field holds the folded
// query, best ranks first.
QList<IndexTeam> matchTeams(const QList<TeamKey> &keys, const QByteArray &query, int limit);

// The folded names of a loaded index, shared with the store (copying them
// copies no name), for matching away from the main thread.
struct Keys
{
    QList<TeamKey> teams;
    QList<NameKey<IndexPlayer>> players;
    QList<NameKey<IndexCrew>> crews;
    QList<NameKey<IndexCoach>> coaches;
};

// What a query finds in each list, cut to what the search sheet shows.
struct Matches
{
    QList<IndexTeam> teams;
    QList<IndexPlayer> players;
    QList<IndexCrew> crews;
    QList<IndexCoach> coaches;
};
// A folded query of at least two bytes; any thread.
Matches matchAll(const Keys &keys, const QByteArray &query);

// The records of a name-keyed list for an already folded query.
template<typename T>
QList<T> match(const QList<NameKey<T>> &keys, const QByteArray &query, int limit)
{
    return rankedCut<NameKey<T>, T>(
        keys, limit, [&query](const NameKey<T> &key) { return matchRank(key.name, query); },
        [](const NameKey<T> &key) { return key.item; });
}

} // namespace search

// The backend's search index for the whole process, with its names folded
// once in the background. A load runs while no index is held and none is
// running; a failed load leaves the store empty so the next call fetches
// again. Main thread only.
class SearchIndexStore : public QObject
{
    Q_OBJECT

public:
    static SearchIndexStore &shared();

    const std::optional<SearchIndex> &index() const { return m_index; }
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString> &failure() const { return m_failure; }

    void load(bool force);

    // The team of `sport` with `teamID`, once the index is loaded and
    // lists it.
    std::optional<IndexTeam> team(Sport sport, const QString &teamID) const;
    // Teams for the query as typed; nothing for a query that folds to
    // fewer than two bytes.
    QList<IndexTeam> matchTeams(const QString &query, int limit) const;
    const QList<NameKey<IndexPlayer>> &playerKeys() const { return m_playerKeys; }
    search::Keys keys() const { return {m_teamKeys, m_playerKeys, m_crewKeys, m_coachKeys}; }
    const QList<NameKey<IndexCrew>> &crewKeys() const { return m_crewKeys; }
    const QList<NameKey<IndexCoach>> &coachKeys() const { return m_coachKeys; }

    void resetForTesting();

signals:
    void indexChanged();
    void isLoadingChanged();
    void failureChanged();

private:
    SearchIndexStore() = default;
    QCoro::Task<> runLoad();
    void setLoading(bool loading);

    std::optional<SearchIndex> m_index;
    bool m_isLoading = false;
    std::optional<QString> m_failure;
    bool m_loading = false;
    QList<TeamKey> m_teamKeys;
    QList<NameKey<IndexPlayer>> m_playerKeys;
    QList<NameKey<IndexCrew>> m_crewKeys;
    QList<NameKey<IndexCoach>> m_coachKeys;
};

} // namespace orvanta
