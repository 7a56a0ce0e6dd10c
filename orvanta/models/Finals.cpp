/*
 * Fetches the board for one league or for all leagues and keeps its finished games as FinalEntry
 * values. loadFinals builds the path with finalsPath, decodes the answer as BoardV1 through
 * V1Client and passes it to finalEntries. groupFinalsBySport works separately on such a list.
 */
#include "Finals.h"

#include "BoardV1.h"
#include "V1Client.h"

#include <algorithm>
#include <exception>

namespace orvanta {

QString finalsPath(std::optional<Sport> sport)
{
    if (!sport)
        return QStringLiteral("/board");
    // The query uses backendLeagueCode, not the raw sport value.
    return QStringLiteral("/board?league=") + sport->backendLeagueCode();
}

QList<FinalEntry> finalEntries(const BoardV1 &board)
{
    QList<FinalEntry> entries;
    if (!board.g)
        return entries;
    for (const BoardV1Game &item : *board.g) {
        // Only items whose state is exactly "post" are kept.
        if (item.s != QLatin1String("post"))
            continue;
        // "wc" is mapped to soccer before the raw-value lookup. Any other code that fromRawValue
        // does not know drops the item.
        const std::optional<Sport> sport =
            item.l == QLatin1String("wc") ? std::optional<Sport>(Sport::soccer) : Sport::fromRawValue(item.l);
        if (!sport)
            continue;
        // For example, l "x" and i "7" give the id "x-final-7".
        entries.append(FinalEntry{item.l + QStringLiteral("-final-") + item.i, *sport, item.toGame(),
                                  item.day.value_or(QString())});
    }
    return entries;
}

QCoro::Task<std::optional<QList<FinalEntry>>> loadFinals(std::optional<Sport> sport)
{
    try {
        const BoardV1 board = co_await V1Client::get<BoardV1>(finalsPath(sport), false, 8.0);
        co_return finalEntries(board);
    } catch (const std::exception &) {
        // Silent: the boards keep what they show.
        co_return std::nullopt;
    }
}

QList<FinalsGroup> groupFinalsBySport(const QList<FinalEntry> &entries)
{
    QList<FinalsGroup> groups;
    for (const FinalEntry &entry : entries) {
        // A linear search keeps groups in first-met order and entries in input order. For example,
        // soccer, football, soccer gives a soccer group of two followed by a football group of
        // one.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const FinalsGroup &g) { return g.sport == entry.sport; });
        if (group == groups.end()) {
            groups.append(FinalsGroup{entry.sport, {}});
            group = groups.end() - 1;
        }
        group->entries.append(entry);
    }
    return groups;
}

} // namespace orvanta
