#include "ScoreHeaderParts.h"

#include "DarkTheme.h"

namespace orvanta {

bool isLeading(const DetailState &state, bool away)
{
    if (!state.live)
        return false;
    const auto a = wholeNumber(state.live->awayScore);
    const auto h = wholeNumber(state.live->homeScore);
    if (!a || !h || *a == *h)
        return false;
    return away ? *a > *h : *h > *a;
}

QString periodLabel(int index)
{
    if (index < 4)
        return QString::number(index + 1);
    if (index == 4)
        return QStringLiteral("OT");
    return QString::number(index - 3) + QStringLiteral("OT");
}

QList<PitcherComparisonRow> pitcherComparison(const DetailState &state)
{
    if (!state.awaitingStart() && !state.hasNoInGameData())
        return {};
    const auto &away = state.pre.awayProbable;
    const auto &home = state.pre.homeProbable;
    if (!away && !home)
        return {};
    const auto field = [](const std::optional<ProbablePitcher> &p, QString ProbablePitcher::*member) {
        return p ? (*p).*member : QString();
    };
    const QList<std::pair<QString, QString ProbablePitcher::*>> rows{
        {QStringLiteral("W-L"), &ProbablePitcher::record},
        {QStringLiteral("ERA"), &ProbablePitcher::era},
        {QStringLiteral("SO"), &ProbablePitcher::strikeouts},
        {QStringLiteral("WHIP"), &ProbablePitcher::whip},
    };
    QList<PitcherComparisonRow> result;
    for (const auto &[label, member] : rows) {
        PitcherComparisonRow row{int(result.size()), label, field(away, member), field(home, member)};
        if (row.away.isEmpty() && row.home.isEmpty())
            continue;
        result.append(row);
    }
    return result;
}

QString startTimeText(const QString &scheduledTime)
{
    const qsizetype at = scheduledTime.indexOf(QLatin1String(" - "));
    return at < 0 ? scheduledTime : scheduledTime.mid(at + 3);
}

CentrePanel centrePanel(const DetailState &state)
{
    const Sport sport = state.target.sport;
    if (sport.isBaseball() && state.live && state.live->situation)
        return CentrePanel::baseball;
    if (sport.isFootball() && state.live)
        return CentrePanel::clock;
    if (state.upcoming)
        return CentrePanel::pregame;
    return CentrePanel::dash;
}

TeamColumn teamColumn(const DetailState &s, bool away)
{
    TeamColumn c;
    c.logoURL = away ? s.awayLogoURL() : s.homeLogoURL();
    c.abbr = away ? s.awayAbbr() : s.homeAbbr();
    c.teamID = away ? s.awayTeamID() : s.homeTeamID();
    if (s.live && (away ? s.live->awayRank : s.live->homeRank))
        c.rank = away ? s.live->awayRank : s.live->homeRank;
    else if (s.upcoming)
        c.rank = away ? s.upcoming->awayRank : s.upcoming->homeRank;
    if (s.showsPregame()) {
        c.record = away ? s.pre.awayRecord : s.pre.homeRecord;
        c.ats = away ? s.pre.awayATS : s.pre.homeATS;
        c.probable = away ? s.pre.awayProbable : s.pre.homeProbable;
    }
    if (s.target.sport.isFootball() && s.live && s.live->situation)
        c.timeouts = away ? s.live->situation->awayTimeouts : s.live->situation->homeTimeouts;
    if (s.live)
        c.score = away ? s.live->awayScore : s.live->homeScore;
    c.leading = isLeading(s, away);
    return c;
}

bool probableOpensPage(const ProbablePitcher &pitcher, Sport sport)
{
    return !pitcher.athleteID.isEmpty()
        && (sport == Sport::nfl || sport == Sport::cfb || sport == Sport::mlb || sport == Sport::nba
            || sport == Sport::nhl);
}

bool teamOpensPage(const QString &teamID, Sport sport)
{
    return !teamID.isEmpty() && sport != Sport::pga && sport != Sport::soccer;
}

QColor clockColor(const DetailState &state, const QColor &live)
{
    return state.passFailed() ? DarkTheme::white(0.45) : live;
}

} // namespace orvanta
