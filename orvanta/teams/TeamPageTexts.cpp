/*
 * Turns a decoded TeamPage into the texts and row contents the team page shows. These are header
 * tiles, a standing caption, schedule lines with season headings, game rows with result and
 * betting line, penalty tiles, an owner title, roster group titles, money and contract texts, and
 * the page a roster entry opens. The functions hold no state of their own beyond shared constants,
 * and each reads the page's optional fields, falling back to empty text, a dash or nothing.
 * gameRowContent relies on TeamGame::scoreText and spreadParts, and scheduleLines uses
 * scheduleHeading at each change of season type.
 */
#include "TeamPageTexts.h"

#include "Config.h"
#include "DarkTheme.h"
#include "PageDates.h"

#include <QRegularExpression>

#include <cmath>

namespace orvanta::teampage {

namespace {

// Two spaces on each side of a middle dot. It joins the standing caption and the penalties and
// owner titles.
const QString kSeparator = QStringLiteral("  \u00B7  ");

std::optional<qint64> wholeNumber(const std::optional<QString> &text)
{
    // Only an optional sign followed by digits passes, so "24", "+3" and "-7" pass while "24.0", "
    // 24" and "" do not. toLongLong still reports failure when the digits overflow a 64-bit value.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!text || !pattern.match(*text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString seasonTypeWord(std::optional<qint64> type)
{
    // A missing type reads as 0, and it shares the "SCHEDULE" word with any unknown number.
    switch (type.value_or(0)) {
    case 1: return QStringLiteral("PRESEASON");
    case 2: return QStringLiteral("SEASON");
    case 3: return QStringLiteral("POSTSEASON");
    case 4: return QStringLiteral("OFF-SEASON");
    default: return QStringLiteral("SCHEDULE");
    }
}

} // namespace

QString trimmedPct(const QString &pct)
{
    // "0.625" becomes ".625", while "1.000" and ".500" are returned unchanged.
    return pct.startsWith(QLatin1String("0.")) ? pct.mid(1) : pct;
}

QList<HeaderTile> headerTiles(const TeamPage &page)
{
    QList<HeaderTile> tiles;
    // Tiles appear in a fixed order: record, percentage, streak, then seed or rank, each only when
    // its data is there.
    if (page.record && !page.record->isEmpty())
        tiles.append({QStringLiteral("RECORD"), page.record->text()});
    QString pct;
    // The record's percentage is taken whenever present, and the standing's only when the record
    // has none.
    if (page.record && page.record->pct)
        pct = *page.record->pct;
    else if (page.standing && page.standing->pct)
        pct = *page.standing->pct;
    if (!pct.isEmpty())
        tiles.append({QStringLiteral("PCT"), trimmedPct(pct)});
    if (page.standing && page.standing->streak && !page.standing->streak->isEmpty()) {
        const QString &streak = *page.standing->streak;
        // The streak is tinted as a win when it starts with W in any case ("w3" too). Any other
        // text is tinted as a loss.
        tiles.append({QStringLiteral("STREAK"), streak,
                      streak.toUpper().startsWith(QLatin1Char('W')) ? HeaderTile::Tint::win : HeaderTile::Tint::loss});
    }
    // A seed of 1 or more wins over the rank. The rank is shown only when the seed is missing or
    // below 1.
    if (page.standing && page.standing->seed && *page.standing->seed >= 1)
        tiles.append({QStringLiteral("SEED"), QStringLiteral("#") + QString::number(*page.standing->seed),
                      HeaderTile::Tint::accent});
    else if (page.rank)
        tiles.append({QStringLiteral("RANK"), QStringLiteral("#") + QString::number(*page.rank), HeaderTile::Tint::accent});
    return tiles;
}

std::optional<QString> standingCaption(const TeamPage &page)
{
    if (!page.standing)
        return std::nullopt;
    QStringList parts;
    if (const auto place = page.standing->placeText())
        parts.append(*place);
    const std::optional<QString> &gb = page.standing->gb;
    // An empty gb or "-" adds nothing. For example place "NL West 2nd" with gb "3.5" gives "NL
    // WEST 2ND  ·  3.5 GB".
    if (gb && !gb->isEmpty() && *gb != QLatin1String("-"))
        parts.append(*gb + QStringLiteral(" GB"));
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(kSeparator).toUpper();
}

QString absoluteAddress(const std::optional<QString> &primary, const std::optional<QString> &fallback)
{
    // The fallback is read only when the primary is absent, not when it is present but empty. An
    // empty result is returned as is, without being completed.
    const QString address = primary ? *primary : fallback.value_or(QString());
    return address.isEmpty() ? QString() : Config::completeBackendAddress(address);
}

GameRowContent gameRowContent(const TeamGame &game, const QString &teamID)
{
    GameRowContent row;
    // The side is chosen by the same rule scoreText uses, so the score and the opponent shown
    // agree.
    const bool ownIsHome = game.isHome ? *game.isHome : game.home.id == teamID;
    const TeamGameSide &own = ownIsHome ? game.home : game.away;
    const TeamGameSide &opponent = ownIsHome ? game.away : game.home;
    const QString score = game.scoreText(teamID);
    // The completed flag decides when present. Otherwise the game is over only in state "post".
    const bool over = game.completed ? *game.completed : game.state == QLatin1String("post");
    // A finished game without both scores is not marked final, so it can still show a betting
    // line.
    row.final = over && !score.isEmpty();
    row.live = game.state == QLatin1String("in");

    const auto ownScore = wholeNumber(own.score);
    const auto opponentScore = wholeNumber(opponent.score);
    // The result is set only when both scores are whole numbers. For example "24" against "17"
    // gives win, while "24.5" leaves the result as none.
    if (over && ownScore && opponentScore) {
        row.result = *ownScore > *opponentScore   ? GameRowContent::Result::win
                     : *ownScore < *opponentScore ? GameRowContent::Result::loss
                                                  : GameRowContent::Result::tie;
    }
    row.dateText = game.date ? pagedates::shortDate(*game.date) : QString();
    // Games at a neutral site read "vs" even when the team is listed as away.
    row.homeAway = (game.neutral.value_or(false) || ownIsHome) ? QStringLiteral("vs") : QStringLiteral("@");
    row.opponentLogo = absoluteAddress(opponent.logo, opponent.logoRemote);
    row.opponentAbbr = opponent.abbr.value_or(QString());

    // Betting lines are shown only on rows that are not final.
    if (!row.final) {
        if (const auto parts = game.spreadParts()) {
            row.line = parts->second;
            row.favoriteAbbr = parts->first;
            const QString favorite = parts->first.toUpper();
            if (!favorite.isEmpty()) {
                // The favourite's logo comes from whichever side's abbreviation matches
                // case-insensitively. A pick'em favourite of "" skips the search. A matching side
                // without a logo stops the search and leaves favoriteLogo unset.
                for (const TeamGameSide *side : {&own, &opponent}) {
                    if (side->abbr.value_or(QString()).toUpper() == favorite) {
                        const QString logo = absoluteAddress(side->logo, side->logoRemote);
                        if (!logo.isEmpty())
                            row.favoriteLogo = logo;
                        break;
                    }
                }
            }
        }
    }

    // Right-hand text priority: the score, then for live games the detail or "LIVE", then the
    // game's time.
    if (!score.isEmpty())
        row.rightText = score;
    else if (row.live)
        row.rightText = game.detail.value_or(QStringLiteral("LIVE"));
    else
        row.rightText = game.date ? pagedates::shortTime(*game.date) : QString();
    return row;
}

QString resultLetter(GameRowContent::Result result)
{
    switch (result) {
    case GameRowContent::Result::win: return QStringLiteral("W");
    case GameRowContent::Result::loss: return QStringLiteral("L");
    case GameRowContent::Result::tie: return QStringLiteral("T");
    case GameRowContent::Result::none: break;
    }
    return {};
}

QColor resultLetterColor(GameRowContent::Result result)
{
    switch (result) {
    case GameRowContent::Result::win: return DarkTheme::srgb(0.24, 0.9, 0.35);
    case GameRowContent::Result::loss: return DarkTheme::srgb(1.0, 0.3, 0.26);
    // Tie and none share the fallback colour.
    case GameRowContent::Result::tie:
    case GameRowContent::Result::none: break;
    }
    return DarkTheme::white(0.6);
}

QString scheduleHeading(std::optional<qint64> seasonType, const std::optional<QString> &season, Sport sport)
{
    // Empty parts are removed before joining, so a missing season or an empty label leaves no
    // double space. Season type 3 adds "POSTSEASON".
    QStringList parts{season.value_or(QString()), sport.displayLabel().toUpper(), seasonTypeWord(seasonType)};
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

QList<ScheduleLine> scheduleLines(const TeamPage &page, Sport sport)
{
    const QList<TeamGame> upcoming = page.upcoming.value_or(QList<TeamGame>());
    // Without upcoming games the schedule has no lines at all, even when recent games exist.
    if (upcoming.isEmpty())
        return {};
    // Up to three recent games lead the list under one heading, which takes its season type from
    // the first upcoming game.
    const QList<TeamGame> recentTop = page.recent.value_or(QList<TeamGame>()).mid(0, 3);
    QList<ScheduleLine> lines;
    if (!recentTop.isEmpty()) {
        lines.append({scheduleHeading(upcoming.first().seasonType, page.season, sport), std::nullopt});
        for (const TeamGame &game : recentTop)
            lines.append({std::nullopt, game});
    }
    for (qsizetype i = 0; i < upcoming.size(); ++i) {
        const TeamGame &game = upcoming.at(i);
        // A heading is added at each change of season type. The first upcoming game gets one only
        // if it has a type and no recent block already opened with a heading. For example, with
        // recent games and types 2, 2, 3, the only heading among the upcoming games falls before
        // the third.
        const bool heading = i == 0 ? (game.seasonType.has_value() && recentTop.isEmpty())
                                    : game.seasonType != upcoming.at(i - 1).seasonType;
        if (heading)
            lines.append({scheduleHeading(game.seasonType, page.season, sport), std::nullopt});
        lines.append({std::nullopt, game});
    }
    return lines;
}

QList<TeamGame> lastGames(const TeamPage &page)
{
    // At most the first 15 recent games, in the document's order.
    return page.recent.value_or(QList<TeamGame>()).mid(0, 15);
}

QString gameCount(qsizetype n)
{
    return QString::number(n) + (n == 1 ? QStringLiteral(" GAME") : QStringLiteral(" GAMES"));
}

QString lastGamesTitle(qsizetype n)
{
    // 1 gives "LAST GAME", 5 gives "LAST 5 GAMES" and 0 gives "LAST 0 GAMES".
    return n == 1 ? QStringLiteral("LAST GAME") : QStringLiteral("LAST ") + gameCount(n);
}

QString penaltiesTitle(const TeamPenalties &penalties)
{
    return QStringLiteral("PENALTIES") + kSeparator + QString::number(penalties.season) + QStringLiteral(" SEASON");
}

QList<PenaltyTile> penaltyTiles(const TeamPenalties &penalties)
{
    const QString dash = QStringLiteral("\u2013");
    QList<PenaltyTile> tiles;
    // Missing figures show an en dash. perGame 0.8333 shows "0.83", and the league average appears
    // as a sub-line only when present.
    tiles.append({penalties.perGame ? QString::asprintf("%.2f", *penalties.perGame) : dash, QStringLiteral("FLAGS A GAME"),
                  penalties.leaguePerGame
                      ? std::optional<QString>(QStringLiteral("LEAGUE ") + QString::asprintf("%.2f", *penalties.leaguePerGame))
                      : std::nullopt});
    tiles.append({penalties.yardsPerGame ? QString::asprintf("%.1f", *penalties.yardsPerGame) : dash,
                  QStringLiteral("YARDS A GAME"),
                  penalties.games ? std::optional<QString>(QString::number(*penalties.games) + QStringLiteral(" GAMES"))
                                  : std::nullopt});
    // Only the first entry of the top list is shown, labelled as the most called.
    if (penalties.top && !penalties.top->isEmpty()) {
        const PenaltyTypeCount &most = penalties.top->first();
        tiles.append({QString::number(most.n), most.type.toUpper(), QStringLiteral("MOST CALLED")});
    }
    return tiles;
}

std::optional<QString> penaltiesPrevLine(const TeamPenalties &penalties)
{
    if (!penalties.prev)
        return std::nullopt;
    // For example a previous rank of 5 in season S reads "5 in S".
    return QString::number(penalties.prev->rank) + QStringLiteral(" in ") + QString::number(penalties.prev->season);
}

std::optional<QString> ownerAsOf(const std::optional<QString> &updated)
{
    static const QStringList months{
        QStringLiteral("JAN"), QStringLiteral("FEB"), QStringLiteral("MAR"), QStringLiteral("APR"),
        QStringLiteral("MAY"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AUG"),
        QStringLiteral("SEP"), QStringLiteral("OCT"), QStringLiteral("NOV"), QStringLiteral("DEC")};
    // The text is read as year first, then the month in its sixth and seventh characters. A month
    // "03" gives "MAR" followed by the first four characters. Shorter texts give nothing.
    if (!updated || updated->size() < 7)
        return std::nullopt;
    const std::optional<qint64> month = wholeNumber(updated->mid(5, 2));
    // A month outside 1 to 12, or digits that do not parse, gives no as-of part, and the title is
    // then plain "OWNER".
    if (!month || *month < 1 || *month > 12)
        return std::nullopt;
    return months.at(int(*month - 1)) + QLatin1Char(' ') + updated->left(4);
}

QString ownerTitle(const TeamOwner &owner)
{
    const std::optional<QString> asOf = ownerAsOf(owner.updated);
    return asOf ? QStringLiteral("OWNER") + kSeparator + QStringLiteral("AS OF ") + *asOf : QStringLiteral("OWNER");
}

QString groupTitle(const std::optional<QString> &unit, Sport sport)
{
    const bool mlb = sport == Sport::mlb;
    const QString word = unit.value_or(QString());
    // Units are compared exactly and in lower case, so "Offense" falls through to the default
    // title.
    if (unit && word == QLatin1String("staff"))
        return QStringLiteral("COACHING STAFF");
    // On baseball an offense group is titled "ROSTER". A missing or unknown unit also reads
    // "ROSTER" there and "DEPTH CHART" elsewhere.
    if (unit && word == QLatin1String("offense"))
        return mlb ? QStringLiteral("ROSTER") : QStringLiteral("OFFENSE");
    if (unit && word == QLatin1String("special"))
        return QStringLiteral("SPECIAL TEAMS");
    if (unit && word == QLatin1String("defense"))
        return QStringLiteral("DEFENSE");
    return mlb ? QStringLiteral("ROSTER") : QStringLiteral("DEPTH CHART");
}

QList<std::optional<QString>> rosterTitles(const QList<RosterGroup> &groups, Sport sport)
{
    QList<std::optional<QString>> titles;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        // The returned list is parallel to the groups. A title is set at each change of unit, and
        // on the first group only when it has a unit.
        const bool title = i == 0 ? groups.at(i).unit.has_value() : groups.at(i).unit != groups.at(i - 1).unit;
        titles.append(title ? std::optional<QString>(groupTitle(groups.at(i).unit, sport)) : std::nullopt);
    }
    return titles;
}

QString shortMoneyText(double amount)
{
    // Worked cases: 1.5e9 gives "$1.50B", 2,345,678 gives "$2.3M", 12,400 gives "$12K" and 999
    // gives "$999".
    if (amount >= 1'000'000'000)
        return QString::asprintf("$%.2fB", amount / 1'000'000'000);
    if (amount >= 1'000'000)
        return QString::asprintf("$%.1fM", amount / 1'000'000);
    if (amount >= 1'000)
        return QString::asprintf("$%.0fK", amount / 1'000);
    // Formatting the truncated double keeps odd amounts (NaN, huge negatives)
    // away from an integer conversion.
    return QLatin1Char('$') + QString::number(std::trunc(amount), 'f', 0);
}

std::optional<QString> yearsLeftText(const std::optional<qint64> &years)
{
    // A missing, zero or negative count gives nothing. 1 gives "1 YR" and 3 gives "3 YRS".
    if (!years || *years <= 0)
        return std::nullopt;
    return QString::number(*years) + (*years == 1 ? QStringLiteral(" YR") : QStringLiteral(" YRS"));
}

QString jerseyText(const std::optional<QString> &jersey)
{
    // A present jersey is prefixed even when empty, giving "#". Only an absent one shows the en
    // dash.
    return jersey ? QLatin1Char('#') + *jersey : QStringLiteral("\u2013");
}

RosterOpening rosterOpening(const RosterGroup &group, const RosterPlayer &person, Sport sport)
{
    const bool coachGroup = group.kind == QLatin1String("coach");
    // Coach groups open a coach page in any sport, while players open pages only in the sports
    // listed here. An empty id opens nothing, and both targets then stay unset.
    const bool playerPages =
        sport == Sport::nfl || sport == Sport::cfb || sport == Sport::mlb || sport == Sport::nba || sport == Sport::nhl;
    RosterOpening opening;
    if (person.id.isEmpty() || !(coachGroup || playerPages))
        return opening;
    // A coach group sets only the coach target, never the player target, so at most one of the two
    // is filled.
    if (coachGroup)
        opening.coach = CoachTarget{sport.backendLeagueCode(), person.id, person.name};
    else
        opening.player = PlayerTarget::make(sport, person.id, person.name);
    return opening;
}

} // namespace orvanta::teampage
