/*
 * Derives football play facts from a Situation's last-play type and text: the headline callout,
 * the kind of special play, the field-goal result and distance, who kicks off, the turnover kind,
 * whether a penalty was called, and which team called a timeout. Each method lowercases the texts
 * and tests keywords in a fixed priority order, and the first keyword that matches decides the
 * result. The methods only read Situation fields. kickingTeamID and kickoffPossessionID build on
 * specialPlayKind. playCallout and timeoutTeamID share twoMinuteTimeout, so the headline and the
 * team credited with a timeout follow the same rule.
 */
#include "Game.h"

#include "Json.h"
#include "TrimText.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace orvanta {

namespace {

using L = QLatin1StringView;

// An absent text reads as empty, so callers can search it without checking for null.
QString lower(const std::optional<QString> &text)
{
    return text ? text->toLower() : QString();
}

QString joined(const std::optional<QString> &first, const std::optional<QString> &second)
{
    // Absent parts count as empty. The space keeps the last word of the first text from running
    // into the first word of the second. For example, "Field Goal Good" with no second text gives
    // "field goal good ".
    return (first.value_or(QString()) + QLatin1Char(' ') + second.value_or(QString())).toLower();
}

bool containsAny(const QString &text, std::initializer_list<L> words)
{
    // Matching is case-sensitive, so callers pass lowercased text and lowercase keywords.
    for (const L word : words) {
        if (text.contains(word))
            return true;
    }
    return false;
}

// The stoppage at two minutes before the end of either half, which
// belongs to no team.
bool twoMinuteTimeout(const QString &detail, const QString &typeText, bool twoMinuteWarning)
{
    if (!twoMinuteWarning)
        return false;
    // Both tests must hold. With the warning on, detail "2:00 - 2nd" gives true, but "2:00 - 3rd"
    // gives false because it names neither the second nor the fourth period.
    const bool atTwoMinutes = detail.startsWith(L("2:00")) || typeText.contains(L("clock 02:00"))
        || typeText.contains(L("clock 2:00"));
    return atTwoMinutes && (detail.contains(L("2nd")) || detail.contains(L("4th")));
}

QString endOfPeriod(const QString &detail, const QString &typeText)
{
    // The order decides the label. A detail that mentions the half wins first, then any overtime
    // mark, then type text that names the second quarter. Anything else is a plain end of period.
    if (detail.contains(L("half")))
        return QStringLiteral("HALFTIME");
    if (detail.contains(L("ot")) || typeText.contains(L("overtime")))
        return QStringLiteral("END OF PERIOD");
    if (containsAny(typeText, {L("quarter 2"), L("2nd quarter"), L("end of 2nd")}))
        return QStringLiteral("HALFTIME");
    return QStringLiteral("END OF PERIOD");
}

} // namespace

std::optional<int> Situation::yardsToEndzone(const QString &offense) const
{
    // A play-end distance from 0 to 100 wins outright. Otherwise the possession text, such as "NE
    // 35", gives a side and a yard line from 0 to 50. With offense "NE" this yields 100 - 35 = 65,
    // "NYJ 35" yields 35, and a text whose last piece is not a number from 0 to 50 yields absent.
    if (endYardsToEndzone && *endYardsToEndzone >= 0 && *endYardsToEndzone <= 100)
        return endYardsToEndzone;
    if (!possessionText)
        return std::nullopt;
    const QString trimmed = trimSpacesAndTabs(*possessionText);
    const QStringList pieces = trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return std::nullopt;
    const auto yard = json::intText(pieces.last());
    if (!yard || *yard < 0 || *yard > 50)
        return std::nullopt;
    // A bare number is midfield.
    if (pieces.size() == 1)
        return 50;
    // The side is compared without regard to case, so "ne 35" also counts as the offense's own
    // half.
    if (pieces.first().compare(offense, Qt::CaseInsensitive) == 0)
        return 100 - *yard;
    return yard;
}

std::optional<SpecialPlayKind> Situation::specialPlayKind() const
{
    // Any down-and-distance text means a regular down is in progress, so no special play is
    // reported.
    if (downDistanceText && !downDistanceText->isEmpty())
        return std::nullopt;
    const QString type = lower(lastPlayType);
    const QString text = lower(lastPlayText);
    // Safety is tested first, so a text that mentions both a safety and a kickoff reads as a
    // safety.
    if (type.contains(L("safety")) || text.contains(L("safety")))
        return SpecialPlayKind::safety;
    if (type.contains(L("kickoff")) || text.contains(L("kicks off")))
        return SpecialPlayKind::kickoff;
    if (type.contains(L("field goal")) || text.contains(L("field goal")))
        return SpecialPlayKind::fieldGoal;
    // The kickoff that follows a try.
    if (type.contains(L("extra point")) || type.contains(L("two-point")))
        return SpecialPlayKind::kickoff;
    return std::nullopt;
}

std::optional<bool> Situation::fieldGoalGood() const
{
    const QString textType = joined(lastPlayText, lastPlayType);
    if (!textType.contains(L("field goal")))
        return std::nullopt;
    // Misses are tested before "good", because "no good" itself contains "good".
    if (containsAny(textType, {L("no good"), L("missed"), L("blocked")}))
        return false;
    if (textType.contains(L("good")))
        return true;
    return std::nullopt;
}

std::optional<int> Situation::fieldGoalYards() const
{
    if (!lastPlayText)
        return std::nullopt;
    const QString text = lastPlayText->toLower();
    if (!text.contains(L("field goal")))
        return std::nullopt;
    // The pattern takes the first one- or two-digit number that comes before "yard". For example,
    // "smith 47 yard field goal is good" gives 47. The static pattern is compiled only once.
    static const QRegularExpression distance(QStringLiteral("(\\d{1,2})\\s*yard"));
    const QRegularExpressionMatch match = distance.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return json::intText(match.capturedView(1));
}

std::optional<QString> Situation::kickingTeamID() const
{
    // The kicking team is known only when the last play was a score. The team credited with that
    // play then kicks off.
    if (specialPlayKind() != SpecialPlayKind::kickoff)
        return std::nullopt;
    // The team that just scored kicks off.
    if (containsAny(lower(lastPlayType), {L("extra point"), L("two-point"), L("field goal"), L("touchdown")}))
        return lastPlayTeamID;
    return std::nullopt;
}

std::optional<QString> Situation::kickoffPossessionID() const
{
    // This answers only for a kickoff whose kicker was not derived from a score, and only when the
    // type itself names a kickoff. The result is the reported possession.
    if (specialPlayKind() != SpecialPlayKind::kickoff || kickingTeamID())
        return std::nullopt;
    if (lower(lastPlayType).contains(L("kickoff")))
        return possession;
    return std::nullopt;
}

std::optional<QString> Situation::playCallout(const QString &detailText, bool twoMinuteWarning) const
{
    // A non-empty banner set when the situation was parsed overrides every keyword below.
    if (statusNote && !statusNote->isEmpty())
        return statusNote;
    const QString typeText = joined(lastPlayType, lastPlayText);
    if (trimSpacesAndTabs(typeText).isEmpty())
        return std::nullopt;
    const QString detail = detailText.toLower();

    // Keywords are tested in priority order. A touchdown outranks a try, field-goal outcomes are
    // judged before generic play words, and the timeout, flag and end-of-period tests all come
    // before the table.
    if (typeText.contains(L("touchdown")))
        return QStringLiteral("TOUCHDOWN");
    if (typeText.contains(L("safety")))
        return QStringLiteral("SAFETY");
    if (typeText.contains(L("field goal"))) {
        if (typeText.contains(L("no good")) || typeText.contains(L("missed")))
            return QStringLiteral("NO GOOD");
        if (typeText.contains(L("blocked")))
            return QStringLiteral("BLOCKED");
        return QStringLiteral("FIELD GOAL");
    }
    // The leading space makes "pat" match only at the start of a word.
    if (typeText.contains(L("extra point")) || typeText.contains(L(" pat")))
        return QStringLiteral("PAT");
    if (typeText.contains(L("two-point")) || typeText.contains(L("two point")))
        return QStringLiteral("TWO-POINT TRY");
    if (typeText.contains(L("timeout"))) {
        return twoMinuteTimeout(detail, typeText, twoMinuteWarning) ? QStringLiteral("TWO-MINUTE TIMEOUT")
                                                                     : QStringLiteral("TIMEOUT");
    }
    if (typeText.contains(L("penalty")) || typeText.contains(L("flag")))
        return QStringLiteral("FLAG");
    if (containsAny(typeText, {L("end of"), L("end period"), L("end quarter")}))
        return endOfPeriod(detail, typeText);

    // One keyword and the headline it produces.
    struct Row
    {
        L keyword;
        const char *headline;
    };
    // Row order is the priority. "incomplete" comes before "pass", so "pass incomplete" reads
    // INCOMPLETE, and both "rush" and "run" give RUSH.
    static constexpr std::array<Row, 13> rows{{
        {L("kickoff"), "KICKOFF"},
        {L("kicks off"), "KICKOFF"},
        {L("intercept"), "INTERCEPTION"},
        {L("fumble"), "FUMBLE"},
        {L("sack"), "SACK"},
        {L("punt"), "PUNT"},
        {L("turnover on downs"), "TURNOVER ON DOWNS"},
        {L("incomplete"), "INCOMPLETE"},
        {L("no play"), "NO PLAY"},
        {L("pass"), "PASS"},
        {L("rush"), "RUSH"},
        {L("run"), "RUSH"},
        {L("kneel"), "KNEEL"},
    }};
    for (const Row &row : rows) {
        if (typeText.contains(row.keyword))
            return QString::fromLatin1(row.headline);
    }
    // This runs after the table, so a spike whose text also says "pass" or "run" takes that
    // headline instead.
    if (typeText.contains(L("spike")))
        return QStringLiteral("SPIKE");

    // As a last resort, a short raw type is shown in capitals, for example "Coin Toss" becomes
    // "COIN TOSS". Types longer than 18 characters give no callout.
    if (lastPlayType && !lastPlayType->isEmpty() && lastPlayType->size() <= 18)
        return lastPlayType->toUpper();
    return std::nullopt;
}

std::optional<TurnoverKind> Situation::turnoverKind() const
{
    const QString type = lower(lastPlayType);
    const QString text = lower(lastPlayText);
    if (type.contains(L("interception")) || text.contains(L("intercepted")))
        return TurnoverKind::interception;
    if (type.contains(L("fumble recovery")) || type.contains(L("fumble return")))
        return TurnoverKind::fumbleRecovery;
    // A turnover on downs needs "downs" in the text, backed either by a type that mentions "down"
    // or by the full phrase in the text.
    if (text.contains(L("downs")) && (type.contains(L("down")) || text.contains(L("turnover on downs"))))
        return TurnoverKind::downs;
    return std::nullopt;
}

bool Situation::isPenalty() const
{
    // The type text wins over the play text. With neither present, the empty string gives false.
    const QString &text = lastPlayType ? *lastPlayType : lastPlayText ? *lastPlayText : QString();
    return text.contains(L("penalty"), Qt::CaseInsensitive);
}

std::optional<QString> Situation::timeoutTeamID(const QString &detailText, bool twoMinuteWarning) const
{
    const QString typeText = joined(lastPlayType, lastPlayText);
    if (!typeText.contains(L("timeout")))
        return std::nullopt;
    // The two-minute stoppage belongs to no team, so no team is credited. Using the same rule as
    // playCallout keeps the credited team in step with the headline.
    if (twoMinuteTimeout(detailText.toLower(), typeText, twoMinuteWarning))
        return std::nullopt;
    return lastPlayTeamID;
}

} // namespace orvanta
