/*
 * Keeps the named snapshot views in one process-wide list and provides local test servers that
 * stand in for the backend. add replaces any entry with the same name, find looks one up, and
 * entries returns a copy sorted by name. useStubBackend and unreadableServer each start a TCP
 * server on a loopback port and hand out its address.
 */
#include "SnapshotRegistry.h"

#include "Config.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

namespace orvanta {

QByteArray SnapshotContext::fixture(const QString &relativePath) const
{
    QFile file(fixtureDir + QLatin1Char('/') + relativePath);
    // A missing or unreadable fixture gives an empty array.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

namespace SnapshotRegistry {
namespace {

QList<SnapshotEntry> &registry()
{
    static QList<SnapshotEntry> entries;
    return entries;
}

} // namespace

void add(const QString &name, const QString &description, SnapshotFactory factory)
{
    auto &all = registry();
    const auto same = [&](const SnapshotEntry &entry) { return entry.name == name; };
    // A later registration under the same name replaces the earlier one, so names stay unique.
    all.erase(std::remove_if(all.begin(), all.end(), same), all.end());
    all.append({name, description, std::move(factory)});
}

const SnapshotEntry *find(const QString &name)
{
    for (const SnapshotEntry &entry : registry()) {
        // The pointer points into the registry itself, so a later add can invalidate it.
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

QList<SnapshotEntry> entries()
{
    QList<SnapshotEntry> sorted = registry();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SnapshotEntry &a, const SnapshotEntry &b) { return a.name < b.name; });
    return sorted;
}

} // namespace SnapshotRegistry

void useStubBackend(bool drops)
{
    auto *server = new QTcpServer(qApp);
    // Port 0 lets the system pick a free port, which serverPort reads back.
    server->listen(QHostAddress::LocalHost, 0);
    QObject::connect(server, &QTcpServer::newConnection, server, [server, drops] {
        // Without drops, each taken socket stays open and unanswered.
        while (QTcpSocket *socket = server->nextPendingConnection()) {
            if (drops)
                socket->abort();
        }
    });
    Config::setBackendBaseUrlForTesting(QStringLiteral("http://127.0.0.1:") + QString::number(server->serverPort()));
}

QString unreadableServer(QObject *owner)
{
    auto *server = new QTcpServer(owner);
    QObject::connect(server, &QTcpServer::newConnection, server, [server] {
        while (QTcpSocket *socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                // The seven-byte body starts a JSON array that never closes, so the answer arrives
                // whole but cannot be parsed.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                              "Content-Length: 7\r\n\r\n{\"g\": [");
                socket->disconnectFromHost();
            });
        }
    });
    server->listen(QHostAddress::LocalHost);
    return QStringLiteral("http://127.0.0.1:%1").arg(server->serverPort());
}

} // namespace orvanta
