/*
 * Cuts penalties out of the play texts in a game summary's drives and matches each penalty's team
 * code to one of the game's two abbreviations. parsePenalties scans every previous drive and then
 * the current one, and skips plays it has already read. It reads each foul with the primary
 * pattern or, when that finds nothing, the fallback pattern, and fills one GamePenalty per match.
 * reconcilePenaltyTeams then rewrites the codes by alias, by prefix and, as a last step, by the
 * box score's penalty line. Finally the list is stable-sorted with penaltyOrder. The patterns are
 * built once as function-local statics and are used only when valid.
 */
#include "GamePenalty.h"

#include "Json.h"
#include "SummaryValues.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <limits>

namespace orvanta {

namespace {

const QRegularExpression *validOrNull(const QRegularExpression &pattern)
{
    // An invalid pattern gives null, so callers skip matching entirely.
    return pattern.isValid() ? &pattern : nullptr;
}

// "PENALTY on KC-A.Player, Offensive Holding, 10 yards" or "..., offsetting";
// a team foul names no player ("PENALTY on GB, Delay of Game, 5 yards") and
// a declined one may give no yards ("Penalty on GB-K.Player, Offside, declined.").
const QRegularExpression *primaryPattern()
{
    // Group 1 is the team code, 2 the optional player, 3 the foul, 4 the yards and 5 "offsetting".
    // A declined foul without yards matches with neither group 4 nor group 5 captured.
    static const QRegularExpression pattern(
        QStringLiteral(R"(PENALTY on ([A-Z]{2,4})(?:-([^,]+?))?, ([^,]+?), (?:(\d+) yards?|(offsetting)|declined))"),
        QRegularExpression::CaseInsensitiveOption);
    return validOrNull(pattern);
}

// Each "PENALTY on" starts a foul clause of its own, read up to the next one,
// so that one foul's words are never taken into another's.
QList<QRegularExpressionMatch> primaryMatches(const QRegularExpression &pattern, const QString &text)
{
    // Every clause start is collected first, so that each clause's end is known before any
    // matching.
    static const QRegularExpression clauseStart(QStringLiteral("PENALTY on "), QRegularExpression::CaseInsensitiveOption);
    QList<qsizetype> starts;
    for (auto it = clauseStart.globalMatch(text); it.hasNext();)
        starts.append(it.next().capturedStart(0));
    QList<QRegularExpressionMatch> matches;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        // A clause ends where the next one starts, or at the end of the text for the last clause.
        const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        // Matching runs on the text cut at the clause end and is anchored at the clause start, so
        // the lazy groups cannot run into the next foul. A clause that does not fit is dropped,
        // and the other clauses are still kept.
        const QRegularExpressionMatch match =
            pattern.match(text.left(end), starts[i], QRegularExpression::NormalMatch,
                          QRegularExpression::AnchorAtOffsetMatchOption);
        if (match.hasMatch())
            matches.append(match);
    }
    return matches;
}

// "PENALTY UGA False Start (#55 C. Player) 5 yards"; capitals matter here.
const QRegularExpression *fallbackPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(PENALTY ([A-Z]{2,5}) ([^(,\d]+?)\s*(?:\(#?(\d+) ([^)]+)\))?\s*(-?\d+) yards?)"));
    return validOrNull(pattern);
}

QString aliasOf(const QString &code)
{
    // A code missing from the alias table is returned unchanged.
    return penaltyTeamAliases().value(code, code);
}

QString groupText(const QRegularExpressionMatch &match, int group)
{
    // A group that took no part in the match gives an empty QString.
    return match.hasCaptured(group) ? match.captured(group) : QString();
}

// A play listed in two drives is read once: its id, else its text, is the key.
QString playKey(const QJsonObject &play, const QString &text)
{
    // With no usable id, the whole text is the key, so two id-less plays with identical text are
    // read only once.
    return valueText(play.value(QLatin1String("id"))).value_or(text);
}

std::optional<QString> abbreviationOf(const QJsonObject &entry)
{
    const QJsonObject team = objectOf(entry.value(QLatin1String("team")));
    if (const auto abbreviation = json::string(team.value(QLatin1String("abbreviation"))))
        return abbreviation->toUpper();
    return std::nullopt;
}

QStringList abbreviationsOf(const QList<QJsonObject> &entries)
{
    QStringList codes;
    for (const QJsonObject &entry : entries) {
        if (const auto code = abbreviationOf(entry))
            codes.append(*code);
    }
    return codes;
}

// Whether the box score's penalty line "count-yards" of this entry fits.
bool penaltyLineFits(const QJsonObject &entry, qint64 count, qint64 yards)
{
    // Only the first "totalPenaltiesYards" stat is checked. A missing displayValue counts as no
    // fit.
    for (const QJsonObject &stat : recordArray(entry.value(QLatin1String("statistics")))) {
        if (json::string(stat.value(QLatin1String("name"))) != QStringLiteral("totalPenaltiesYards"))
            continue;
        const auto text = json::string(stat.value(QLatin1String("displayValue")));
        if (!text)
            return false;
        const QStringList pieces = text->split(u'-', Qt::SkipEmptyParts);
        // "7-55" fits a count of 7 and 55 yards. "7-55-1" or a non-numeric piece does not fit.
        return pieces.size() == 2 && json::int64Text(pieces[0]) == count && json::int64Text(pieces[1]) == yards;
    }
    return false;
}

} // namespace

const QHash<QString, QString> &penaltyTeamAliases()
{
    // Each key is a code as written in play texts, and each value is the game abbreviation it
    // stands for.
    static const QHash<QString, QString> aliases{
        {QStringLiteral("ARZ"), QStringLiteral("ARI")}, {QStringLiteral("BLT"), QStringLiteral("BAL")},
        {QStringLiteral("CLV"), QStringLiteral("CLE")}, {QStringLiteral("HST"), QStringLiteral("HOU")},
        {QStringLiteral("LA"), QStringLiteral("LAR")},  {QStringLiteral("WAS"), QStringLiteral("WSH")},
    };
    return aliases;
}

std::optional<QJsonObject> firstCompetition(const QJsonObject &header)
{
    const QList<QJsonObject> competitions = recordArray(header.value(QLatin1String("competitions")));
    if (competitions.isEmpty())
        return std::nullopt;
    return competitions.first();
}

std::optional<qint64> clockSeconds(const std::optional<QString> &clock)
{
    if (!clock)
        return std::nullopt;
    // Empty parts are dropped. So "12:05" gives 12×60+5 = 725, while "5:" and "1:2:3" give absent.
    const QList<QStringView> pieces = QStringView(*clock).split(u':', Qt::SkipEmptyParts);
    if (pieces.size() != 2)
        return std::nullopt;
    const auto minutes = json::int64Text(pieces[0]);
    const auto seconds = json::int64Text(pieces[1]);
    if (!minutes || !seconds)
        return std::nullopt;
    qint64 total = 0;
    // The overflow-checked multiply and add make a huge minutes value give absent instead of a
    // wrapped total.
    if (__builtin_mul_overflow(*minutes, qint64(60), &total) || __builtin_add_overflow(total, *seconds, &total))
        return std::nullopt;
    return total;
}

bool penaltyOrder(const GamePenalty &a, const GamePenalty &b)
{
    // A missing quarter counts as 0, so it sorts after every positive quarter, because higher
    // quarters come first.
    const int qa = a.quarter.value_or(0);
    const int qb = b.quarter.value_or(0);
    if (qa != qb)
        return qa > qb;
    // A missing clock counts as 9999 seconds, so it sorts after every clock below that.
    return a.secs.value_or(9999) < b.secs.value_or(9999);
}

QList<GamePenalty> reconcilePenaltyTeams(const QList<GamePenalty> &penalties, const QJsonObject &summary)
{
    if (penalties.isEmpty())
        return penalties;

    const QJsonObject boxscore = objectOf(summary.value(QLatin1String("boxscore")));
    const QList<QJsonObject> boxTeams = recordArray(boxscore.value(QLatin1String("teams")));
    QStringList codes;
    // The two codes come from the header's first competition. The box-score teams are tried only
    // when the header does not give exactly two.
    if (const auto competition = firstCompetition(objectOf(summary.value(QLatin1String("header")))))
        codes = abbreviationsOf(recordArray(competition->value(QLatin1String("competitors"))));
    if (codes.size() != 2 && !summary.isEmpty())
        codes = abbreviationsOf(boxTeams);
    // Without exactly two abbreviations nothing can be matched, so the input is returned as it is.
    if (codes.size() != 2)
        return penalties;
    const QString &c0 = codes[0];
    const QString &c1 = codes[1];

    // The distinct codes keep first-met order, which fixes the order of the matching below.
    QStringList distinct;
    for (const GamePenalty &penalty : penalties) {
        if (!distinct.contains(penalty.team))
            distinct.append(penalty.team);
    }

    QHash<QString, QString> mapping;
    for (const QString &t : distinct) {
        // An exact alias match wins. Otherwise a code is mapped only if it is a prefix of, or
        // starts with, exactly one abbreviation. For example, with "KC" and "LV", the code "KCC"
        // maps to KC, while a code near both stays unmapped.
        const QString a = aliasOf(t);
        if (a == c0) {
            mapping.insert(t, c0);
        } else if (a == c1) {
            mapping.insert(t, c1);
        } else {
            const bool near0 = c0.startsWith(a) || a.startsWith(c0);
            const bool near1 = c1.startsWith(a) || a.startsWith(c1);
            if (near0 != near1)
                mapping.insert(t, near0 ? c0 : c1);
        }
    }

    QStringList unmatched;
    for (const QString &t : distinct) {
        if (!mapping.contains(t))
            unmatched.append(t);
    }
    QStringList free;
    // An abbreviation is free when no code has been mapped to it yet.
    for (const QString &code : codes) {
        if (!mapping.values().contains(code))
            free.append(code);
    }

    // Only a single leftover code is resolved. With one free abbreviation, the code takes it. With
    // two, the code's penalty count and yard total must fit exactly one free box-score team. For
    // example, fouls of 5, 10 and 15 yards give 3 and 30, which fits "3-30".
    if (unmatched.size() == 1) {
        const QString &u = unmatched.first();
        if (free.size() == 1) {
            mapping.insert(u, free.first());
        } else if (free.size() == 2) {
            qint64 count = 0;
            qint64 yards = 0;
            for (const GamePenalty &penalty : penalties) {
                if (penalty.team == u) {
                    ++count;
                    // Missing yards add nothing to the total.
                    yards += penalty.yards.value_or(0);
                }
            }
            QStringList candidates;
            for (const QJsonObject &entry : boxTeams) {
                const auto code = abbreviationOf(entry);
                if (code && free.contains(*code) && penaltyLineFits(entry, count, yards))
                    candidates.append(*code);
            }
            if (candidates.size() == 1)
                mapping.insert(u, candidates.first());
        }
    }

    if (mapping.isEmpty())
        return penalties;
    QList<GamePenalty> result;
    result.reserve(penalties.size());
    for (const GamePenalty &penalty : penalties) {
        const auto mapped = mapping.constFind(penalty.team);
        // A rewritten penalty gets a fresh id. A penalty whose code maps to itself, or is
        // unmapped, is kept unchanged.
        if (mapped != mapping.constEnd() && *mapped != penalty.team) {
            GamePenalty copy = penalty;
            copy.team = *mapped;
            copy.id = QUuid::createUuid();
            result.append(copy);
        } else {
            result.append(penalty);
        }
    }
    return result;
}

QList<GamePenalty> parsePenalties(const QJsonObject &summary)
{
    const QRegularExpression *primary = primaryPattern();
    if (!primary)
        return {};
    const QJsonValue drivesValue = summary.value(QLatin1String("drives"));
    // Without a drives object there is nothing to scan, so the result is empty.
    if (!drivesValue.isObject())
        return {};
    const QJsonObject drives = drivesValue.toObject();
    QList<QJsonObject> toScan = recordArray(drives.value(QLatin1String("previous")));
    // The current drive is scanned after all previous drives.
    if (const auto current = json::object(drives.value(QLatin1String("current"))))
        toScan.append(*current);

    QSet<QString> seen;
    QList<GamePenalty> penalties;
    for (const QJsonObject &drive : toScan) {
        for (const QJsonObject &play : recordArray(drive.value(QLatin1String("plays")))) {
            const QString text = json::string(play.value(QLatin1String("text"))).value_or(QString());
            // This cheap case-insensitive check skips plays that cannot hold a foul before any key
            // or pattern work is done.
            if (!text.contains(QLatin1String("PENALTY"), Qt::CaseInsensitive))
                continue;
            const QString key = playKey(play, text);
            if (seen.contains(key))
                continue;
            seen.insert(key);

            bool usedPrimary = true;
            QList<QRegularExpressionMatch> matches;
            matches = primaryMatches(*primary, text);
            // The fallback runs only when the primary pattern finds no clause in the text.
            if (matches.isEmpty()) {
                usedPrimary = false;
                if (const QRegularExpression *fallback = fallbackPattern()) {
                    for (auto it = fallback->globalMatch(text); it.hasNext();)
                        matches.append(it.next());
                }
            }

            // The period number is kept only when it fits in an int; otherwise quarter stays
            // absent.
            const auto quarter = [&]() -> std::optional<int> {
                const auto number = wholeNumber(objectOf(play.value(QLatin1String("period"))).value(QLatin1String("number")));
                if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
                    return std::nullopt;
                return static_cast<int>(*number);
            }();
            const auto clock = json::string(objectOf(play.value(QLatin1String("clock"))).value(QLatin1String("displayValue")));

            for (qsizetype i = 0; i < matches.size(); ++i) {
                const QRegularExpressionMatch &match = matches[i];
                const qsizetype start = match.capturedStart(0);
                // Each clause runs from one match's start to the next match's start, so "declined"
                // is looked for only in that foul's words.
                const qsizetype end = i + 1 < matches.size() ? matches[i + 1].capturedStart(0) : text.size();
                const QStringView clause = QStringView(text).sliced(start, end - start);

                GamePenalty penalty;
                penalty.quarter = quarter;
                penalty.clock = clock;
                // Fallback group 5 holds yards, so only a primary match can be offsetting.
                penalty.offsetting = usedPrimary && match.hasCaptured(5);
                // The code is upper-cased before the alias lookup, because the primary pattern
                // matches any case.
                penalty.team = aliasOf(groupText(match, 1).toUpper());
                penalty.player = trimBlanks(groupText(match, usedPrimary ? 2 : 4));
                penalty.type = trimBlanks(groupText(match, usedPrimary ? 3 : 2));
                // yards stays absent for offsetting fouls and when no yards group was captured.
                if (!penalty.offsetting)
                    penalty.yards = json::intText(groupText(match, usedPrimary ? 4 : 5));
                penalty.secs = clockSeconds(clock);
                penalty.declined = clause.contains(QLatin1String("declined"), Qt::CaseInsensitive);
                penalties.append(penalty);
            }
        }
    }

    QList<GamePenalty> reconciled = reconcilePenaltyTeams(penalties, summary);
    // The stable sort keeps text order for penalties with the same quarter and clock, such as two
    // fouls in one play.
    std::stable_sort(reconciled.begin(), reconciled.end(), penaltyOrder);
    return reconciled;
}

} // namespace orvanta
