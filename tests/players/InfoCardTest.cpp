/*
 * Tests how a biography becomes info-card rows and when the card shows at all. playerInfoRows
 * emits labelled rows in a fixed order (experience, debut, hometown, draft, size, age), and only
 * for facts that carry a value. showsPlayerInfoCard decides on a fact or a college.
 */
#include "InfoCard.h"

#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::playerpage;

namespace {

using Rows = QList<std::pair<QString, QString>>;

TEST(PlayerInfo, FactsInTheirOrderOnlyWithValues)
{
    PlayerBio full;
    full.experience = "6th Season";
    full.debutYear = 2021;
    full.birthPlace = "Sacramento, CA";
    full.draft = "2021: Rd 1, Pk 11";
    full.height = "6' 3\"";
    full.weight = "221 lbs";
    full.age = 27;

    PlayerBio ageOnly;
    ageOnly.age = 23;

    PlayerBio heightOnly;
    heightOnly.height = "6' 1\"";

    // An empty height still joins the weight with the " · " separator, so SIZE starts with the
    // separator. A debut year of 0 is a value and gets a row.
    PlayerBio emptyHeight;
    emptyHeight.height = "";
    emptyHeight.weight = "195 lbs";
    emptyHeight.debutYear = 0;

    // Text fields set to empty strings give no rows, exactly as if they were missing.
    PlayerBio emptyTexts;
    emptyTexts.experience = "";
    emptyTexts.birthPlace = "";
    emptyTexts.draft = "";

    struct Case
    {
        const char *what;
        std::optional<PlayerBio> bio;
        Rows rows;
    };
    const Case cases[] = {
        {"everything",
         full,
         {{"EXPERIENCE", "6th Season"},
          {"DEBUT", "2021"},
          {"HOMETOWN", "Sacramento, CA"},
          {"DRAFT", "2021: Rd 1, Pk 11"},
          {"SIZE", "6' 3\"  \u00b7  221 lbs"},
          {"AGE", "27"}}},
        {"age alone", ageOnly, {{"AGE", "23"}}},
        {"height without weight", heightOnly, {{"SIZE", "6' 1\""}}},
        {"an empty height still takes the separator; debut 0 shows",
         emptyHeight,
         {{"DEBUT", "0"}, {"SIZE", "  \u00b7  195 lbs"}}},
        {"empty texts drop their rows", emptyTexts, {}},
        {"no biography", std::nullopt, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(playerInfoRows(c.bio), c.rows);
    }
}

TEST(PlayerInfo, CardShowsForAFactOrACollege)
{
    // A college that is present, even as an empty string, is enough to show the card. An empty
    // experience alone is not.
    PlayerBio collegeOnly;
    collegeOnly.college = "";
    PlayerBio ageOnly;
    ageOnly.age = 23;
    PlayerBio nothing;
    nothing.experience = "";
    EXPECT_TRUE(showsPlayerInfoCard(collegeOnly));
    EXPECT_TRUE(showsPlayerInfoCard(ageOnly));
    EXPECT_FALSE(showsPlayerInfoCard(nothing));
    EXPECT_FALSE(showsPlayerInfoCard(std::nullopt));
}

} // namespace
