/*
 * Decodes a team's game, its two sides, venue and odds from JSON, and derives display text from
 * them. That text is a venue's place line, the score seen from one team's side, and a betting
 * spread split into two parts. Trimming the spread treats tabs and Unicode space separators as
 * blank, but not line breaks.
 */
#include "TeamGame.h"

#include <QStringList>

namespace orvanta {

namespace {

bool isBlankOnLine(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QString trimmedOnLine(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOnLine(text.at(begin)))
        ++begin;
    while (end > begin && isBlankOnLine(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

QString TeamVenue::place() const
{
    QStringList parts;
    // Unset and empty parts are both left out, so city "Austin" with an empty state gives
    // "Austin".
    if (city && !city->isEmpty())
        parts << *city;
    if (state && !state->isEmpty())
        parts << *state;
    return parts.join(QStringLiteral(", "));
}

TeamVenue TeamVenue::fromJson(const JsonDecoder &d)
{
    return TeamVenue{
        d.optional<QString>("name"_k),
        d.optional<QString>("city"_k),
        d.optional<QString>("state"_k),
        d.optional<QString>("country"_k),
        d.optional<bool>("indoor"_k),
        d.optional<bool>("grass"_k),
        d.optional<QString>("image"_k),
    };
}

TeamGameSide TeamGameSide::fromJson(const JsonDecoder &d)
{
    return TeamGameSide{
        d.required<QString>("id"_k),
        d.optional<QString>("abbr"_k),
        d.optional<QString>("name"_k),
        d.optional<QString>("short"_k),
        d.optional<qint64>("rank"_k),
        d.optional<QString>("record"_k),
        d.optional<QString>("score"_k),
        d.optional<bool>("winner"_k),
        d.optional<QString>("logo"_k),
        d.optional<QString>("logoRemote"_k),
    };
}

TeamGameOdds TeamGameOdds::fromJson(const JsonDecoder &d)
{
    return TeamGameOdds{
        d.optional<QString>("spread"_k),
        d.optional<double>("overUnder"_k),
    };
}

TeamGame TeamGame::fromJson(const JsonDecoder &d)
{
    return TeamGame{
        d.required<QString>("id"_k),
        d.optional<QString>("date"_k),
        d.optional<QString>("league"_k),
        d.optional<QString>("name"_k),
        d.required<TeamGameSide>("away"_k),
        d.required<TeamGameSide>("home"_k),
        d.optional<TeamVenue>("venue"_k),
        d.optional<bool>("neutral"_k),
        d.optional<QList<QString>>("networks"_k),
        d.optional<QString>("state"_k),
        d.optional<QString>("detail"_k),
        d.optional<bool>("completed"_k),
        d.optional<QString>("note"_k),
        d.optional<qint64>("week"_k),
        d.optional<qint64>("seasonType"_k),
        d.optional<bool>("isHome"_k),
        d.optional<QString>("result"_k),
        d.optional<TeamGameOdds>("odds"_k),
    };
}

QString TeamGame::scoreText(const QString &teamID) const
{
    // An explicit isHome decides the side; without it, the team is home only when its id matches
    // the home side's. For example, a home score of 3 and an away score of 7 give "3-7" for the
    // home team and "7-3" for the away team.
    const bool mineIsHome = isHome ? *isHome : home.id == teamID;
    const QString mine = (mineIsHome ? home : away).score.value_or(QString());
    const QString theirs = (mineIsHome ? away : home).score.value_or(QString());
    // If either score is missing or empty, there is no score text.
    if (mine.isEmpty() || theirs.isEmpty())
        return QString();
    return mine + QLatin1Char('-') + theirs;
}

std::optional<std::pair<QString, QString>> TeamGame::spreadParts() const
{
    if (!odds || !odds->spread)
        return std::nullopt;
    const QString line = trimmedOnLine(*odds->spread);
    if (line.isEmpty())
        return std::nullopt;
    const QString upper = line.toUpper();
    // Pick'em spellings, in any letter case, give an empty first part and "PK".
    if (upper == u"EVEN" || upper == u"PK" || upper == u"PICK")
        return std::pair{QString(), QStringLiteral("PK")};
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    // A spread with no space cannot be split and gives nothing.
    if (space < 0)
        return std::nullopt;
    // Splits at the first space: "DAL -3.5" gives "DAL" and "-3.5", and any further spaces stay in
    // the second part.
    return std::pair{line.left(space), line.mid(space + 1)};
}

} // namespace orvanta
