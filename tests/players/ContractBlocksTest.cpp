/*
 * Tests for the contract-block text helpers of the player page: money amounts, the contract term
 * line, and the salary and valuation captions. MoneyText changes the default QLocale for each case
 * and restores it in TearDown, so that no later test inherits a foreign locale.
 */
#include "ContractBlocks.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::playerpage;

namespace {

class MoneyText : public ::testing::Test
{
protected:
    void TearDown() override { QLocale::setDefault(m_saved); }
    // A default-constructed QLocale holds the default locale as it was when the fixture was built,
    // and that is the value TearDown puts back.
    QLocale m_saved;
};

TEST_F(MoneyText, GroupsWithCommasInEveryLocale)
{
    struct Case
    {
        QLocale locale;
        qint64 amount;
        const char *text;
    };
    // The sign comes after the dollar sign, and the India case shows the group sizes following the
    // locale: 12345678 is grouped 1,23,45,678.
    const Case cases[] = {
        {QLocale::c(), 0, "$0"},
        {QLocale::c(), 12345678, "$12,345,678"},
        {QLocale::c(), -2500, "$-2,500"},
        {QLocale::c(), 999, "$999"},
        {QLocale(QLocale::English, QLocale::UnitedStates), 12345678, "$12,345,678"},
        {QLocale(QLocale::English, QLocale::UnitedStates), -12345678, "$-12,345,678"},
        // The separator is fixed; only the group sizes follow the locale.
        {QLocale(QLocale::German, QLocale::Germany), 12345678, "$12,345,678"},
        {QLocale(QLocale::French, QLocale::France), 12345678, "$12,345,678"},
        {QLocale(QLocale::English, QLocale::India), 12345678, "$1,23,45,678"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString() + " " + std::to_string(c.amount));
        QLocale::setDefault(c.locale);
        EXPECT_EQ(moneyText(c.amount), QString::fromUtf8(c.text));
    }
}

// Sets only the three optional term fields and leaves every other field of PlayerContract at its
// default.
PlayerContract contract(std::optional<qint64> yearsRemaining, std::optional<qint64> signedThrough,
                        std::optional<qint64> years)
{
    PlayerContract c;
    c.yearsRemaining = yearsRemaining;
    c.signedThrough = signedThrough;
    c.years = years;
    return c;
}

TEST(ContractTerm, YearsLeftThroughOrLengthOfDeal)
{
    struct Case
    {
        PlayerContract contract;
        std::optional<QString> text;
    };
    // A positive yearsRemaining gives "N year(s) left", with "through Y" added after a spaced
    // middle dot. Otherwise a positive deal length gives "N-year deal". A yearsRemaining of 0 or
    // -2, or a length of 0, is not shown. A signedThrough of 1900 is not shown either, while 1901
    // is.
    const Case cases[] = {
        {contract(1, {}, {}), "1 year left"},
        {contract(2, {}, {}), "2 years left"},
        {contract(3, 2028, 5), "3 years left  \u00b7  through 2028"},
        {contract(3, {}, 5), "3 years left"},
        {contract({}, 1901, {}), "through 1901"},
        {contract({}, 12028, {}), "through 12028"},
        {contract(0, 1900, 4), "4-year deal"},
        {contract({}, {}, 1), "1-year deal"},
        {contract(-2, 1900, 0), std::nullopt},
        {contract({}, {}, {}), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.value_or("none").toStdString());
        EXPECT_EQ(contractTermText(c.contract), c.text);
    }
}

TEST(ContractCaptions, SalaryAndValuationSource)
{
    EXPECT_EQ(salaryCaption(QStringLiteral("2025")), u"2025 SALARY");
    EXPECT_EQ(salaryCaption(std::nullopt), u"SALARY");
    EXPECT_EQ(salaryCaption(QString()), u"SALARY");
    EXPECT_EQ(salaryCaption(QStringLiteral(" \t ")), u"SALARY");
    // Leading whitespace is dropped but the trailing space is kept, which gives two spaces before
    // SALARY. A blank or missing season falls back to the bare caption.
    EXPECT_EQ(salaryCaption(QStringLiteral("\t2025-26 ")), u"2025-26  SALARY");

    EXPECT_EQ(valuationSourceLine(QStringLiteral("model")), u"EST. VALUATION  \u00b7  MODEL");
    EXPECT_EQ(valuationSourceLine(QString()), u"EST. VALUATION");
    EXPECT_EQ(valuationSourceLine(std::nullopt), u"EST. VALUATION");
}

} // namespace
