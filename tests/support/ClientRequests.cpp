/*
 * Records every child the shared network manager gains from construction on. When the manager
 * reports a reply finished, the matching entry is marked finished and keeps its request and HTTP
 * status. The counting methods all go through count, which takes the request from that saved copy
 * or from a reply still alive, then applies a URL matcher to it. Children that are not replies,
 * and replies deleted before finishing, count for nothing.
 */
#include "ClientRequests.h"

#include "BackendTest.h"
#include "Network.h"

#include <QChildEvent>
#include <QNetworkAccessManager>

namespace {

// This is an exact match: the URL "/v1/board?league=nfl" equals only that whole string, and a URL
// without a query equals only its bare path.
bool sameAddress(const QUrl &url, const QString &pathAndQuery)
{
    const QString bare = url.path(QUrl::FullyDecoded);
    return url.hasQuery() ? bare + QLatin1Char('?') + url.query(QUrl::FullyEncoded) == pathAndQuery
                          : bare == pathAndQuery;
}

bool samePath(const QUrl &url, const QString &path)
{
    // An empty path matches every request. Otherwise either the bare path or the path with its
    // query matches, so "/v1/board?league=nfl" counts for both "/v1/board" and the full string.
    if (path.isEmpty())
        return true;
    const QString bare = url.path(QUrl::FullyDecoded);
    return bare == path || (url.hasQuery() && bare + QLatin1Char('?') + url.query(QUrl::FullyEncoded) == path);
}

} // namespace

ClientRequests::ClientRequests()
{
    QNetworkAccessManager &network = orvanta::sharedNetwork();
    // A reply is made a child of the manager while it is built, before
    // the code that asked for it has it back.
    network.installEventFilter(this);
    m_finished = connect(&network, &QNetworkAccessManager::finished, this, [this](QNetworkReply *reply) {
        for (Seen &seen : m_seen) {
            // Only entries whose child is this reply are updated. The request is copied now,
            // because the QPointer goes null once the reply is deleted.
            if (seen.child == reply) {
                seen.request = reply->request();
                seen.finished = true;
                seen.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            }
        }
    });
}

ClientRequests::~ClientRequests()
{
    disconnect(m_finished);
    orvanta::sharedNetwork().removeEventFilter(this);
}

bool ClientRequests::eventFilter(QObject *, QEvent *event)
{
    // The entry is filed on ChildAdded without a type check, since the child may not be fully
    // constructed yet; requestOf checks the type later. Returning false lets the manager receive
    // the event as usual.
    if (event->type() == QEvent::ChildAdded)
        m_seen.append(Seen{static_cast<QChildEvent *>(event)->child(), std::nullopt, false, 0});
    return false;
}

std::optional<QNetworkRequest> ClientRequests::requestOf(const Seen &seen) const
{
    if (seen.request)
        return seen.request;
    // Other children of the manager (its cache) are no requests; a reply
    // gone without finishing never was sent.
    if (const auto *reply = qobject_cast<const QNetworkReply *>(seen.child.data()))
        return reply->request();
    return std::nullopt;
}

int ClientRequests::count(const std::function<bool(const QNetworkRequest &)> &matches, bool finishedOnly) const
{
    int found = 0;
    for (const Seen &seen : m_seen) {
        if (finishedOnly && !seen.finished)
            continue;
        const std::optional<QNetworkRequest> request = requestOf(seen);
        found += request && matches(*request) ? 1 : 0;
    }
    return found;
}

int ClientRequests::made(const QString &path) const
{
    return count([&](const QNetworkRequest &request) { return samePath(request.url(), path); }, false);
}

int ClientRequests::madeExactly(const QString &pathAndQuery) const
{
    return count([&](const QNetworkRequest &request) { return sameAddress(request.url(), pathAndQuery); }, false);
}

int ClientRequests::madeUnder(const QString &prefix) const
{
    return count(
        [&](const QNetworkRequest &request) { return request.url().path(QUrl::FullyDecoded).startsWith(prefix); },
        false);
}

int ClientRequests::madePastCache(const QString &pathAndQuery) const
{
    return count(
        [&](const QNetworkRequest &request) {
            return sameAddress(request.url(), pathAndQuery)
                && request.attribute(QNetworkRequest::CacheLoadControlAttribute).toInt()
                == QNetworkRequest::AlwaysNetwork;
        },
        false);
}

int ClientRequests::answered(const QString &path) const
{
    return count([&](const QNetworkRequest &request) { return samePath(request.url(), path); }, true);
}

int ClientRequests::statusOf(const QString &path) const
{
    for (const Seen &seen : m_seen) {
        // Only finished entries carry a saved request, so a reply still in flight is never the one
        // reported.
        if (seen.finished && seen.request && samePath(seen.request->url(), path))
            return seen.status;
    }
    return 0;
}

bool ClientRequests::waitForAnswers(const QString &path, int count) const
{
    return waitUntil([&] { return answered(path) >= count; });
}
