#pragma once

#include "FootballFinal.h"
#include "Game.h"
#include "Sport.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace orvanta {

// A field-goal try; `yte` is the kick's spot in field coordinates.
struct FieldGoalPlay
{
    std::optional<bool> good;
    std::optional<int> yards;
    std::optional<double> yte;
    bool operator==(const FieldGoalPlay &) const = default;
};

struct KickoffPlay
{
    QString kickAbbr;
    QString kickLogo;
    QString recvAbbr;
    QString recvLogo;
    bool freeKick = false;
    bool operator==(const KickoffPlay &) const = default;
};

// `scored` is the side awarded the two points.
struct SafetyPlay
{
    QString scoredAbbr;
    QString scoredLogo;
    QString concededAbbr;
    QString concededLogo;
    bool operator==(const SafetyPlay &) const = default;
};

// A special play drawn in place of the ordinary scrimmage view.
using FieldSpecial = std::variant<FieldGoalPlay, KickoffPlay, SafetyPlay>;

QColor markerGold();
QColor markerRed();
QColor markerOrange();
// The "GOAL TO GO" capsule's gold, a shade apart from markerGold.
QColor goalToGoGold();

// The visible stretch of field. Field coordinates run in yards from the
// goal line the offence attacks (0) to the one it defends (100); the end
// zones reach to -10 and 110. The away side attacks toward the right edge,
// so the axis runs right to left unless the home side has the ball.
struct FieldWindow
{
    double lo = 0;
    double hi = 0;
    double span = 40;
    bool homeHasBall = false;

    // The window for a ball spot and span: the ball sits 32 % of the span
    // from the far edge, and the window never leaves -10...110.
    static FieldWindow around(double ballSpot, double span, bool homeHasBall);

    // Points from the left edge of a drawing `width` wide, clamped to it.
    double screenX(double v, double width) const;
    bool isVisible(double v) const;
    // 0, step, 2 step ... 100 that lie in the window.
    QList<int> visibleYards(int step) const;
};

struct TouchdownInfo
{
    QString headline;
    QString logo;
    QString abbr;
    bool operator==(const TouchdownInfo &) const = default;
};

struct FieldBanner
{
    QString text;
    QColor fill;
    // The caller's between-plays label, drawn in its own white capsule.
    bool isGapLabel = false;
};

// The inputs of the live football field and everything derived from them.
// The detail sheet fills one per refresh; members are in the order the
// sheet passes them.
struct FootballField
{
    Situation situation;
    QString awayAbbr;
    QString homeAbbr;
    QString awayLogo;
    QString homeLogo;
    QString awayID;
    QString homeID;
    QColor accent;
    double fieldHeight = 220;
    bool isCollege = false;
    std::optional<QString> clock;
    // Shown while the ball is not spotted.
    std::optional<QString> gapLabel;
    std::optional<QString> gapLastPlay;
    std::optional<FieldSpecial> special;
    // Between plays: the ball is drawn at midfield in a 40-yard window.
    bool neutral = false;
    std::optional<FootballFinal> finalCall;
    double sideline = 7;
    // The stored accent theme; the view fills it from the settings.
    QString fieldAccentRaw = QStringLiteral("lime");

    // The teams, logos and ids of a game; the rest keeps its defaults.
    static FootballField forGame(const Game &game, Sport sport, const QColor &accent);

    bool homeHasBall() const;
    QString offenseAbbr() const;
    QString defenseAbbr() const;
    bool hasPossession() const;
    // The situation's yards to the end zone for the side with the ball.
    std::optional<int> yardsToEndzone() const;
    double ballSpot() const;
    double windowSpan() const;
    FieldWindow window() const;
    double screenX(double v, double width) const { return window().screenX(v, width); }
    bool isVisible(double v) const { return window().isVisible(v); }
    QList<int> visibleYards(int step) const { return window().visibleYards(step); }
    double playingHeight() const { return fieldHeight - 2 * sideline; }
    bool isNeon() const;
    QColor themeColor() const;
    QColor fieldColor() const;

    bool isGoalToGo() const;
    std::optional<QString> bannerText() const;
    QColor bannerColor() const;
    // What the corner capsule shows: the gap label when set, else the
    // banner, else nothing.
    std::optional<FieldBanner> shownBanner() const;
    // Field coordinate of the line to gain, when it is drawn.
    std::optional<double> lineToGain() const;
    bool isFourthDown() const;

    // The text under the field: gapLastPlay when set (even empty), else
    // the situation's.
    std::optional<QString> lastPlay() const;
    QString accessibilitySummary() const;

    std::optional<TouchdownInfo> touchdownInfo() const;
    // Changes only when a new touchdown is announced; empty without one.
    QString touchdownFlashKey() const;

    // The kick goes right when the away side kicks.
    static bool kicksRight(const KickoffPlay &kick, const QString &awayAbbr);
};

} // namespace orvanta
