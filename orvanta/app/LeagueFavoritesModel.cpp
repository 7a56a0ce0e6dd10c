/*
 * Holds one league's row of the favourites picker and the helpers that read and filter its team
 * list. Opening the row with toggleExpanded starts loadTeams once, which fetches the sport's team
 * URL, checks the body's shape in isTeamListDocument and only then hands it to parseTeamList; a
 * usable answer fills m_teams and emits teamsChanged. filtered() runs filterTeams over that list
 * with the stored query. Favourite ids are never kept as local edits: refreshFavorites re-reads
 * them from the store, and toggleFavorite writes, re-reads and then tells the rest of the app
 * through FavoritesChanges.
 */
#include "LeagueFavoritesModel.h"

#include "FavoritesChanges.h"

#include "FavoritesStore.h"
#include "TeamList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <algorithm>

namespace orvanta {

namespace {

// Only space and tab count as blank, so line breaks and other whitespace stay, unlike
// QString::trimmed.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The first element of a non-empty array whose elements are all objects.
std::optional<QJsonObject> firstOfObjects(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray list = value.toArray();
    // An empty array, or one with any element that is not an object, yields nothing: [{}, 3]
    // fails, [{}] gives {}.
    if (list.isEmpty() || !std::all_of(list.begin(), list.end(), [](const QJsonValue &v) { return v.isObject(); }))
        return std::nullopt;
    return list.first().toObject();
}

// The shape the team-list reader walks: sports[0].leagues[0].teams, a list
// of objects. Anything else (an error page, a proxy's HTML) is not a list.
bool isTeamListDocument(const QByteArray &body)
{
    // A parse error or a top-level array rejects the body before any key is read.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const auto sport = firstOfObjects(document.object().value(QLatin1String("sports")));
    if (!sport)
        return false;
    const auto league = firstOfObjects(sport->value(QLatin1String("leagues")));
    if (!league)
        return false;
    const QJsonValue teams = league->value(QLatin1String("teams"));
    if (!teams.isArray())
        return false;
    const QJsonArray list = teams.toArray();
    // all_of is true on an empty range, so "teams": [] passes.
    return std::all_of(list.begin(), list.end(), [](const QJsonValue &v) { return v.isObject(); });
}

} // namespace

QString trimBlanks(const QString &text)
{
    // Example: "\t ab \n " gives begin 2, then end falls from 7 to 6 and stops at the '\n', so the
    // result is "ab \n".
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QList<TeamRef> filterTeams(const QList<TeamRef> &teams, const QString &query)
{
    // Example: " bo " trims to "bo" and, ignoring case, matches the name "Boston" or the
    // abbreviation "BOS".
    const QString q = trimBlanks(query);
    // A query of only spaces or tabs also returns the whole list unchanged.
    if (q.isEmpty())
        return teams;
    QList<TeamRef> matches;
    for (const TeamRef &team : teams) {
        if (team.name.contains(q, Qt::CaseInsensitive) || team.abbr.contains(q, Qt::CaseInsensitive))
            matches.append(team);
    }
    return matches;
}

std::optional<QList<TeamRef>> readTeamListAnswer(const HttpResult &result, Sport sport)
{
    // Transport and HTTP-status failures are checked before the body is parsed, and parseTeamList
    // only ever sees a body of the expected shape.
    if (result.transportFailed || result.isHttpError() || !isTeamListDocument(result.body))
        return std::nullopt;
    return parseTeamList(result.body, sport);
}

LeagueFavoritesModel::LeagueFavoritesModel(Sport sport, QObject *parent)
    : QObject(parent)
    , m_sport(sport)
{
}

int LeagueFavoritesModel::limit() const
{
    // The limit is looked up per sport on each call, not stored.
    return favoriteTeamLimit(m_sport);
}

void LeagueFavoritesModel::setQuery(const QString &query)
{
    // Setting the same text again emits nothing, so views do not refilter.
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged(m_query);
}

QList<TeamRef> LeagueFavoritesModel::filtered() const
{
    return filterTeams(m_teams, m_query);
}

QString LeagueFavoritesModel::countText() const
{
    // With at least one id the count wins even when the store is unreadable: 3 ids and a limit of
    // 5 give "3/5".
    if (m_favIDs.isEmpty())
        return m_unreadable ? QStringLiteral("Not read") : QStringLiteral("None");
    return QStringLiteral("%1/%2").arg(m_favIDs.size()).arg(limit());
}

void LeagueFavoritesModel::toggleExpanded()
{
    m_expanded = !m_expanded;
    emit expandedChanged(m_expanded);
    // expandedChanged fires on every toggle, but a load starts only when opening a row that has no
    // list and no load under way.
    if (m_expanded && !m_loaded && !m_loading)
        loadTeams();
}

void LeagueFavoritesModel::refreshFavorites()
{
    const QStringList ids = favoriteTeamIDs(m_sport);
    // The ids become a set, so duplicates collapse and order does not matter to the comparison
    // below.
    QSet<QString> favIDs(ids.begin(), ids.end());
    const bool unreadable = favoriteTeamsProblem().unreadable;
    if (favIDs == m_favIDs && unreadable == m_unreadable)
        return;
    m_favIDs = std::move(favIDs);
    m_unreadable = unreadable;
    emit favoritesChanged();
}

void LeagueFavoritesModel::toggleFavorite(const TeamRef &team)
{
    // `saved` starts true and goes by pointer to toggleFavoriteTeam; its value afterwards decides
    // saveFailed.
    bool saved = true;
    toggleFavoriteTeam(team.id, m_sport, &saved);
    // Re-reading the store, rather than flipping the star locally, keeps a refused addition at the
    // limit from showing as a favourite.
    refreshFavorites();
    // The signal fires only when the flag flips.
    if (m_saveFailed != !saved) {
        m_saveFailed = !saved;
        emit saveFailedChanged(m_saveFailed);
    }
    // Announced even when the save failed, so other views re-read the store too.
    FavoritesChanges::instance().announce();
}

void LeagueFavoritesModel::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged(m_loading);
}

QCoro::Task<> LeagueFavoritesModel::loadTeams()
{
    // Two loads at once would race to set the list; one is enough.
    if (m_loading)
        co_return;
    // Raised before the await so a second call during the request returns at the guard above.
    setLoading(true);
    const QUrl url = strictUrl(teamsURL(m_sport));
    if (!url.isValid()) {
        setLoading(false);
        co_return;
    }
    // The model can be deleted while the request awaits; after resuming, `this` is used only if
    // the pointer is still set.
    QPointer<LeagueFavoritesModel> self(this);
    const HttpResult result = co_await httpGet(url, {.maxBytes = ByteLimit::largeDocument});
    if (!self)
        co_return;
    // A failed or unusable answer leaves the list not loaded, so the next
    // expansion asks again.
    if (std::optional<QList<TeamRef>> teams = readTeamListAnswer(result, m_sport)) {
        m_teams = std::move(*teams);
        m_loaded = true;
        emit teamsChanged();
    }
    // Cleared on every path after the request, usable answer or not.
    setLoading(false);
}

} // namespace orvanta
