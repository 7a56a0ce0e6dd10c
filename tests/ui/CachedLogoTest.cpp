#include "BackendTest.h"
#include "CachedLogo.h"
#include "ClientRequests.h"
#include "LogoCache.h"
#include "Network.h"

#include <QAbstractNetworkCache>
#include <QNetworkAccessManager>

#include <QUuid>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

class CachedLogoTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        LogoCache::shared().clearForTesting();
        // Addresses without a query may have been stored by an earlier run.
        if (QAbstractNetworkCache *cache = sharedNetwork().cache())
            cache->clear();
    }

    // A headshot address of its own per run, so no earlier run's disk cache answers.
    QString freshAddress(const QString &path) const
    {
        return baseUrl() + path + QStringLiteral("?run=") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
};

} // namespace

TEST(CachedLogoPlaceholder, ShowsTheFirstCharacterOrNoLetter)
{
    const std::pair<QString, QString> cases[] = {
        {QString(), QString()},
        {QStringLiteral("NYJ"), QStringLiteral("N")},
        {QStringLiteral("\u00C9TS"), QStringLiteral("\u00C9")},
        {QStringLiteral("E\u0301X"), QStringLiteral("E\u0301")},
        {QStringLiteral("\U0001F1FA\U0001F1F8 USA"), QStringLiteral("\U0001F1FA\U0001F1F8")},
    };
    for (const auto &[abbr, letter] : cases)
        EXPECT_EQ(CachedLogo::placeholderLetter(abbr), letter);
}

TEST_F(CachedLogoTest, RequestsTheSizedAddressAndShowsItOnceLoaded)
{
    const QString path = QStringLiteral("/img/i/teamlogos/nfl/500/nyj.png");
    const ClientRequests requests;
    CachedLogo logo(baseUrl() + path, QStringLiteral("NYJ"), 40);
    EXPECT_EQ(logo.url(), baseUrl() + path + QStringLiteral("?w=96"));
    EXPECT_EQ(logo.size(), QSize(40, 40));
    EXPECT_FALSE(logo.hasImage());
    // Nothing before it is shown, at once or queued.
    EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(100), [&] { return requests.made() == 0; }));

    logo.show();
    ASSERT_TRUE(waitUntil([&] { return logo.hasImage(); }));
    EXPECT_EQ(requests.made(path), 1);
    EXPECT_EQ(requests.made(path + QStringLiteral("?w=96")), 1);
}

TEST_F(CachedLogoTest, AnImageAlreadyInMemoryIsThereInTheFirstFrame)
{
    const QString address = freshAddress(QStringLiteral("/img/i/headshots/nfl/players/full/3139477.png"));
    ASSERT_TRUE(runTask(LogoCache::shared().image(sizedLogoURL(address, 56))).has_value());
    const ClientRequests requests;

    CachedLogo logo(address, QStringLiteral("PM"), 56);
    EXPECT_TRUE(logo.hasImage());
    logo.show();
    // Whatever showing and painting set going, at once or queued, has asked
    // before a timer started now fires.
    EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(100), [&] { return requests.made() == 0; }));
}

TEST_F(CachedLogoTest, AFailedLoadKeepsThePlaceholderAndALoadedImageStays)
{
    const QString missing = freshAddress(QStringLiteral("/img/i/teamlogos/nfl/500/none.png"));
    const ClientRequests requests;
    CachedLogo placeholder(missing, QString(), 24);
    placeholder.show();
    ASSERT_TRUE(requests.waitForAnswers(QStringLiteral("/img/i/teamlogos/nfl/500/none.png")));
    // The error page fails to decode off the UI thread, and that is delivered.
    LogoCache::decodePool().waitForDone();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(placeholder.hasImage());

    CachedLogo logo(freshAddress(QStringLiteral("/img/i/teamlogos/nfl/500/buf.png")), QStringLiteral("BUF"), 24);
    logo.show();
    ASSERT_TRUE(waitUntil([&] { return logo.hasImage(); }));
    const QImage shown = logo.image();
    logo.setUrl(missing);
    QCoreApplication::processEvents();
    EXPECT_EQ(logo.image(), shown);
}
