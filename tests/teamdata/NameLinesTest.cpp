/*
 * Checks how splitNameLines divides a full name into a first line of given names and a second line
 * holding the family name, and how initialAndFamilyName builds the short form. The tables fix the
 * rules: runs of spaces collapse, a single word goes to the second line, a suffix it recognises
 * stays with the family name, and a string of only spaces comes back as given.
 */
#include "NameLines.h"

#include <gtest/gtest.h>

using namespace orvanta;

TEST(NameLines, GivenNamesSmallFamilyNameWithItsSuffixLarge)
{
    // A given name followed only by a suffix keeps the given name on the first line. Jr, Sr with
    // commas, and II to V count as suffixes, but Jnr does not, so it becomes the family name on
    // its own.
    const struct
    {
        const char *name, *first, *second;
    } cases[] = {
        {"Ron Tessaro", "Ron", "Tessaro"},
        {"Mary Ann Gilchrist", "Mary Ann", "Gilchrist"},
        {"Ron  Tessaro", "Ron", "Tessaro"},
        {" Tessaro ", "", "Tessaro"},
        {"Prince", "", "Prince"},
        {"Harold Vance Jr.", "Harold", "Vance Jr."},
        {"Carter Jr.", "Carter", "Jr."},
        {"Ray Lee Vaughn III", "Ray Lee", "Vaughn III"},
        {"Ray Vaughn jr", "Ray", "Vaughn jr"},
        {"Ray Vaughn ,Sr.,", "Ray", "Vaughn ,Sr.,"},
        {"Al Vaughn II", "Al", "Vaughn II"},
        {"Al Vaughn IV", "Al", "Vaughn IV"},
        {"Vee Vaughn V", "Vee", "Vaughn V"},
        {"Ray Vaughn Jnr", "Ray Vaughn", "Jnr"},
        {"  ", "", "  "},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        const NameLines lines = splitNameLines(QString::fromUtf8(c.name));
        EXPECT_EQ(lines.first, QString::fromUtf8(c.first)) << c.name;
        EXPECT_EQ(lines.second, QString::fromUtf8(c.second)) << c.name;
    }
}

// Where a line has little room (a game sheet's coach card) the name keeps
// its suffix with the family name, as the page headers do.
TEST(NameLines, ShortFormIsTheInitialAndTheFamilyNameWithItsSuffix)
{
    // The initial keeps a combining accent with its letter (E plus U+0301), and a particle before
    // the family name is dropped. A given name with only a suffix, a single word or an empty name
    // comes back unchanged, surrounding spaces included.
    const std::pair<const char *, const char *> cases[] = {
        {"Glen Whitacre", "G. Whitacre"},
        {"Harold Vance Jr.", "H. Vance Jr."},
        {"  Glen   Whitacre ", "G. Whitacre"},
        {"\u00c9mile de Carvalho III", "\u00c9. Carvalho III"},
        {"E\u0301mile Carvalho", "E\u0301. Carvalho"},
        {"Carter Jr.", "Carter Jr."},
        {"Pel\u00e9", "Pel\u00e9"},
        {"  Pel\u00e9 ", "  Pel\u00e9 "},
        {"", ""},
    };
    for (const auto &[name, shown] : cases)
        EXPECT_EQ(initialAndFamilyName(QString::fromUtf8(name)), QString::fromUtf8(shown)) << name;
}
