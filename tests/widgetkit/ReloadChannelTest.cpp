/*
 * Tests the local-socket channel that carries a reload request to the widget host. A
 * ChannelListener binds a socket path and emits messageArrived for each message equal to the one
 * it was built with. reloadMessageSender returns a callable that connects, sends and ends its
 * socket as a child of the given owner. The tests cover a separate client process, sending before
 * any host exists, a stale socket file, a second listener on the same path and messages other than
 * the reload line. A last test checks that WidgetCenter counts each reload request and passes it
 * on only while a handler is set.
 */
#include "ReloadChannel.h"
#include "WidgetCenter.h"

#include "BackendTest.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::widgetkit;

namespace {
// Sockets end with deleteLater, which a nested event loop does not run.
bool socketsGone(QObject &owner)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Owner has no children but the sender's sockets, so empty means every socket the sends made
    // has been deleted.
    return owner.children().isEmpty();
}

class ReloadChannelTest : public ::testing::Test
{
protected:
    // Each test gets its own temporary folder, so no socket file is left over from an earlier
    // test.
    QString channel() const { return dir.filePath(QStringLiteral("reload")); }
    QTemporaryDir dir;
};
} // namespace

TEST_F(ReloadChannelTest, ARequestFromAnotherProcessReachesTheHost)
{
    ChannelListener listener(channel(), reloadMessage());
    // listen() answers listening only when this listener now holds the path.
    ASSERT_EQ(listener.listen(), ChannelListener::Listening::listening);
    QSignalSpy requests(&listener, &ChannelListener::messageArrived);

    QProcess client;
    // The client program gets the channel path as its only argument.
    client.start(QStringLiteral(ORVANTA_RELOAD_CLIENT), {channel()});
    ASSERT_TRUE(waitUntil([&] { return requests.count() == 1; }));
    // The request must arrive and the client must then end, with exit code 0 for a send that
    // worked.
    ASSERT_TRUE(waitUntil([&] { return client.state() == QProcess::NotRunning; }));
    EXPECT_EQ(client.exitCode(), 0);
}

TEST_F(ReloadChannelTest, WithoutAHostTheRequestEndsAndLeavesNothingBehind)
{
    QObject owner;
    // Nobody listens at this path yet, and each of the two sends must end without waiting for a
    // host.
    auto send = reloadMessageSender(channel(), &owner);
    send();
    send();
    // The request never waits for a host: nothing is left once events ran.
    EXPECT_TRUE(waitUntil([&] { return socketsGone(owner); }));

    // Later requests still go out once a host appears.
    ChannelListener listener(channel(), reloadMessage());
    // The sender was made before this host existed and must still reach it.
    ASSERT_EQ(listener.listen(), ChannelListener::Listening::listening);
    QSignalSpy requests(&listener, &ChannelListener::messageArrived);
    send();
    EXPECT_TRUE(waitUntil([&] { return requests.count() == 1; }));
}

TEST_F(ReloadChannelTest, EveryRequestArrivesAndNoSocketIsLeftOpen)
{
    ChannelListener listener(channel(), reloadMessage());
    ASSERT_EQ(listener.listen(), ChannelListener::Listening::listening);
    QSignalSpy requests(&listener, &ChannelListener::messageArrived);
    QObject owner;
    auto send = reloadMessageSender(channel(), &owner);
    // Three sends in a row, each on its own connection; every one must arrive and every socket
    // must then be deleted.
    send();
    send();
    send();
    EXPECT_TRUE(waitUntil([&] { return requests.count() == 3; }));
    EXPECT_TRUE(waitUntil([&] { return socketsGone(owner); }));
}

TEST_F(ReloadChannelTest, OneHostPerChannelAndAStaleSocketIsReplaced)
{
    {
        // A socket file left by a host that is gone.
        QLocalServer dead;
        ASSERT_TRUE(dead.listen(channel()));
        dead.setSocketOptions(QLocalServer::UserAccessOption);
        dead.close();
    }
    // The first listener must take the path even though a server once listened there.
    ChannelListener first(channel(), reloadMessage());
    EXPECT_EQ(first.listen(), ChannelListener::Listening::listening);
    ChannelListener second(channel(), reloadMessage());
    // Until its event loop runs, the first cannot answer: it is starting.
    EXPECT_EQ(second.listen(), ChannelListener::Listening::starting);
    // One pass of the event loop lets the first listener answer, so the second now learns the
    // channel is held.
    QCoreApplication::processEvents();
    EXPECT_EQ(second.listen(), ChannelListener::Listening::taken);
}

TEST_F(ReloadChannelTest, OnlyTheReloadMessageCounts)
{
    ChannelListener listener(channel(), reloadMessage());
    ASSERT_EQ(listener.listen(), ChannelListener::Listening::listening);
    QSignalSpy requests(&listener, &ChannelListener::messageArrived);
    // A wrong line, 200 bytes with no newline, and the reload line: only the last may raise
    // messageArrived.
    for (const QByteArray &message : {QByteArray("hello\n"), QByteArray(200, 'r'), QByteArray("reload\n")}) {
        QLocalSocket socket;
        socket.connectToServer(channel());
        // Each message goes over its own connection, with a connect limit of 30 seconds.
        ASSERT_TRUE(socket.waitForConnected(30000));
        // Told it was taken, it says it still waits, as a sender does.
        QObject::connect(&socket, &QLocalSocket::readyRead, &socket, [&socket] {
            if (socket.readAll() == "taken\n")
                socket.write("go\n");
        });
        socket.write(message);
        socket.flush();
        // The host hangs up once it has read the message, whatever it was.
        ASSERT_TRUE(waitUntil([&] { return socket.state() == QLocalSocket::UnconnectedState; })) << message.left(10).toStdString();
    }
    // Only the reload line counted, although the host read and hung up on all three.
    EXPECT_EQ(requests.count(), 1);
}

TEST(WidgetCenter, CountsEveryRequestAndPassesItToTheHandler)
{
    // WidgetCenter is shared, so it is reset before and after to keep other tests' counts out.
    WidgetCenter::resetForTesting();
    int handled = 0;
    WidgetCenter::shared().setReloadHandler([&] { ++handled; });
    WidgetCenter::shared().reloadAllTimelines();
    WidgetCenter::shared().reloadAllTimelines();
    // An empty handler unsets it: the third request is counted but handled by nobody.
    WidgetCenter::shared().setReloadHandler({});
    WidgetCenter::shared().reloadAllTimelines();
    EXPECT_EQ(handled, 2);
    // Three requests were counted, two of them while a handler was set.
    EXPECT_EQ(WidgetCenter::reloadRequestsForTesting(), 3);
    WidgetCenter::resetForTesting();
}
