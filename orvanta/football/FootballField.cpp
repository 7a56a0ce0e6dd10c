/*
 * Derives what the field view shows from one FootballField: the ball's yard, the stretch of field
 * in view, the banner, the touchdown box and the spoken summary. Most answers start at
 * yardsToEndzone, which asks the situation about the offense's abbreviation; ballSpot turns that
 * and any special play into a yard, windowSpan and FieldWindow::around choose the yards in view,
 * and screenX maps a yard to points. bannerText and bannerColor test the same cases in the same
 * order, so text and colour agree.
 */
#include "FootballField.h"

#include "AccentChoice.h"

#include <QStringList>

#include <algorithm>

namespace orvanta {

namespace {

// Components run from 0 to 1.
QColor srgb(double r, double g, double b)
{
    return QColor::fromRgbF(float(r), float(g), float(b));
}

QString capitalisedWords(const QString &text)
{
    // Splitting on single spaces keeps empty words, so doubled spaces survive the join unchanged.
    QStringList words = text.split(QLatin1Char(' '));
    for (QString &word : words) {
        if (!word.isEmpty())
            word = word.left(1).toUpper() + word.mid(1).toLower();
    }
    return words.join(QLatin1Char(' '));
}

} // namespace

QColor markerGold()
{
    return srgb(1.0, 0.86, 0.1);
}

QColor markerRed()
{
    return srgb(0.95, 0.25, 0.22);
}

QColor markerOrange()
{
    return srgb(1.0, 0.55, 0.1);
}

QColor goalToGoGold()
{
    return srgb(1.0, 0.85, 0.1);
}

FieldWindow FieldWindow::around(double ballSpot, double span, bool homeHasBall)
{
    // The ball sits 0.32 of the span below hi; ball 30, span 40 gives 2.8..42.8, and ball 0, span
    // 18 gives lo -12.24, under -10, so hi becomes 8 and lo -10.
    double hi = ballSpot + 0.32 * span;
    if (hi - span < -10)
        hi = span - 10;
    // Capping hi at 110 keeps the window from running past the far end zone.
    hi = std::min(hi, 110.0);
    return {hi - span, hi, span, homeHasBall};
}

double FieldWindow::screenX(double v, double width) const
{
    if (span <= 0)
        return 0;
    // With the home side on the ball lo is at the left edge; otherwise the field is mirrored and
    // hi is at the left.
    const double t = homeHasBall ? (v - lo) / span : (hi - v) / span;
    return width * std::clamp(t, 0.0, 1.0);
}

bool FieldWindow::isVisible(double v) const
{
    // The 0.01 slack keeps a yard that equals lo or hi after rounding inside.
    return lo - 0.01 <= v && v <= hi + 0.01;
}

QList<int> FieldWindow::visibleYards(int step) const
{
    QList<int> yards;
    // A step below 1 would never advance the loop, so it returns nothing.
    if (step < 1)
        return yards;
    for (int y = 0; y <= 100; y += step) {
        if (isVisible(y))
            yards.append(y);
    }
    return yards;
}

FootballField FootballField::forGame(const Game &game, Sport sport, const QColor &accent)
{
    FootballField field;
    // A game without a situation gets a default one rather than an empty optional.
    field.situation = game.situation.value_or(Situation{});
    field.awayAbbr = game.awayAbbr;
    field.homeAbbr = game.homeAbbr;
    field.awayLogo = game.awayLogoURL;
    field.homeLogo = game.homeLogoURL;
    field.awayID = game.awayID;
    field.homeID = game.homeID;
    field.accent = accent;
    field.isCollege = sport == Sport::cfb;
    return field;
}

bool FootballField::homeHasBall() const
{
    // False when nobody has the ball or the ID matches no team.
    return situation.possession && *situation.possession == homeID;
}

QString FootballField::offenseAbbr() const
{
    if (homeHasBall())
        return homeAbbr;
    if (situation.possession && *situation.possession == awayID)
        return awayAbbr;
    // Empty when possession matches neither team's ID.
    return {};
}

QString FootballField::defenseAbbr() const
{
    if (homeHasBall())
        return awayAbbr;
    if (situation.possession && *situation.possession == awayID)
        return homeAbbr;
    return {};
}

bool FootballField::hasPossession() const
{
    return situation.possession && (*situation.possession == homeID || *situation.possession == awayID);
}

std::optional<int> FootballField::yardsToEndzone() const
{
    return situation.yardsToEndzone(offenseAbbr());
}

double FootballField::ballSpot() const
{
    // Specials are tested before neutral: a kickoff sits at 65, a free kick at 80, a safety at
    // 100, a spotted field goal at its spot; else 50 when neutral or unknown.
    if (special) {
        if (const auto *kick = std::get_if<KickoffPlay>(&*special))
            return kick->freeKick ? 80 : 65;
        if (std::holds_alternative<SafetyPlay>(*special))
            return 100;
        if (const auto *goal = std::get_if<FieldGoalPlay>(&*special); goal && goal->yte)
            return *goal->yte;
    }
    if (neutral)
        return 50;
    const auto yards = yardsToEndzone();
    return yards ? double(*yards) : 50.0;
}

double FootballField::windowSpan() const
{
    if (special || neutral)
        return 40;
    // Ball 3 gives 17, raised to 18; ball 20 gives 34; ball 50 gives 64, cut to 40.
    return std::clamp(ballSpot() + 14, 18.0, 40.0);
}

FieldWindow FootballField::window() const
{
    return FieldWindow::around(ballSpot(), windowSpan(), homeHasBall());
}

bool FootballField::isNeon() const
{
    // These three read fieldAccentRaw, not the accent colour field.
    return AccentChoice::fromStored(fieldAccentRaw).isNeon();
}

QColor FootballField::themeColor() const
{
    return AccentChoice::fromStored(fieldAccentRaw).color();
}

QColor FootballField::fieldColor() const
{
    // The neon themes' own glow colours; any other theme its plain colour.
    return AccentChoice::fromStored(fieldAccentRaw).glowColor();
}

bool FootballField::isGoalToGo() const
{
    const auto yards = yardsToEndzone();
    // Distance 3 with 3 yards left counts; distance 2 does not.
    return yards && situation.distance && *situation.distance >= *yards;
}

std::optional<QString> FootballField::bannerText() const
{
    // Penalty first, then turnover, goal to go and red zone (flag or 20 yards or less);
    // bannerColor follows this order.
    if (situation.isPenalty())
        return QStringLiteral("FLAG");
    if (const auto turnover = situation.turnoverKind()) {
        switch (*turnover) {
        case TurnoverKind::interception:
            return QStringLiteral("INTERCEPTION");
        case TurnoverKind::fumbleRecovery:
            return QStringLiteral("FUMBLE");
        case TurnoverKind::downs:
            return QStringLiteral("TURNOVER ON DOWNS");
        }
    }
    if (isGoalToGo())
        return QStringLiteral("GOAL TO GO");
    const auto yards = yardsToEndzone();
    if (situation.isRedZone || (yards && *yards <= 20))
        return QStringLiteral("RED ZONE");
    return std::nullopt;
}

QColor FootballField::bannerColor() const
{
    if (situation.isPenalty())
        return markerGold();
    if (situation.turnoverKind())
        return markerOrange();
    if (isGoalToGo())
        return goalToGoGold();
    const auto yards = yardsToEndzone();
    if (situation.isRedZone || (yards && *yards <= 20))
        return markerRed();
    // The accent is returned even when no banner text applies.
    return accent;
}

std::optional<FieldBanner> FootballField::shownBanner() const
{
    // A gap label outranks every other banner and is drawn at 85% white.
    if (gapLabel)
        return FieldBanner{*gapLabel, QColor::fromRgbF(1, 1, 1, 0.85f), true};
    if (const auto text = bannerText())
        return FieldBanner{*text, bannerColor(), false};
    return std::nullopt;
}

std::optional<double> FootballField::lineToGain() const
{
    const auto yards = yardsToEndzone();
    // Goal to go has no separate line to gain; yards 50 and distance 10 give 40.
    if (!yards || !situation.distance || isGoalToGo())
        return std::nullopt;
    return double(std::max<qint64>(*yards - *situation.distance, 0));
}

bool FootballField::isFourthDown() const
{
    return situation.down == 4;
}

std::optional<QString> FootballField::lastPlay() const
{
    // The gap's own last play outranks the situation's.
    return gapLastPlay ? gapLastPlay : situation.lastPlayText;
}

QString FootballField::accessibilitySummary() const
{
    // A final comes first, then a special play, then a neutral field; only a live play reaches the
    // phrase list.
    if (finalCall)
        return QStringLiteral("Final. ") + capitalisedWords(finalCall->headline) + QLatin1Char('.');
    if (special) {
        if (const auto *goal = std::get_if<FieldGoalPlay>(&*special)) {
            QString text;
            if (goal->yards)
                text = QString::number(*goal->yards) + QStringLiteral(" yard ");
            text += QStringLiteral("field goal.");
            if (goal->good)
                text += *goal->good ? QStringLiteral(" Good.") : QStringLiteral(" No good.");
            return text;
        }
        if (const auto *kick = std::get_if<KickoffPlay>(&*special)) {
            return (kick->freeKick ? QStringLiteral("Free kick") : QStringLiteral("Kickoff")) + QStringLiteral(". ") +
                   kick->kickAbbr + QStringLiteral(" kicking to ") + kick->recvAbbr + QLatin1Char('.');
        }
        // A special that is neither a field goal nor a kickoff is read as a safety; std::get
        // throws if it is something else.
        const auto &safety = std::get<SafetyPlay>(*special);
        return QStringLiteral("Safety. Two points ") + safety.scoredAbbr + QStringLiteral(", ") + safety.concededAbbr +
               QStringLiteral(" tackled in their own endzone.");
    }
    if (neutral)
        return gapLabel ? *gapLabel + QStringLiteral(". Ball not yet spotted.") : QStringLiteral("Between plays.");

    // Each phrase is added only when its data exists, joined with commas, so a sparse situation
    // gives a short summary.
    QStringList phrases;
    if (hasPossession())
        phrases << offenseAbbr() + QStringLiteral(" ball");
    if (situation.downDistanceText && !situation.downDistanceText->isEmpty())
        phrases << *situation.downDistanceText;
    const auto yards = yardsToEndzone();
    if (yards)
        phrases << QString::number(*yards) + QStringLiteral(" yards to the end zone");
    if (isGoalToGo())
        phrases << QStringLiteral("goal to go");
    else if (situation.isRedZone || (yards && *yards <= 20))
        phrases << QStringLiteral("red zone");
    if (const auto turnover = situation.turnoverKind()) {
        switch (*turnover) {
        case TurnoverKind::interception:
            phrases << QStringLiteral("interception");
            break;
        case TurnoverKind::fumbleRecovery:
            phrases << QStringLiteral("fumble");
            break;
        case TurnoverKind::downs:
            phrases << QStringLiteral("turnover on downs");
            break;
        }
    }
    if (situation.isPenalty())
        phrases << QStringLiteral("penalty flag on the play");
    if (clock)
        phrases << *clock + QStringLiteral(" on the clock");
    if (const auto play = lastPlay(); play && !play->isEmpty())
        phrases << QStringLiteral("Last play: ") + *play;
    return phrases.join(QStringLiteral(", "));
}

std::optional<TouchdownInfo> FootballField::touchdownInfo() const
{
    if (finalCall)
        return std::nullopt;
    // Type and text are lowercased and joined, so "touchdown" anywhere in either counts unless the
    // play was "no play" or "nullified".
    const QString text =
        (situation.lastPlayType.value_or(QString()) + QLatin1Char(' ') + situation.lastPlayText.value_or(QString()))
            .toLower();
    if (!text.contains(QLatin1StringView("touchdown")) || text.contains(QLatin1StringView("no play")) ||
        text.contains(QLatin1StringView("nullified")))
        return std::nullopt;
    QString abbr;
    QString logo;
    if (situation.lastPlayTeamID == homeID) {
        abbr = homeAbbr;
        logo = homeLogo;
    } else if (situation.lastPlayTeamID == awayID) {
        abbr = awayAbbr;
        logo = awayLogo;
    }
    // A play credited to neither team ID still shows a box, with plain text and no logo.
    if (abbr.isEmpty())
        return TouchdownInfo{QStringLiteral("TOUCHDOWN"), {}, {}};
    // Without a nickname the abbreviation is used, and either way it is upper-cased.
    const QString name = fanNickname(abbr).value_or(abbr.toUpper());
    return TouchdownInfo{QStringLiteral("TOUCHDOWN ") + name.toUpper(), logo, abbr};
}

QString FootballField::touchdownFlashKey() const
{
    if (!touchdownInfo())
        return {};
    // The play text keys the flash, so a different touchdown play gives a new key; "td" stands in
    // when there is no text.
    return situation.lastPlayText.value_or(QStringLiteral("td"));
}

bool FootballField::kicksRight(const KickoffPlay &kick, const QString &awayAbbr)
{
    // Compared case-insensitively: the away side's kick goes right, any other kicker's goes left.
    return kick.kickAbbr.toUpper() == awayAbbr.toUpper();
}

} // namespace orvanta
