/*
 * Turns a game and its sport into the markers one team row shows. rowMarkers starts from an empty
 * RowMarkers and hands it to the filler for baseball, football or hockey, each of which sets only
 * its own fields; any other sport gets the empty row. Baseball reads the batting half from the
 * game's detail text and splits bases and outs between the away and home rows. Football gives the
 * possession marker only to the row whose team id matches. shortPlayerName trims display names for
 * the at-bat line.
 */
#include "SituationMarkers.h"

#include <QStringList>

namespace orvanta {

namespace {

// Yields nothing when either the player reference or its athlete is missing.
std::optional<QString> athleteName(const std::optional<PlayerSitRef> &ref)
{
    if (!ref || !ref->athlete)
        return std::nullopt;
    return ref->athlete->displayName;
}

// During the row's batting half it shows the batter under "AB"; otherwise it shows the pitcher
// under "P". If the needed player is missing, there is no line.
std::optional<AtBatLine> atBatLine(bool battingHalf, const std::optional<QString> &batter,
                                   const std::optional<QString> &pitcher)
{
    if (battingHalf) {
        if (batter)
            return AtBatLine{QStringLiteral("AB"), shortPlayerName(*batter), true};
        return std::nullopt;
    }
    if (pitcher)
        return AtBatLine{QStringLiteral("P"), shortPlayerName(*pitcher), false};
    return std::nullopt;
}

void addBaseballMarkers(RowMarkers &row, const Game &game, bool away)
{
    // The detail is lower-cased and searched for "top" and "bot", so "Bottom 5th" counts as the
    // bottom half. If neither appears, neither row is batting and both fall to the pitcher.
    const QString detail = game.detail.toLower();
    const bool top = detail.contains(u"top");
    const bool bottom = detail.contains(u"bot");
    const bool battingHalf = away ? top : bottom;

    const auto &situation = game.situation;
    if (situation)
        row.atBat = atBatLine(battingHalf, athleteName(situation->batter), athleteName(situation->pitcher));
    // The plain batting icon stands in for the at-bat line only in the batting half, when there is
    // no line (no situation or no batter name).
    row.battingIcon = battingHalf && !row.atBat;
    if (!situation)
        return;
    // Bases go on the away row and outs with the count on the home row, so each row shows one half
    // of the diamond information.
    if (away) {
        row.bases = BasesMarker{situation->onFirst, situation->onSecond, situation->onThird};
    } else {
        // The count is set only when both numbers are known: balls 3 and strikes 2 give "3-2".
        OutsAndCount outs{clampToInt(situation->outs), std::nullopt};
        if (situation->balls && situation->strikes)
            outs.count = QString::number(*situation->balls) + u'-' + QString::number(*situation->strikes);
        row.outsAndCount = outs;
    }
}

void addFootballMarkers(RowMarkers &row, const Game &game, bool away)
{
    const auto &situation = game.situation;
    if (!situation)
        return;
    // Timeouts are set for the row even when the team lacks possession.
    row.remainingTimeouts = clampToInt(away ? situation->awayTimeouts : situation->homeTimeouts);
    const QString &ownId = away ? game.awayID : game.homeID;
    if (!situation->possession || *situation->possession != ownId)
        return;
    // A possession id that also equals the other side's id still belongs to
    // the away side, as the away comparison is made first.
    if (!away && situation->possession == game.awayID)
        return;
    QString text;
    // A non-empty down-and-distance text is preferred, then the status note; with neither, the
    // text stays empty and only the ball shows.
    if (situation->downDistanceText && !situation->downDistanceText->isEmpty())
        text = *situation->downDistanceText;
    else if (situation->statusNote)
        text = *situation->statusNote;
    row.possession = PossessionMarker{situation->isRedZone, text};
}

void addHockeyMarkers(RowMarkers &row, const Game &game, bool away)
{
    if (game.powerPlayTeamId) {
        // An id matching the away team wins, so the home row is marked only when the id matches
        // home and not away.
        const bool isAway = *game.powerPlayTeamId == game.awayID;
        const bool isHome = !isAway && *game.powerPlayTeamId == game.homeID;
        row.powerPlay = away ? isAway : isHome;
    }
    row.shotsOnGoal = clampToInt(away ? game.awaySog : game.homeSog);
}

} // namespace

RowMarkers rowMarkers(const Game &game, Sport sport, bool away)
{
    RowMarkers row;
    if (sport.isBaseball())
        addBaseballMarkers(row, game, away);
    else if (sport.isFootball())
        addFootballMarkers(row, game, away);
    else if (sport == Sport::nhl)
        addHockeyMarkers(row, game, away);
    return row;
}

QString shortPlayerName(const QString &displayName)
{
    static const QStringList suffixes = {
        QStringLiteral("Jr."), QStringLiteral("Jr"), QStringLiteral("Sr."), QStringLiteral("Sr"),
        QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV"), QStringLiteral("V"),
        QStringLiteral("VI"),
    };
    // Splits on single blanks and walks back over trailing suffixes: "Luis Marte Jr." stops at
    // "Marte" and gives "Marte Jr.". If every part is a suffix ("Jr. II"), the last part ("II") is
    // returned.
    const QStringList parts = displayName.split(u' ');
    qsizetype index = parts.size() - 1;
    while (index >= 0 && suffixes.contains(parts.at(index)))
        --index;
    if (index < 0)
        return parts.last();
    return parts.mid(index).join(u' ');
}

} // namespace orvanta
