#include "UpcomingCard.h"

#include "BackendTest.h"
#include "StartersStore.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

UpcomingGame game()
{
    UpcomingGame g;
    g.id = QStringLiteral("401");
    g.awayAbbr = QStringLiteral("buf");
    g.homeAbbr = QStringLiteral("MIA");
    g.scheduledTime = QStringLiteral("SUN 12/20 - 1:00 PM");
    return g;
}

} // namespace

class UpcomingCardStarters : public BackendTest
{
};

// The store fills in after the card is built; the card shows the store's
// quarterback without a rebuild, looked up in capitals, for NFL cards only.
TEST_F(UpcomingCardStarters, NflCardRefreshesTheStoreAndShowsItsQuarterback)
{
    StartersStore store;
    UpcomingCard nfl(game(), Qt::green, Sport::nfl, false, false, nullptr, store);
    UpcomingCard college(game(), Qt::green, Sport::cfb, false, false, nullptr, store);
    EXPECT_EQ(nfl.starterName(true), std::nullopt);

    nfl.show();
    college.show();
    ASSERT_TRUE(waitUntil([&] { return !store.qb().isEmpty(); }));
    const std::optional<LeagueStarter> expected = store.starter(QStringLiteral("BUF"));
    ASSERT_TRUE(expected);
    EXPECT_EQ(nfl.starterName(true), QStringLiteral("Whitlock"));
    EXPECT_EQ(college.starterName(true), std::nullopt);
}

// The faint dash that ends a row without a line or a starter is larger
// than the row's texts, but its card lines up with the cards beside it.
TEST(UpcomingCardLayout, RowsEndingInTheDashKeepTheCardsHeight)
{
    StartersStore store;
    UpcomingGame named = game();
    named.awayProbable = QStringLiteral("Tarik Skubal");
    named.homeProbable = QStringLiteral("Max Fried");
    UpcomingCard withNames(named, Qt::green, Sport::mlb, false, true, nullptr, store);
    UpcomingCard withDashes(game(), Qt::green, Sport::mlb, false, true, nullptr, store);
    withNames.resize(300, withNames.sizeHint().height());
    withDashes.resize(300, withDashes.sizeHint().height());
    EXPECT_EQ(withDashes.sizeHint().height(), withNames.sizeHint().height());
}
