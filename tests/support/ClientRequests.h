#pragma once

#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// The requests the code under test made through the shared network manager
// from this object's making on, seen from the client's side. A request
// counts the moment it is made, not when a server reads it, and once
// however often Qt sends it again by itself (it does when a kept-alive
// connection closes before the answer, depending on timing). It counts as
// answered once its reply has finished, which resumes the code awaiting
// it in the same turn of the event loop.
//
// Leans on Qt making every reply a child of its manager (the shared
// network's clean-up does too); every use checks that the requests it waits
// for were seen, so a Qt that stopped doing so fails loudly.
class ClientRequests : public QObject
{
public:
    ClientRequests();
    ~ClientRequests() override;

    // Requests made for `path`: the path alone, or with its query
    // ("/v1/board?league=nfl"); every request when empty.
    int made(const QString &path = {}) const;
    // Requests made for exactly `pathAndQuery`: without a query when it
    // has none.
    int madeExactly(const QString &pathAndQuery) const;
    // Requests made for any path that starts with `prefix`.
    int madeUnder(const QString &prefix) const;
    // Requests made for exactly `pathAndQuery` past any local cache (the
    // polls'), leaving out those the disk cache may answer.
    int madePastCache(const QString &pathAndQuery) const;
    // Requests for `path` (every path when empty) whose reply has finished,
    // whatever its outcome.
    int answered(const QString &path = {}) const;
    // The status of the first finished request for `path` (0 without one,
    // or when the transport failed).
    int statusOf(const QString &path) const;

    // Waits (the suite's usual deadline) until `count` requests for `path`
    // have been answered.
    bool waitForAnswers(const QString &path, int count = 1) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Seen
    {
        QPointer<QObject> child;
        // Kept once the reply finished, since it is deleted soon after.
        std::optional<QNetworkRequest> request;
        bool finished = false;
        int status = 0;
    };

    std::optional<QNetworkRequest> requestOf(const Seen &seen) const;
    int count(const std::function<bool(const QNetworkRequest &)> &matches, bool finishedOnly) const;

    QList<Seen> m_seen;
    QMetaObject::Connection m_finished;
};
