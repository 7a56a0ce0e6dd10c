#include "BackendTest.h"
#include "LogoCache.h"

#include <QBuffer>
#include <QUuid>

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
        LogoCache::shared().clearForTesting();
    }

    // A fresh query per run, so an earlier run's disk cache cannot answer.
    QString address(const QString &path) const
    {
        return baseUrl() + path + QStringLiteral("?run=") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    }

    static std::optional<QImage> load(const QString &address)
    {
        return runTask(LogoCache::shared().image(address));
    }
};

QByteArray png(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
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
    const auto wide = LogoCache::downsample(png({300, 200}), 120);
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(wide->size(), QSize(120, 80));
    const auto small = LogoCache::downsample(png({64, 64}), 120);
    ASSERT_TRUE(small.has_value());
    EXPECT_EQ(small->size(), QSize(64, 64));
    for (const QByteArray &bad : {QByteArray(), QByteArray("<html>Not Found</html>"), png({64, 64}).left(40)})
        EXPECT_FALSE(LogoCache::downsample(bad, 120).has_value());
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
    EXPECT_EQ(*second, *first);
    EXPECT_EQ(backend().requestsFor(QStringLiteral("/img/i/teamlogos/nfl/500/ne.png")).size(), 1);
}

TEST_F(LogoCacheTest, AFailureIsNotRememberedAndTheBodyDecidesNotTheStatus)
{
    const QString path = QStringLiteral("/img/i/teamlogos/nfl/500/buf.png");
    const QString logo = address(path);
    backend().respond(path, FixtureBackend::Response::withStatus(404, "<html>404</html>", "text/html"), 1);
    EXPECT_FALSE(load(logo).has_value());
    EXPECT_FALSE(LogoCache::shared().cached(logo).has_value());
    EXPECT_TRUE(load(logo).has_value());
    EXPECT_EQ(backend().requestsFor(path).size(), 2);

    const QString other = address(QStringLiteral("/img/i/teamlogos/nfl/500/zzz.png"));
    backend().respond(QStringLiteral("/img/i/teamlogos/nfl/500/zzz.png"),
                      FixtureBackend::Response::withStatus(500, png({40, 40}), "image/png"));
    EXPECT_TRUE(load(other).has_value());
}

TEST_F(LogoCacheTest, LoadsOnlyHttpAddresses)
{
    for (const QString &bad : {QString(), QStringLiteral("not an address"), QStringLiteral("/img/i/teamlogos/nfl/500/ne.png"),
                               QStringLiteral("file:///etc/hostname"),
                               QStringLiteral("ftp://127.0.0.1/img/i/teamlogos/nfl/500/ne.png"),
                               QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png({8, 8}).toBase64())}) {
        EXPECT_FALSE(load(bad).has_value()) << bad.left(40).toStdString();
    }
    EXPECT_TRUE(backend().requestLog().isEmpty());
}
