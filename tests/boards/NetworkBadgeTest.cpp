#include "NetworkBadge.h"

#include "BackendTest.h"
#include "ClientRequests.h"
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
    const ClientRequests requests;
    NetworkBadge loaded(name, baseUrl() + QStringLiteral("/img/i/networks/wave.png"), Qt::green);
    // Nothing before it is painted, at once, queued or on a timer due soon.
    EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(100), [&] { return requests.made() == 0; }));
    EXPECT_FALSE(loaded.showsLogo());
    EXPECT_EQ(loaded.sizeHint(), nameSize);
    loaded.grab();
    ASSERT_TRUE(waitUntil([&] { return loaded.showsLogo(); }));
    EXPECT_EQ(loaded.sizeHint(), QSize(52, 14));

    // No address, none that can be read, or no logo there: the name stays,
    // once the answer (where a request goes out) is in.
    const QString missing = QStringLiteral("/img/i/networks/missing.png");
    const std::optional<QString> failing[] = {std::nullopt, QString(), QStringLiteral("not an address"),
                                              baseUrl() + missing};
    for (const auto &address : failing) {
        NetworkBadge badge(name, address, Qt::green);
        badge.grab();
        // The load starts after the frame that asked for it.
        QCoreApplication::sendPostedEvents();
        if (address == baseUrl() + missing) {
            ASSERT_TRUE(requests.waitForAnswers(missing));
        }
        EXPECT_FALSE(badge.showsLogo()) << address.value_or(QStringLiteral("(absent)")).toStdString();
        EXPECT_EQ(badge.sizeHint(), nameSize);
    }
}
