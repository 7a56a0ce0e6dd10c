#pragma once

#include <QList>
#include <QtGlobal>
#include <QString>

#include <algorithm>
#include <limits>
#include <optional>

namespace orvanta {

// Whole numbers in the records are 64-bit, as in the documents; a view that
// draws one as an int holds it to that range.
inline int clampToInt(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline std::optional<int> clampToInt(const std::optional<qint64> &value)
{
    return value ? std::optional<int>(clampToInt(*value)) : std::nullopt;
}

struct AthleteRef
{
    QString displayName;

    friend bool operator==(const AthleteRef &, const AthleteRef &) = default;
};

// A pitcher or batter: an absent reference and a reference without an
// athlete both leave the name unknown.
struct PlayerSitRef
{
    std::optional<AthleteRef> athlete;

    friend bool operator==(const PlayerSitRef &, const PlayerSitRef &) = default;
};

enum class SpecialPlayKind { fieldGoal, kickoff, safety };
enum class TurnoverKind { interception, fumbleRecovery, downs };

// In-game state. The first eight fields serve baseball, the rest football.
struct Situation
{
    bool onFirst = false;
    bool onSecond = false;
    bool onThird = false;
    qint64 outs = 0;
    std::optional<qint64> balls;
    std::optional<qint64> strikes;
    std::optional<PlayerSitRef> pitcher;
    std::optional<PlayerSitRef> batter;
    std::optional<QString> downDistanceText;
    std::optional<QString> possession;        // id of the team with the ball
    std::optional<QString> statusNote;        // "KICKOFF", "FIELD GOAL", "PAT", "SAFETY"
    std::optional<qint64> awayTimeouts;
    std::optional<qint64> homeTimeouts;
    std::optional<qint64> yardLine;
    std::optional<QString> possessionText;
    std::optional<qint64> distance;
    std::optional<qint64> down;
    bool isRedZone = false;
    std::optional<QString> lastPlayText;
    std::optional<QString> lastPlayType;
    std::optional<qint64> endYardsToEndzone;
    std::optional<QString> lastPlayTeamID;
    std::optional<qint64> lastPlayStartYTE;
    bool lastPlayScoring = false;

    // Football reading of the last play by keyword (PlayText.cpp).
    // `offense` is the abbreviation of the team with the ball.
    std::optional<int> yardsToEndzone(const QString &offense) const;
    std::optional<SpecialPlayKind> specialPlayKind() const;
    std::optional<bool> fieldGoalGood() const;
    std::optional<int> fieldGoalYards() const;
    std::optional<QString> kickingTeamID() const;
    std::optional<QString> kickoffPossessionID() const;
    // A short upper-case headline; `twoMinuteWarning` is true for leagues
    // that stop the clock at two minutes before the end of each half.
    std::optional<QString> playCallout(const QString &detail, bool twoMinuteWarning) const;
    std::optional<TurnoverKind> turnoverKind() const;
    bool isPenalty() const;
    std::optional<QString> timeoutTeamID(const QString &detail, bool twoMinuteWarning) const;

    friend bool operator==(const Situation &, const Situation &) = default;
};

// One game in progress or finished, as the cards show it.
struct Game
{
    QString id;
    QString awayAbbr;
    QString homeAbbr;
    QString awayScore;
    QString homeScore;
    QString detail;
    QString network;
    std::optional<QString> networkLogoURL;
    std::optional<Situation> situation;
    QString homeID;
    QString awayID;
    QString awayLogoURL;
    QString homeLogoURL;
    std::optional<qint64> awaySog;
    std::optional<qint64> homeSog;
    std::optional<QString> powerPlayTeamId;
    std::optional<qint64> awayRank;
    std::optional<qint64> homeRank;
    std::optional<QString> awayMoneyline;
    std::optional<QString> homeMoneyline;
    std::optional<double> homeWinPct;   // 0...1
    qint64 boardPriority = 500;
    QList<QString> awayLine;
    QList<QString> homeLine;
    std::optional<qint64> awayHits;
    std::optional<qint64> homeHits;
    std::optional<qint64> awayErrors;
    std::optional<qint64> homeErrors;

    friend bool operator==(const Game &, const Game &) = default;
};

} // namespace orvanta
