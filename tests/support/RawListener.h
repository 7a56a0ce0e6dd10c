#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A listening local socket made without the channel code, which takes and
// answers connections only when told to: it stands in for an application
// that hangs, is too busy to take more, or dies with a request unread.
class RawListener
{
public:
    // Listens at `path` with room for `queueLength` waiting connections.
    explicit RawListener(const QString &path, int queueLength = 8);
    // Ends as a killed process does: the socket file stays.
    ~RawListener();
    RawListener(const RawListener &) = delete;
    RawListener &operator=(const RawListener &) = delete;

    bool isListening() const { return m_descriptor >= 0; }
    // Connects to it until its queue is full; false when it never fills.
    bool fillQueue();
    // Takes the connections that wait, keeps them open, and returns all
    // that every connection taken so far has sent.
    QByteArray takeWaiting();
    // Stops listening and drops every connection without a word.
    void die();

private:
    int m_descriptor = -1;
    QList<int> m_taken;
    QList<int> m_fillers;
    QByteArray m_received;
};

// What tells the socket file at `path` from one that replaced it (an inode
// number alone is handed on at once); empty when there is none.
QByteArray socketIdentity(const QString &path);

// Makes the socket file at `path` look made an hour ago, as that of an
// application that has run a while (a start waits longer for one that has
// only just begun to listen).
bool ageSocket(const QString &path);
