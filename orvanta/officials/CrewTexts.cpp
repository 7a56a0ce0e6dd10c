/*
 * Turns crew measures into display text and bar geometry. tendencyRows is the main path: for each
 * measure the crew has, it builds a row that formats the crew value and any league value with the
 * same formatter, attaching a verdict only to the late-whistle row. The quarter helpers scale the
 * four bars to the busiest quarter, and flagSplitText renders a game's away and home flags.
 */
#include "CrewTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvanta {

QString lateWhistleVerdict(double lateWhistle)
{
    // Both bounds are inclusive: 0.85 gives the first text, 1.15 the second, and 1.0 the third.
    if (lateWhistle <= 0.85)
        return QStringLiteral("PUTS THE FLAG AWAY LATE");
    if (lateWhistle >= 1.15)
        return QStringLiteral("REACHES FOR IT LATE");
    return QStringLiteral("CALLS THE 4TH LIKE THE REST");
}

QString wholePercentText(double share)
{
    constexpr double lowest = double(std::numeric_limits<int>::min());
    constexpr double highest = double(std::numeric_limits<int>::max());
    const double percent = share * 100.0;
    if (std::isnan(percent))
        return QStringLiteral("\u2014");
    // Clamped before the conversion: a huge share must not overflow it.
    const long long whole = std::llround(std::clamp(percent, lowest, highest));
    return QString::number(whole) + QLatin1Char('%');
}

namespace {
QString decimals(double value, int places)
{
    // Any places value other than 1 gives two decimals.
    return QString::asprintf(places == 1 ? "%.1f" : "%.2f", value);
}
} // namespace

QList<CrewTendencyRow> tendencyRows(const CrewPage &page)
{
    const CrewDetail &crew = page.crew;
    const std::optional<CrewBaseline> &baseline = page.baseline;
    QList<CrewTendencyRow> rows;
    auto add = [&rows](const char *title, const std::optional<double> &value, auto format,
                       std::optional<double> league, std::optional<QString> verdict = std::nullopt) {
        // A measure the crew lacks yields no row at all, even when the league has a value for it.
        if (!value)
            return;
        std::optional<QString> leagueText;
        if (league)
            leagueText = QStringLiteral("LG ") + format(*league);
        rows.append({QLatin1String(title), format(*value), leagueText, verdict});
    };
    auto oneDecimal = [](double v) { return decimals(v, 1); };
    auto twoDecimals = [](double v) { return decimals(v, 2); };
    auto percent = [](double v) { return wholePercentText(v); };
    auto fromBaseline = [&baseline](std::optional<double> CrewBaseline::*field) {
        // Reads the baseline field named by the member pointer; with no baseline every row gets an
        // empty league value.
        return baseline ? (*baseline).*field : std::nullopt;
    };

    add("FLAGS / GAME", crew.flagsPerGame, oneDecimal, fromBaseline(&CrewBaseline::flagsPerGame));
    add("LATE WHISTLE", crew.lateWhistle, twoDecimals, fromBaseline(&CrewBaseline::lateWhistle),
        crew.lateWhistle ? std::optional(lateWhistleVerdict(*crew.lateWhistle)) : std::nullopt);
    add("JUDGMENT CALLS", crew.judgmentShare, percent, fromBaseline(&CrewBaseline::judgmentShare));
    add("FLAGS ON HOME", crew.homeShare, percent, fromBaseline(&CrewBaseline::homeShare));
    add("GAME-TO-GAME SWING", crew.spread, twoDecimals, fromBaseline(&CrewBaseline::spread));
    // This row has no league comparison, because CrewBaseline has no matching field.
    add("LAST 5 MIN, ONE SCORE", crew.clutchPerGame, twoDecimals, std::nullopt);
    return rows;
}

double quarterScale(const QList<double> &values)
{
    // The 0.01 floor keeps the divisor positive; with all zeros the scale stays 0.01 and each bar
    // gets the minimum height.
    double scale = 0.01;
    for (double value : values) {
        if (value > scale)
            scale = value;
    }
    return scale;
}

double quarterBarHeight(double value, double scale)
{
    // On a scale of 3, a value of 1.5 gives 39, while 0.1 gives 2.6 and is raised to 6.
    const double height = value / scale * quarterBarMaxHeight;
    // Also catches NaN: a bar is never drawn lower than its minimum or
    // higher than the busiest quarter's.
    if (!(height >= quarterBarMinHeight))
        return quarterBarMinHeight;
    return std::min(height, quarterBarMaxHeight);
}

QString flagSplitText(const CrewGame &game)
{
    // Uses U+2013 as the separator, so 3 away and 4 home flags read "3–4".
    return QString::number(game.awayFlags.value_or(0)) + QChar(0x2013) + QString::number(game.homeFlags.value_or(0));
}

} // namespace orvanta
