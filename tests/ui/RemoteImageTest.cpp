#include "BackendTest.h"
#include "RemoteImage.h"

#include <QBuffer>
#include <QImage>

using namespace orvanta;

namespace {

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

class RemoteImageTest : public BackendTest
{
};

TEST_F(RemoteImageTest, LoadsHttpImagesAndFailsOnAnythingElse)
{
    FixtureBackend::Response png = FixtureBackend::Response::withStatus(200, pngBytes(Qt::red), "image/png");
    backend().respond(QStringLiteral("/img/logo.png"), png);

    RemoteImage view;
    view.setAddress(baseUrl() + QStringLiteral("/img/logo.png"));
    EXPECT_EQ(view.phase(), RemoteImage::Phase::loading);
    ASSERT_TRUE(waitUntil([&] { return view.phase() != RemoteImage::Phase::loading; }));
    EXPECT_EQ(view.phase(), RemoteImage::Phase::loaded);
    EXPECT_EQ(view.image().size(), QSize(4, 2));

    const QString refused[] = {QStringLiteral("file:///etc/hostname"), QStringLiteral("ftp://127.0.0.1/x.png"),
                               QStringLiteral("data:image/png;base64,AAAA"), QStringLiteral("not an address")};
    backend().clearLog();
    for (const QString &address : refused) {
        view.setAddress(address);
        EXPECT_EQ(view.phase(), RemoteImage::Phase::failed) << address.toStdString();
        EXPECT_TRUE(view.image().isNull());
    }
    EXPECT_TRUE(backend().requestLog().isEmpty());
}

TEST_F(RemoteImageTest, ErrorStatusOrUndecodableBodyFails)
{
    backend().respond(QStringLiteral("/img/missing.png"), FixtureBackend::Response::withStatus(404, pngBytes(Qt::red), "image/png"));
    backend().respond(QStringLiteral("/img/text.png"), FixtureBackend::Response::withStatus(200, "not an image", "image/png"));
    for (const QString &path : {QStringLiteral("/img/missing.png"), QStringLiteral("/img/text.png")}) {
        RemoteImage view;
        view.setAddress(baseUrl() + path);
        ASSERT_TRUE(waitUntil([&] { return view.phase() != RemoteImage::Phase::loading; }));
        EXPECT_EQ(view.phase(), RemoteImage::Phase::failed) << path.toStdString();
    }
}

TEST_F(RemoteImageTest, OnlyTheLatestAddressIsShown)
{
    backend().respond(QStringLiteral("/img/slow.png"),
                      FixtureBackend::Response::withStatus(200, pngBytes(Qt::red), "image/png").delayed(300));
    backend().respond(QStringLiteral("/img/fast.png"), FixtureBackend::Response::withStatus(200, pngBytes(Qt::blue), "image/png"));
    RemoteImage view;
    view.setAddress(baseUrl() + QStringLiteral("/img/slow.png"));
    view.setAddress(baseUrl() + QStringLiteral("/img/fast.png"));
    ASSERT_TRUE(waitUntil([&] { return backend().requestsFor(QStringLiteral("/img/slow.png")).size() == 1 &&
                                       view.phase() == RemoteImage::Phase::loaded; }));
    waitUntil([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_EQ(view.image().pixelColor(0, 0), QColor(Qt::blue));
}
