/*
 * Derives texts and part lists for a game's matchup detail from a DetailState. matchupParts lists
 * the parts in a fixed order, each only when its data is present. spreadLine turns the one spread
 * text into a signed line for one team, headCoaches looks up both coaches and picks a shared
 * heading, teamInjuries filters the injuries by team, and shownTeam picks which team a two-team
 * list opens on.
 */
#include "MatchupTexts.h"

#include "SummaryValues.h"

#include <cmath>

namespace orvanta {

namespace {

// A plain decimal: an optional sign, digits and at most one "." with a
// digit somewhere. No blanks, exponents or named values.
std::optional<double> decimalNumber(const QString &text)
{
    // A sign is allowed once, at the start: "-3.5" and "3." pass, while "1e5", " 3" and "." are
    // rejected.
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c == u'.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digit)
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

QString lineText(double line)
{
    // Zero has no sign, whole values have no decimals, and positives get a plus: 3 gives "+3", and
    // -3.5 gives "-3.5".
    if (line == 0)
        return QStringLiteral("0");
    const QString magnitude = std::floor(line) == line
        ? QString::number(qint64(line))
        : QString::number(line, 'f', QLocale::FloatingPointShortest);
    return line > 0 ? QStringLiteral("+") + magnitude : magnitude;
}

bool hasTitle(const std::optional<GameCoach> &coach)
{
    return coach && coach->title && !coach->title->isEmpty();
}

} // namespace

bool showsPregameLines(const PregameExtras &pre)
{
    return !pre.overUnder.isEmpty() || !pre.awayML.isEmpty() || !pre.homeML.isEmpty();
}

QList<MatchupPart> matchupParts(const DetailState &s)
{
    QList<MatchupPart> parts;
    if (!s.awayLineup.isEmpty() || !s.homeLineup.isEmpty())
        parts << MatchupPart::boxScore;
    if (s.showsPregame() && (s.awayLast || s.homeLast))
        parts << MatchupPart::lastGame;
    if (showsPregameLines(s.pre))
        parts << MatchupPart::lines;
    if (!s.pre.series.isEmpty())
        parts << MatchupPart::series;
    if (!s.coaches.isEmpty())
        parts << MatchupPart::coaches;
    if (!s.pre.injuries.isEmpty())
        parts << MatchupPart::injuries;
    if (!s.pre.awayLeaders.isEmpty() || !s.pre.homeLeaders.isEmpty())
        parts << MatchupPart::leaders;
    return parts;
}

QString spreadLine(const DetailState &state, bool isAway)
{
    // The spread is read as a team abbreviation then a number, such as "BOS -3.5"; "EVEN" in any
    // case gives no line for either team.
    const QString spread = trimBlanks(state.pre.spread);
    if (spread.isEmpty() || spread.toUpper() == QLatin1String("EVEN"))
        return {};
    const QStringList pieces = spread.split(u' ', Qt::SkipEmptyParts);
    if (pieces.size() < 2)
        return {};
    QString number = pieces.last();
    // The plus is stripped so that "+1.5" passes decimalNumber, which rejects nothing else but
    // would otherwise see the sign.
    number.remove(u'+');
    const auto value = decimalNumber(number);
    if (!value)
        return {};
    // Only the magnitude is kept, and 60 or more gives no line; the sign comes from which team is
    // named.
    const double v = std::abs(*value);
    if (v >= 60)
        return {};
    const QString abbr = isAway ? state.awayAbbr() : state.homeAbbr();
    // The named team is favoured and gets the negative line: for "BOS -3.5", BOS shows "-3.5" and
    // the other team "+3.5".
    const bool favoured = pieces.first().compare(abbr, Qt::CaseInsensitive) == 0;
    return lineText(favoured ? -v : v);
}

HeadCoaches headCoaches(const DetailState &state)
{
    HeadCoaches result;
    const auto find = [&](const QString &abbr) -> std::optional<GameCoach> {
        // Coaches are keyed by upper-case abbreviation, so the lookup upper-cases first.
        const auto it = state.coaches.constFind(abbr.toUpper());
        return it == state.coaches.cend() ? std::nullopt : std::optional<GameCoach>(*it);
    };
    result.away = find(state.awayAbbr());
    result.home = find(state.homeAbbr());
    // The away coach's title wins, then the home coach's; when neither has one, the heading is
    // "Head Coach", upper-cased like the others.
    const QString title = hasTitle(result.away) ? *result.away->title
        : hasTitle(result.home)                 ? *result.home->title
                                                : QStringLiteral("Head Coach");
    result.heading = title.toUpper();
    return result;
}

QList<InjuryItem> teamInjuries(const DetailState &state, bool away)
{
    const QString abbr = away ? state.awayAbbr() : state.homeAbbr();
    QList<InjuryItem> list;
    for (const InjuryItem &item : state.pre.injuries) {
        // Matches the abbreviation case-insensitively and keeps the report's order.
        if (item.teamAbbr.compare(abbr, Qt::CaseInsensitive) == 0)
            list.append(item);
    }
    return list;
}

int shownTeam(int choice, bool awayEmpty, bool homeEmpty)
{
    // An away choice with no away entries opens on home, unless home is empty too; (0, true, true)
    // stays 0, and any nonzero choice gives 1.
    if (choice == 0 && awayEmpty && !homeEmpty)
        return 1;
    return choice == 0 ? 0 : 1;
}

} // namespace orvanta
