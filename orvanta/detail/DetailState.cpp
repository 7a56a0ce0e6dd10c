/*
 * Derives what the game detail sheet shows from a DetailState. Team identity and labels come from
 * the live game record when there is one, else from the scheduled one. Predicates decide whether
 * the game has ended, has not really started, or still lacks in-game data. Those predicates feed
 * the single-column slot plan, the sheet size and the football column split. forTarget seeds a
 * state from its target, and the other functions here only read a state.
 */
#include "DetailState.h"

#include <algorithm>

namespace orvanta {

DetailState DetailState::forTarget(const FocusTarget &target)
{
    DetailState state;
    state.target = target;
    state.live = target.liveGame;
    state.upcoming = target.upcoming;
    // Only a live game seeds the win probability; a target with just a scheduled game starts with
    // none.
    state.winPct = target.liveGame ? target.liveGame->homeWinPct : std::nullopt;
    return state;
}

QString DetailState::awayTeamID() const
{
    // The live record wins over the scheduled one, and with neither the result is an empty string;
    // the five accessors below follow the same rule.
    return live ? live->awayID : upcoming ? upcoming->awayID : QString();
}

QString DetailState::homeTeamID() const
{
    return live ? live->homeID : upcoming ? upcoming->homeID : QString();
}

QString DetailState::awayAbbr() const
{
    return live ? live->awayAbbr : upcoming ? upcoming->awayAbbr : QString();
}

QString DetailState::homeAbbr() const
{
    return live ? live->homeAbbr : upcoming ? upcoming->homeAbbr : QString();
}

QString DetailState::awayLogoURL() const
{
    return live ? live->awayLogoURL : upcoming ? upcoming->awayLogoURL : QString();
}

QString DetailState::homeLogoURL() const
{
    return live ? live->homeLogoURL : upcoming ? upcoming->homeLogoURL : QString();
}

QString DetailState::gameLabel() const
{
    QString label = live ? live->network : upcoming ? upcoming->network : QString();
    // An empty network, whether absent or blank, falls back to the sport's label before
    // capitalising.
    if (label.isEmpty())
        label = target.sport.displayLabel();
    return label.toUpper();
}

bool DetailState::isFinal() const
{
    // A scheduled game is checked through its time text. The match is a case-insensitive
    // substring, so "Final/OT" also counts.
    const QString status = live ? live->detail : upcoming ? upcoming->scheduledTime : QString();
    return status.toLower().contains(QLatin1String("final"));
}

bool DetailState::hasEnded() const
{
    return ended || isFinal();
}

std::optional<double> DetailState::shownWinPct() const
{
    // The value passes through unchanged unless there is a probability, a live record and an ended
    // game. An ended game with no probability therefore still shows none.
    if (!winPct || !live || !hasEnded())
        return winPct;
    const auto away = wholeNumber(live->awayScore);
    const auto home = wholeNumber(live->homeScore);
    // For example, away "21" and home "24" give 1.0, "17" and "17" give none, and an unreadable
    // score also gives none.
    if (!away || !home || *away == *home)
        return std::nullopt;
    return *home > *away ? 1.0 : 0.0;
}

std::optional<qint64> wholeNumber(const QString &text)
{
    int i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    // An empty string, or a lone "+" or "-", is not a number.
    if (i == text.size())
        return std::nullopt;
    // Every character after the sign must be an ASCII digit, so " 7" and "7a" are rejected here.
    for (int j = i; j < text.size(); ++j) {
        if (text[j] < QLatin1Char('0') || text[j] > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    // Digits that pass the check can still overflow qint64, for example twenty nines, and are
    // rejected here.
    if (!ok)
        return std::nullopt;
    return value;
}

namespace {

bool emptyText(const std::optional<QString> &text)
{
    return !text || text->isEmpty();
}

bool noDown(const Situation &s)
{
    // A missing down, or a down below 1, counts as no down.
    return !s.down || *s.down < 1;
}

bool nonZeroScore(const QString &score)
{
    // "0", "-0" and unreadable text all count as no score.
    const auto value = wholeNumber(score);
    return value && *value != 0;
}

} // namespace

bool DetailState::awaitingStart() const
{
    // With no live record, the game counts as not started.
    if (!live)
        return true;
    const QString detail = live->detail.toLower();
    // Only a detail mentioning a delay or a postponement (case-insensitive) can hold a live game
    // back; any other live game is under way.
    if (!detail.contains(QLatin1String("delay")) && !detail.contains(QLatin1String("postpon")))
        return false;
    // Any nonzero score shows the game did begin.
    if (nonZeroScore(live->awayScore) || nonZeroScore(live->homeScore))
        return false;
    if (!live->situation)
        return true;
    const Situation &s = *live->situation;
    // Every marker of play must be absent: down, distance, possession, last play, yard line,
    // balls, strikes, outs and runners.
    return noDown(s) && emptyText(s.downDistanceText) && emptyText(s.possession) && emptyText(s.lastPlayText)
        && !s.yardLine && s.balls.value_or(0) == 0 && s.strikes.value_or(0) == 0 && s.outs == 0 && !s.onFirst
        && !s.onSecond && !s.onThird;
}

bool DetailState::hasNoInGameData() const
{
    // A game with no live record, or of any other sport, never counts as lacking data.
    if (!live || !(target.sport.isFootball() || target.sport.isBaseball()))
        return false;
    if (live->situation) {
        const Situation &s = *live->situation;
        if (!noDown(s) || !emptyText(s.downDistanceText) || !emptyText(s.possession) || !emptyText(s.lastPlayText))
            return false;
    }
    // No team statistics, player groups, penalties or line-ups have arrived.
    return footballStats.isEmpty() && fbAwayPlayers.isEmpty() && fbHomePlayers.isEmpty() && penalties.isEmpty()
        && awayLineup.isEmpty() && homeLineup.isEmpty();
}

bool DetailState::showsLiveFootballLayout() const
{
    // Until the body resolves, a live football game that has started gets the live layout. Once it
    // has resolved, it also needs some in-game data.
    return target.sport.isFootball() && live && !awaitingStart() && (!bodyResolved || !hasNoInGameData());
}

bool DetailState::showsPregame() const
{
    return awaitingStart() || (bodyResolved && hasNoInGameData());
}

int lineScoreColumns(const Game &game)
{
    // For example, eleven innings give 11 columns, and six give 9.
    return std::max({int(game.awayLine.size()), int(game.homeLine.size()), 9});
}

QList<DetailSlot> planSlots(const DetailState &s)
{
    // Slots are appended in stacking order, from topStrip first to watermark last.
    QList<DetailSlot> plan{DetailSlot::topStrip};
    const Sport sport = s.sport();
    const bool venue = s.showsPregame() && !s.pre.venueName.isEmpty();
    // A pregame venue replaces the status label, and a live football game shows neither.
    if (venue)
        plan << DetailSlot::venue;
    else if (!(sport.isFootball() && s.live))
        plan << DetailSlot::statusLabel;
    plan << DetailSlot::fieldPanel << DetailSlot::scoreHeader;
    const bool lineScore = sport.isBaseball() && s.live && (!s.live->awayLine.isEmpty() || !s.live->homeLine.isEmpty());
    // The line score and the win bar exclude each other. The bar appears only for live games
    // outside baseball and football that have a shown probability.
    if (lineScore)
        plan << DetailSlot::lineScore;
    else if (s.shownWinPct() && !sport.isBaseball() && !sport.isFootball() && s.live)
        plan << DetailSlot::winProbability;
    if (s.crew && s.crew->chief && !s.crew->chief->name.isEmpty())
        plan << DetailSlot::crewRow;
    if (sport.isFootball()
        && (!s.footballStats.isEmpty() || !s.fbAwayPlayers.isEmpty() || !s.fbHomePlayers.isEmpty()
            || !s.penalties.isEmpty()))
        plan << DetailSlot::footballTabs;
    // Quarterbacks appear only in a pregame view of a game that does not read final.
    if (!s.isFinal() && s.showsPregame() && (s.qbAway || s.qbHome))
        plan << DetailSlot::quarterbacks;
    if (s.upcoming && (!s.pre.isEmpty() || !s.awayLineup.isEmpty() || !s.homeLineup.isEmpty()))
        plan << DetailSlot::pregame;
    if (s.live && (!s.awayLineup.isEmpty() || !s.homeLineup.isEmpty()))
        plan << DetailSlot::boxScore;
    plan << DetailSlot::watermark;
    return plan;
}

SheetSize sheetSize(const std::optional<QSize> &screen, const DetailState &state, std::optional<int> contentHeight)
{
    if (!state.showsLiveFootballLayout()) {
        QSize ideal(1000, 940);
        QSize minimum(720, 660);
        // Known content caps the ideal height, and the minimum never exceeds it. For example,
        // content 500 gives ideal 1000×500 and minimum 720×500.
        if (contentHeight && *contentHeight > 0) {
            ideal.setHeight(std::min(ideal.height(), *contentHeight));
            minimum.setHeight(std::min(minimum.height(), ideal.height()));
        }
        // On a small screen the sheet's controls must stay reachable.
        if (!screen)
            return {false, ideal, minimum};
        // boundedTo takes the smaller value in each dimension.
        return {false, ideal.boundedTo(*screen), minimum.boundedTo(*screen)};
    }
    if (!screen)
        return {true, QSize(1221, 790), QSize(1221, 790)};
    // A 1440×900 screen gives 1221×790. A 1024×500 screen gives 984×520, since the height never
    // drops below 520 even past the screen.
    const QSize size(std::min(screen->width() - 40, 1221), std::min(std::max(screen->height() - 60, 520), 790));
    return {true, size, size};
}

FootballColumns footballColumns(int width)
{
    // The statistics tables need their width for names beside up to five
    // value columns; the field and the score header scale down.
    constexpr int statistics = 460;
    // One point goes to the divider, and a width of 0 or less leaves nothing to share.
    const int shared = std::max(0, width - 1);
    // Width 1221 gives shared 1220, statistics 460 and score 760. Width 801 gives shared 800,
    // split 400 and 400.
    const int right = std::min(statistics, shared / 2);
    return {shared - right, right};
}

} // namespace orvanta
