/*
 * Tests the shared logo cache: how a logo address gets a width query, how raw bytes are decoded
 * and shrunk, and how fetches through the fixture backend are cached, refused, retried and served
 * during outages. LogoCacheTest clears the shared cache before each test, and each address() call
 * adds a fresh random query. Loads run through runTask or a coroutine. client counts requests per
 * path, so a test can tell a memory hit from a new download. Local helpers build PNG, JPEG, BMP
 * and SVG bytes, including PNGs whose header lies about their size.
 */
#include "BackendTest.h"
#include "ClientRequests.h"
#include "LogoCache.h"
#include "Outages.h"

#include <QBuffer>
#include <QFile>
#include <QFutureWatcher>
#include <QTemporaryDir>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QUuid>
#include <QtConcurrent>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <limits>

using namespace orvanta;

namespace {

class LogoCacheTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // The cache is a process-wide singleton, so an earlier test's entries must go before each
        // test.
        LogoCache::shared().clearForTesting();
    }

    // A fresh query per run, so an earlier run's disk cache cannot answer.
    QString address(const QString &path) const
    {
        return baseUrl() + path + QStringLiteral("?run=") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    }

    static std::optional<QImage> load(const QString &address)
    {
        // Uses the default drawn size, which gives 120-pixel results in the tests below.
        return runTask(LogoCache::shared().image(address));
    }

    // made(path) counts requests seen for one path; made() with no path counts all of them.
    const ClientRequests client;
};

QByteArray encoded(const QSize &size, const char *format)
{
    // Fills a 32-bit ARGB image with one colour and encodes it in the named Qt image format into
    // memory.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray png(const QSize &size)
{
    return encoded(size, "PNG");
}

quint32 crc32(QByteArrayView bytes)
{
    // Bitwise CRC-32, least significant bit first. 0u - (crc & 1u) is all ones when the low bit is
    // set and zero otherwise, so the polynomial is XORed in only after a 1 is shifted out. The
    // register starts at all ones and the result is inverted, as PNG chunk checksums require.
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header declares a size its data does not hold.
QByteArray pngDeclaring(quint32 width, quint32 height)
{
    // Starts from a valid 1x1 PNG, so only the header's dimensions are false.
    QByteArray bytes = png({1, 1});
    // Writes big-endian, most significant byte first, as PNG stores its integers.
    auto put = [&bytes](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char(value >> (24 - 8 * i));
    };
    // The header chunk: type at 12, width at 16, height at 20, checksum at 29.
    put(16, width);
    put(20, height);
    // The checksum covers 17 bytes from offset 12: the four type bytes and the thirteen header
    // data bytes. Rewriting it keeps the header's checksum valid, so only the declared size is at
    // issue.
    put(29, crc32(QByteArrayView(bytes.constData() + 12, 17)));
    return bytes;
}

// An SVG whose only content is an image element pointing at the given path. It is used to see
// whether the decoder reads a file named by the image.
QByteArray svgShowing(const QString &localPath)
{
    return QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                          R"(width="64" height="64"><image xlink:href="%1" width="64" height="64"/></svg>)")
        .arg(localPath)
        .toUtf8();
}

} // namespace

TEST(SizedLogoURL, AsksForTwiceTheSizeInStepsOf32)
{
    const QString logo = QStringLiteral("http://127.0.0.1:8765/img/i/teamlogos/nfl/500/ne.png");
    const QString headshot = QStringLiteral("http://127.0.0.1:8765/img/i/headshots/nfl/players/full/3139477.png");
    struct Case
    {
        QString address;
        double size;
        QString expected;
    };
    // The width asked is twice the drawn size, rounded up to a multiple of 32, at least 64 and at
    // most 500: 24 gives 48 then 64, 40 gives 80 then 96, and 241 gives 482, capped at 500. Zero
    // and negative sizes give 64, infinity gives 500, and NaN leaves the address unchanged. An
    // address that already has a query (even an empty one), lies outside the image path, or has
    // the path in upper case is left alone.
    const Case cases[] = {
        {logo, 24, logo + "?w=64"},
        {logo, 40, logo + "?w=96"},
        {logo, 48, logo + "?w=96"},
        {logo, 56, logo + "?w=128"},
        {logo, 241, logo + "?w=500"},
        {logo, 300, logo + "?w=500"},
        {logo, 0, logo + "?w=64"},
        {logo, -10, logo + "?w=64"},
        {logo, std::numeric_limits<double>::infinity(), logo + "?w=500"},
        {logo, std::numeric_limits<double>::quiet_NaN(), logo},
        {headshot, 40, headshot + "?w=96"},
        {logo + "?w=200", 40, logo + "?w=200"},
        {"http://127.0.0.1:8765/img/i/teamlogos/nfl/500/ne.png?", 40, "http://127.0.0.1:8765/img/i/teamlogos/nfl/500/ne.png?"},
        {"https://images.example.org/logos/ne.png", 40, "https://images.example.org/logos/ne.png"},
        {"http://127.0.0.1:8765/IMG/I/TEAMLOGOS/nfl/ne.png", 40, "http://127.0.0.1:8765/IMG/I/TEAMLOGOS/nfl/ne.png"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sizedLogoURL(c.address, c.size), c.expected) << c.size;
}

TEST(LogoDownsample, ShrinksToTheLongerSideAndNeverEnlarges)
{
    // The longer side is scaled to 120 with the aspect ratio kept, so 300x200 becomes 120x80. An
    // image already within 120 keeps its size.
    const auto wide = LogoCache::downsample(png({300, 200}), 120);
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(wide->size(), QSize(120, 80));
    const auto small = LogoCache::downsample(png({64, 64}), 120);
    ASSERT_TRUE(small.has_value());
    EXPECT_EQ(small->size(), QSize(64, 64));
    // Empty bytes, an HTML page and a PNG cut to 40 bytes give nothing.
    for (const QByteArray &bad : {QByteArray(), QByteArray("<html>Not Found</html>"), png({64, 64}).left(40)})
        EXPECT_FALSE(LogoCache::downsample(bad, 120).has_value());
}

TEST(LogoDownsample, DecodesOnlyRasterFormatsOfASaneDeclaredSize)
{
    QTemporaryDir dir;
    const QString localPng = dir.filePath(QStringLiteral("local.png"));
    ASSERT_TRUE(QImage(16, 16, QImage::Format_ARGB32).save(localPng));
    struct Case
    {
        const char *name;
        QByteArray bytes;
        std::optional<QSize> decoded;
    };
    // JPEG 300x150 shrinks to 120x60. A 2000x2 strip would scale to a fraction of a row, but keeps
    // one. SVG in every form and BMP are refused, as is any PNG declaring a side of 2049 or more,
    // while 2000-pixel images elsewhere in this file still decode.
    const Case cases[] = {
        {"png", png({40, 20}), QSize(40, 20)},
        {"jpeg", encoded({300, 150}, "JPEG"), QSize(120, 60)},
        {"gif", QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw=="), QSize(1, 1)},
        {"a strip keeps one row", png({2000, 2}), QSize(120, 1)},
        {"svg showing a local file", svgShowing(localPng), std::nullopt},
        {"svg showing a local file by address", svgShowing(QUrl::fromLocalFile(localPng).toString()), std::nullopt},
        {"plain svg", QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)"), std::nullopt},
        {"bmp", encoded({8, 8}, "BMP"), std::nullopt},
        {"declares 100000 square", pngDeclaring(100000, 100000), std::nullopt},
        {"declares a side beyond the limit", pngDeclaring(20000, 10), std::nullopt},
        {"declares 4000 square, far beyond any logo", pngDeclaring(4000, 4000), std::nullopt},
        {"declares one side just beyond the limit", pngDeclaring(2049, 16), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = LogoCache::downsample(c.bytes, 120);
        ASSERT_EQ(image.has_value(), c.decoded.has_value());
        if (image) {
            EXPECT_EQ(image->size(), *c.decoded);
        }
    }
}

TEST(LogoDownsample, AnSvgPointingAtAFifoNeverBlocks)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // Creates a named pipe. Opening it for reading blocks until some writer opens it.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QFuture<std::optional<QImage>> decoding =
        QtConcurrent::run([&fifo] { return LogoCache::downsample(svgShowing(fifo), 120); });
    const bool finished = waitUntil([&] { return decoding.isFinished(); }, std::chrono::seconds(30));
    if (!finished) {
        // Let the stuck reader go before failing, so the program can end.
        QFile writer(fifo);
        // Opening the writing end releases the blocked reader, and closing it gives that reader
        // end of file.
        writer.open(QIODevice::WriteOnly);
        writer.close();
        decoding.waitForFinished();
    }
    // Asserted only after the reader is released, so a failure cannot leave a thread stuck on the
    // pipe.
    ASSERT_TRUE(finished);
    EXPECT_FALSE(decoding.result().has_value());
}

TEST_F(LogoCacheTest, ALargeLogoIsDecodedOffTheMainThreadToItsDrawnSize)
{
    const QString path = QStringLiteral("/img/huge.png");
    // A 2000x2000 logo asked at size 80 is stored and returned at 80x80, only under its sized key,
    // and the main-thread decode counter does not move.
    backend().respond(path, FixtureBackend::Response::withStatus(200, png({2000, 2000}), "image/png"));
    const int before = LogoCache::shared().mainThreadDecodesForTesting();
    const QString logo = address(path);
    const auto image = runTask(LogoCache::shared().image(logo, 80));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->size(), QSize(80, 80));
    EXPECT_EQ(LogoCache::shared().cached(logo, 80)->size(), QSize(80, 80));
    EXPECT_FALSE(LogoCache::shared().cached(logo).has_value());
    EXPECT_EQ(LogoCache::shared().mainThreadDecodesForTesting(), before);
}

// Qt's raster engine splits painting work over its global pool; a decode
// queued there would make paints wait, and is made to wait by them.
TEST_F(LogoCacheTest, LogosDecodeWhileQtsGlobalPoolIsBusy)
{
    QThreadPool &global = *QThreadPool::globalInstance();
    QSemaphore occupied;
    QSemaphore release;
    const int workers = global.maxThreadCount();
    for (int i = 0; i < workers; ++i) {
        // Every global pool thread is taken: each worker signals occupied and then blocks on
        // release. Acquiring all the permits waits until every worker has started.
        global.start([&] {
            occupied.release();
            release.acquire();
        });
    }
    occupied.acquire(workers);

    const QString path = QStringLiteral("/img/busy.png");
    backend().respond(path, FixtureBackend::Response::withStatus(200, png({600, 600}), "image/png"));
    std::optional<std::optional<QImage>> loaded;
    // The coroutine writes into loaded when the fetch completes. The outer optional records
    // completion, and the inner one holds the image or nothing.
    auto fetch = [](QString address, std::optional<std::optional<QImage>> &into) -> QCoro::Task<void> {
        into = co_await LogoCache::shared().image(address);
    };
    fetch(address(path), loaded);
    const bool decodedWhileBusy = waitUntil([&] { return loaded.has_value(); });
    // Workers are freed before any assertion, so a failure cannot leave the global pool blocked
    // for later tests.
    release.release(workers);
    global.waitForDone();
    // A decode that was stuck behind the workers lands before `loaded` goes.
    waitUntil([&] { return loaded.has_value(); });
    ASSERT_TRUE(decodedWhileBusy);
    ASSERT_TRUE(loaded->has_value());
    // A 600x600 logo at the default size comes back at 120x120.
    EXPECT_EQ((*loaded)->size(), QSize(120, 120));
}

TEST_F(LogoCacheTest, ASuccessOnlyLoadRefusesAnErrorPageThatIsAnImage)
{
    const QString path = QStringLiteral("/img/error.png");
    backend().respond(path, FixtureBackend::Response::withStatus(404, png({8, 8}), "image/png"));
    // The 404 body is a real PNG: successOnly refuses it on status, while any accepts it.
    EXPECT_FALSE(runTask(LogoCache::shared().image(address(path), 120, LogoCache::Statuses::successOnly)));
    EXPECT_TRUE(runTask(LogoCache::shared().image(address(path), 120, LogoCache::Statuses::any)));
}

TEST_F(LogoCacheTest, SecondCallIsServedFromMemory)
{
    const QString logo = address(QStringLiteral("/img/i/teamlogos/nfl/500/ne.png"));
    EXPECT_FALSE(LogoCache::shared().cached(logo).has_value());
    const auto first = load(logo);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size(), QSize(64, 64));
    EXPECT_TRUE(LogoCache::shared().cached(logo).has_value());

    const auto second = load(logo);
    ASSERT_TRUE(second.has_value());
    // The second load returns the same image without a new request, so the path was asked for
    // once.
    EXPECT_EQ(*second, *first);
    EXPECT_EQ(client.made(QStringLiteral("/img/i/teamlogos/nfl/500/ne.png")), 1);
}

TEST_F(LogoCacheTest, AFailureIsNotRememberedAndTheBodyDecidesNotTheStatus)
{
    const QString path = QStringLiteral("/img/i/teamlogos/nfl/500/buf.png");
    const QString logo = address(path);
    backend().respond(path, FixtureBackend::Response::withStatus(404, "<html>404</html>", "text/html"), 1);
    // The HTML 404 decodes to nothing, and the failure is not cached. The next load of the same
    // address makes a second request and succeeds.
    EXPECT_FALSE(load(logo).has_value());
    EXPECT_FALSE(LogoCache::shared().cached(logo).has_value());
    EXPECT_TRUE(load(logo).has_value());
    EXPECT_EQ(client.made(path), 2);

    const QString other = address(QStringLiteral("/img/i/teamlogos/nfl/500/zzz.png"));
    backend().respond(QStringLiteral("/img/i/teamlogos/nfl/500/zzz.png"),
                      FixtureBackend::Response::withStatus(500, png({40, 40}), "image/png"));
    // A 500 whose body is a PNG still loads, since by default the body decides.
    EXPECT_TRUE(load(other).has_value());
}

// While the backend is down, a logo it cannot give is the same logo held
// in memory at another width (the widest), never another logo; nothing is
// kept for the width asked, so it is asked for again later.
TEST_F(LogoCacheTest, ALogoTheBackendCannotGiveIsTheSameLogoHeldAtAnotherWidth)
{
    // Each call serves a new random path, so no earlier entry can match it by accident.
    const auto logo = [this](const QSize &size) {
        const QString path = QStringLiteral("/img/i/teamlogos/nfl/500/") + QUuid::createUuid().toString(QUuid::WithoutBraces)
            + QStringLiteral(".png");
        backend().respond(path, FixtureBackend::Response::withStatus(200, png(size), "image/png"));
        return baseUrl() + path;
    };
    const QString bills = logo({100, 100});
    const QString other = logo({110, 110});
    // bills is held at widths 64 and 160, and the other logo at 256.
    ASSERT_TRUE(load(bills + QStringLiteral("?w=64")).has_value());
    ASSERT_TRUE(load(bills + QStringLiteral("?w=160")).has_value());
    ASSERT_TRUE(load(other + QStringLiteral("?w=256")).has_value());

    for (const Outage &outage : outages()) {
        SCOPED_TRACE(outage.name);
        outage.begin(backend());
        // During each outage, bills at width 128 gives the 100x100 image already held for that
        // logo, not the other logo's, and nothing is stored under the 128 address. A logo never
        // loaded before gives nothing.
        const auto standIn = load(bills + QStringLiteral("?w=128"));
        ASSERT_TRUE(standIn.has_value());
        EXPECT_EQ(standIn->size(), QSize(100, 100));
        EXPECT_FALSE(LogoCache::shared().cached(bills + QStringLiteral("?w=128")).has_value());
        EXPECT_FALSE(load(logo({8, 8}) + QStringLiteral("?w=128")).has_value());
        endOutage(backend());
    }
}

TEST_F(LogoCacheTest, LoadsOnlyHttpAddresses)
{
    // Empty, non-address, path-only, file, ftp and data addresses are all refused before any
    // request, so made() stays at 0.
    for (const QString &bad : {QString(), QStringLiteral("not an address"), QStringLiteral("/img/i/teamlogos/nfl/500/ne.png"),
                               QStringLiteral("file:///etc/hostname"),
                               QStringLiteral("ftp://127.0.0.1/img/i/teamlogos/nfl/500/ne.png"),
                               QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png({8, 8}).toBase64())}) {
        EXPECT_FALSE(load(bad).has_value()) << bad.left(40).toStdString();
    }
    EXPECT_EQ(client.made(), 0);
}
