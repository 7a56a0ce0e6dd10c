#include "NetworkBadge.h"

#include "BackendTest.h"
#include "CardText.h"
#include "Fonts.h"

#include <gtest/gtest.h>

using namespace orvanta;

TEST(NetworkBadge, LogoFitsInto52By14KeepingItsAspect)
{
    const struct
    {
        QSizeF image;
        QSizeF fitted;
    } cases[] = {
        {{120, 32}, {52, 13.866666666666667}}, {{10, 10}, {14, 14}}, {{26, 7}, {52, 14}},
        {{1000, 10}, {52, 0.52}},             {{0, 0}, {0, 0}},
    };
    for (const auto &c : cases) {
        const QSizeF fitted = NetworkBadge::fittedLogoSize(c.image);
        EXPECT_NEAR(fitted.width(), c.fitted.width(), 1e-9) << c.image.width() << "x" << c.image.height();
        EXPECT_NEAR(fitted.height(), c.fitted.height(), 1e-9) << c.image.width() << "x" << c.image.height();
    }
}

class NetworkBadgeLoad : public BackendTest
{
};

TEST_F(NetworkBadgeLoad, ShowsTheNameUntilTheLogoLoadsAndWhenItCannot)
{
    const QString name = QStringLiteral("WAVE");
    const QSize nameSize = [&] {
        CardText text;
        text.text = name;
        text.font = Fonts::rounded(12, Fonts::Weight::black);
        const QSizeF size = text.naturalSize();
        return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
    }();

    // The logo is fetched once the badge is first painted.
    NetworkBadge loaded(name, baseUrl() + QStringLiteral("/img/i/networks/wave.png"), Qt::green);
    waitUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_TRUE(backend().requestsFor(QStringLiteral("/img/i/networks/wave.png")).isEmpty());
    EXPECT_FALSE(loaded.showsLogo());
    EXPECT_EQ(loaded.sizeHint(), nameSize);
    loaded.grab();
    ASSERT_TRUE(waitUntil([&] { return loaded.showsLogo(); }));
    EXPECT_EQ(loaded.sizeHint(), QSize(52, 14));

    const std::optional<QString> failing[] = {std::nullopt, QString(), QStringLiteral("not an address"),
                                              baseUrl() + QStringLiteral("/img/i/networks/missing.png")};
    for (const auto &address : failing) {
        NetworkBadge badge(name, address, Qt::green);
        badge.grab();
        QCoreApplication::processEvents();
        waitUntil([] { return false; }, std::chrono::milliseconds(200));
        EXPECT_FALSE(badge.showsLogo()) << address.value_or(QStringLiteral("(absent)")).toStdString();
        EXPECT_EQ(badge.sizeHint(), nameSize);
    }
}
