/*
 * Checks RemoteImage, a widget that shows an image fetched from an address, against canned answers
 * set with backend().respond. A download starts only once the widget is painted, which the tests
 * trigger with grab(). waitUntil then polls phase() until it leaves loading, and ClientRequests
 * counts the requests made from its creation on. The tests cover refused address schemes, error
 * statuses and undecodable bodies, a later address overtaking a slow one, decoding through
 * LogoCache at the drawn size, and an SVG that points at a local file.
 */
#include "BackendTest.h"
#include "ClientRequests.h"
#include "LogoCache.h"
#include "RemoteImage.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace orvanta;

namespace {

// Encodes a 4 by 2 image of one colour as PNG, so a test can check both the decoded size and a
// pixel's colour.
QByteArray pngBytes(QColor color)
{
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Adds nothing to BackendTest; it only gives these tests their own fixture name.
class RemoteImageTest : public BackendTest
{
};

TEST_F(RemoteImageTest, LoadsHttpImagesAndFailsOnAnythingElse)
{
    FixtureBackend::Response png = FixtureBackend::Response::withStatus(200, pngBytes(Qt::red), "image/png");
    backend().respond(QStringLiteral("/img/logo.png"), png);

    RemoteImage view;
    view.setAddress(baseUrl() + QStringLiteral("/img/logo.png"));
    // Straight after setAddress the phase is already loading, though nothing has been fetched; the
    // grab that follows paints the view and starts the download.
    EXPECT_EQ(view.phase(), RemoteImage::Phase::loading);
    view.grab();
    ASSERT_TRUE(waitUntil([&] { return view.phase() != RemoteImage::Phase::loading; }));
    EXPECT_EQ(view.phase(), RemoteImage::Phase::loaded);
    EXPECT_EQ(view.image().size(), QSize(4, 2));

    const QString refused[] = {QStringLiteral("file:///etc/hostname"), QStringLiteral("ftp://127.0.0.1/x.png"),
                               QStringLiteral("data:image/png;base64,AAAA"), QStringLiteral("not an address")};
    // Created after the first image has loaded, so it counts only requests from the refused
    // addresses onward.
    const ClientRequests requests;
    for (const QString &address : refused) {
        view.setAddress(address);
        view.grab();
        // Each refused address fails at once, without waiting, and clears the image loaded before.
        EXPECT_EQ(view.phase(), RemoteImage::Phase::failed) << address.toStdString();
        EXPECT_TRUE(view.image().isNull());
    }
    // A load the refused addresses set going would have asked before the
    // next image's answer is back.
    backend().respond(QStringLiteral("/img/next.png"), png);
    // The view has already been painted, so this address is fetched without another grab.
    view.setAddress(baseUrl() + QStringLiteral("/img/next.png"));
    ASSERT_TRUE(requests.waitForAnswers(QStringLiteral("/img/next.png")));
    // One request in all, next.png's own, so none of the refused addresses made a request.
    EXPECT_EQ(requests.made(), 1);
}

TEST_F(RemoteImageTest, DownloadsOnlyOnceFirstPainted)
{
    for (const char *path : {"/img/first.png", "/img/second.png", "/img/hidden.png"})
        backend().respond(QString::fromLatin1(path), FixtureBackend::Response::withStatus(200, pngBytes(Qt::red), "image/png"));
    const ClientRequests requests;

    // A shown window paints, but not its hidden child nor a view never shown.
    QWidget window;
    window.resize(120, 60);
    // A child hidden before its window is shown, so it is never painted.
    auto *hidden = new RemoteImage(&window);
    hidden->setAddress(baseUrl() + QStringLiteral("/img/hidden.png"));
    hidden->hide();
    window.show();
    // A top-level view that is never shown; only the grabs below paint it.
    RemoteImage view;
    view.setFixedSize(40, 40);
    view.setAddress(baseUrl() + QStringLiteral("/img/first.png"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 30000));
    // What the window's frames set going, queued after them, has asked
    // before a timer started now fires.
    EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(100), [&] { return requests.made() == 0; }));
    EXPECT_EQ(view.phase(), RemoteImage::Phase::loading);
    EXPECT_EQ(hidden->phase(), RemoteImage::Phase::loading);

    view.grab();
    // A second grab while the first download runs starts no second request; the count for
    // first.png below is 1.
    view.grab();
    ASSERT_TRUE(waitUntil([&] { return view.phase() == RemoteImage::Phase::loaded; }));
    view.grab();
    // Setting the address already shown keeps it loaded and fetches nothing again.
    view.setAddress(baseUrl() + QStringLiteral("/img/first.png"));
    EXPECT_EQ(view.phase(), RemoteImage::Phase::loaded);

    // Once painted, a new address loads at once.
    view.setAddress(baseUrl() + QStringLiteral("/img/second.png"));
    EXPECT_EQ(view.phase(), RemoteImage::Phase::loading);
    ASSERT_TRUE(waitUntil([&] { return view.phase() == RemoteImage::Phase::loaded; }));
    // One fetch for each painted address and none for the hidden child.
    EXPECT_EQ(requests.made(QStringLiteral("/img/first.png")), 1);
    EXPECT_EQ(requests.made(QStringLiteral("/img/second.png")), 1);
    EXPECT_EQ(requests.made(QStringLiteral("/img/hidden.png")), 0);
}

TEST_F(RemoteImageTest, ErrorStatusOrUndecodableBodyFails)
{
    // A 404 fails even though its body is a valid PNG, and a 200 fails when its body cannot be
    // decoded.
    backend().respond(QStringLiteral("/img/missing.png"), FixtureBackend::Response::withStatus(404, pngBytes(Qt::red), "image/png"));
    backend().respond(QStringLiteral("/img/text.png"), FixtureBackend::Response::withStatus(200, "not an image", "image/png"));
    for (const QString &path : {QStringLiteral("/img/missing.png"), QStringLiteral("/img/text.png")}) {
        RemoteImage view;
        view.setAddress(baseUrl() + path);
        view.grab();
        ASSERT_TRUE(waitUntil([&] { return view.phase() != RemoteImage::Phase::loading; }));
        EXPECT_EQ(view.phase(), RemoteImage::Phase::failed) << path.toStdString();
    }
}

TEST_F(RemoteImageTest, OnlyTheLatestAddressIsShown)
{
    // The slow answer is delayed, so the switch to fast.png happens while it is still outstanding.
    backend().respond(QStringLiteral("/img/slow.png"),
                      FixtureBackend::Response::withStatus(200, pngBytes(Qt::red), "image/png").delayed(300));
    backend().respond(QStringLiteral("/img/fast.png"), FixtureBackend::Response::withStatus(200, pngBytes(Qt::blue), "image/png"));
    const QString slow = baseUrl() + QStringLiteral("/img/slow.png");
    RemoteImage view;
    view.setAddress(slow);
    view.grab();
    // Waiting until the backend has received the slow request makes sure it is in flight before
    // the address changes.
    ASSERT_TRUE(waitUntil([&] { return backend().requestsFor(QStringLiteral("/img/slow.png")).size() == 1; }));
    view.setAddress(baseUrl() + QStringLiteral("/img/fast.png"));
    ASSERT_TRUE(waitUntil([&] { return view.phase() == RemoteImage::Phase::loaded; }));
    // The slow image is decoded and kept, and the view had it offered then.
    ASSERT_TRUE(waitUntil([&] { return LogoCache::shared().cached(slow).has_value(); }));
    EXPECT_EQ(view.image().pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(RemoteImageTest, DecodesThroughTheLogoCacheAtItsDrawnSize)
{
    // A 2000 by 2000 source, so a decode at the drawn size comes out far smaller than the
    // original.
    QImage huge(2000, 2000, QImage::Format_ARGB32);
    huge.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    huge.save(&buffer, "PNG");
    backend().respond(QStringLiteral("/img/huge.png"), FixtureBackend::Response::withStatus(200, bytes, "image/png"));
    const int mainThreadDecodes = LogoCache::shared().mainThreadDecodesForTesting();
    const ClientRequests requests;

    struct Case
    {
        int side;        // 0: no fixed size
        QSize decoded;
    };
    // A 40-pixel view decodes to 120 by 120, a 90-pixel view to 180 by 180, and a view of no fixed
    // size to 120 by 120.
    for (const Case &c : {Case{40, QSize(120, 120)}, Case{90, QSize(180, 180)}, Case{0, QSize(120, 120)}}) {
        SCOPED_TRACE(c.side);
        // The side in the query makes each case a distinct address, so each is fetched once; three
        // cases give the three requests checked at the end.
        const QString address = baseUrl() + QStringLiteral("/img/huge.png?side=") + QString::number(c.side);
        RemoteImage view;
        if (c.side)
            view.setFixedSize(c.side, c.side);
        view.setAddress(address);
        view.grab();
        ASSERT_TRUE(waitUntil([&] { return view.phase() != RemoteImage::Phase::loading; }));
        EXPECT_EQ(view.image().size(), c.decoded);

        // A second view of the same address shows it from the first frame.
        RemoteImage again;
        if (c.side)
            again.setFixedSize(c.side, c.side);
        again.setAddress(address);
        // A second view of the same address at the same size is loaded straight from the cache,
        // before any paint and with no new request.
        EXPECT_EQ(again.phase(), RemoteImage::Phase::loaded);
        again.grab();
    }
    // The cache's main-thread decode counter is unchanged after all three cases.
    EXPECT_EQ(LogoCache::shared().mainThreadDecodesForTesting(), mainThreadDecodes);
    EXPECT_EQ(requests.made(QStringLiteral("/img/huge.png")), 3);
}

TEST_F(RemoteImageTest, AnSvgThatShowsALocalFileFails)
{
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("local.png"));
    QImage secret(16, 16, QImage::Format_ARGB32);
    secret.fill(Qt::red);
    ASSERT_TRUE(secret.save(local));
    // An SVG whose only content is an image element pointing at the local PNG's path.
    const QByteArray svg = QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" )"
                                          R"(xmlns:xlink="http://www.w3.org/1999/xlink" width="16" height="16">)"
                                          R"(<image xlink:href="%1" width="16" height="16"/></svg>)")
                               .arg(local)
                               .toUtf8();
    backend().respond(QStringLiteral("/img/logo.svg"), FixtureBackend::Response::withStatus(200, svg, "image/svg+xml"));
    RemoteImage view;
    view.setAddress(baseUrl() + QStringLiteral("/img/logo.svg"));
    view.grab();
    ASSERT_TRUE(waitUntil([&] { return view.phase() != RemoteImage::Phase::loading; }));
    // The view fails and shows nothing rather than drawing the local file.
    EXPECT_EQ(view.phase(), RemoteImage::Phase::failed);
    EXPECT_TRUE(view.image().isNull());
}
