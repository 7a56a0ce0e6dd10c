/*
 * Keeps one in-memory map of NFL starting quarterbacks, keyed by upper-case team code, and also
 * answers one-game lookups with statistics. refresh() checks the in-flight flag and the freshness
 * of the held data, then starts the loadAll coroutine without awaiting it. loadAll replaces the
 * map only when an answer arrives, stamps the load time and emits qbChanged. While the store still
 * exists, loadAll clears the loading flag whether the request succeeded or not. load() is static
 * and reads no store state.
 */
#include "StartersStore.h"

#include "Clock.h"
#include "Network.h"
#include "V1Client.h"

#include <QPointer>

#include <exception>

namespace orvanta {

namespace {
constexpr double kTimeoutSeconds = 12.0;
// One hour in milliseconds, compared against the time since the last successful load.
constexpr qint64 kFreshForMs = 3600 * 1000;
} // namespace

StartersStore &StartersStore::shared()
{
    static StartersStore store;
    return store;
}

StartersStore::StartersStore(QObject *parent)
    : QObject(parent)
{
}

void StartersStore::refresh(bool force)
{
    // A call made while a load is pending returns here without starting a second request; the
    // pending load clears the flag when it ends.
    if (m_loading)
        return;
    // An empty answer never counts as fresh.
    if (!force && m_loadedAt && m_loadedAt->msecsTo(Clock::now()) < kFreshForMs && !m_qb.isEmpty())
        return;
    // The flag is set before the coroutine starts, so calls made while the request is pending stop
    // at the first check.
    m_loading = true;
    loadAll();
}

QCoro::Task<> StartersStore::loadAll()
{
    // After the await the store may already be destroyed; the guard lets the coroutine notice that
    // instead of writing to freed members.
    QPointer<StartersStore> self(this);
    std::optional<LeagueStarters> answer;
    try {
        answer = co_await V1Client::getOptional<LeagueStarters>(QStringLiteral("/starters/nfl/QB"), false,
                                                                kTimeoutSeconds);
    } catch (const std::exception &) {
        // Keep what is held; the next refresh tries again.
    }
    if (!self)
        co_return;
    // An absent answer or a thrown error leaves the map and the timestamp as they were. A present
    // but empty players map is stored, and refresh then never treats it as fresh.
    if (answer) {
        m_qb = std::move(answer->players);
        m_loadedAt = Clock::now();
        emit qbChanged();
    }
    // Reached on success and on failure alike, so the next refresh is never blocked.
    m_loading = false;
}

std::optional<LeagueStarter> StartersStore::starter(const QString &team) const
{
    // The team is upper-cased first, so "kc" and "KC" look up the same key.
    const auto it = m_qb.constFind(team.toUpper());
    if (it == m_qb.constEnd())
        return std::nullopt;
    return *it;
}

QCoro::Task<StartersStore::Pair> StartersStore::load(QString away, QString home)
{
    const QString awayKey = away.toUpper();
    const QString homeKey = home.toUpper();
    // Both codes are upper-cased before being encoded. That is the form the lookups below search
    // for in the answer, and encoding each code separately keeps the comma between them as a
    // separator.
    const QString path = QStringLiteral("/starters/nfl/QB?teams=") + encodeComponent(awayKey) + QLatin1Char(',')
        + encodeComponent(homeKey) + QStringLiteral("&stats=1");
    std::optional<LeagueStarters> answer;
    try {
        answer = co_await V1Client::getOptional<LeagueStarters>(path, false, kTimeoutSeconds);
    } catch (const std::exception &) {
        // A thrown error and an absent answer both give two absent starters.
        co_return Pair();
    }
    if (!answer)
        co_return Pair();
    // Looks in this answer's own players map, not in the shared m_qb.
    const auto find = [&](const QString &key) -> std::optional<LeagueStarter> {
        const auto it = answer->players.constFind(key);
        return it == answer->players.constEnd() ? std::nullopt : std::optional<LeagueStarter>(*it);
    };
    co_return Pair(find(awayKey), find(homeKey));
}

} // namespace orvanta
