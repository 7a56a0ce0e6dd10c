/*
 * Declares the backend's player page document and the parts it nests as plain structs, each filled
 * by its static fromJson from a JsonDecoder. Fields held as std::optional may be missing from the
 * document, while the others are read as required. Address fields keep what the backend sent, and
 * the ...URL() helpers turn them into absolute addresses. Field order matters, since fromJson
 * fills each struct by position.
 */
#pragma once

#include "JsonDecoder.h"
#include "TeamGame.h"
#include "TeamRoster.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvanta {

// A team as other documents refer to it (player page, coach page).
struct PlayerTeamRef
{
    // Read capped at kMaxIdLength; abbr is capped at kMaxNameLength.
    QString id;
    QString abbr;
    std::optional<QString> name;
    std::optional<QString> logo;
    std::optional<QString> logoRemote;

    // `logo` whenever it is sent (even empty), else `logoRemote`, made
    // absolute; "" means no logo.
    QString logoURL() const;

    static PlayerTeamRef fromJson(const JsonDecoder &d);
};

struct PlayerDetail
{
    QString id;
    QString name;
    // Capped at kMaxNameLength, like name and position; jersey and positionName carry no cap.
    std::optional<QString> shortName;
    std::optional<QString> jersey;
    std::optional<QString> position;
    std::optional<QString> positionName;
    std::optional<qint64> depthRank;
    // Capped at kMaxAddressLength; headshotURL() makes it absolute.
    std::optional<QString> headshot;
    std::optional<PlayerTeamRef> team;
    std::optional<PlayerInjury> injury;
    std::optional<QString> news;
    std::optional<bool> available;
    std::optional<QString> rosterStatus;
    std::optional<QString> bats;
    std::optional<QString> throws;

    QString headshotURL() const;

    static PlayerDetail fromJson(const JsonDecoder &d);
};

struct PlayerSummaryStat
{
    QString label;
    // Kept as sent, as text rather than as a number.
    QString value;
    std::optional<QString> rank;

    static PlayerSummaryStat fromJson(const JsonDecoder &d);
};

struct PlayerStatSummary
{
    std::optional<QString> title;
    std::optional<QList<PlayerSummaryStat>> stats;

    static PlayerStatSummary fromJson(const JsonDecoder &d);
};

struct PlayerBio
{
    std::optional<QString> height;
    std::optional<QString> weight;
    std::optional<qint64> age;
    std::optional<QString> college;
    std::optional<QString> draft;
    std::optional<QString> birthPlace;
    std::optional<QString> experience;
    std::optional<qint64> debutYear;
    std::optional<QString> collegeLogo;
    std::optional<PlayerStatSummary> summary;

    QString collegeLogoURL() const;

    static PlayerBio fromJson(const JsonDecoder &d);
};

// A titled run of game-log columns: header n names the value at `from` + n.
struct PlayerLogGroup
{
    std::optional<QString> title;
    std::optional<QList<QString>> headers;
    // The column where the run starts; header 0 names the value here.
    qint64 from = 0;
    // The other end of the run, read as required like from.
    qint64 to = 0;

    static PlayerLogGroup fromJson(const JsonDecoder &d);
};

struct PlayerLogGame
{
    QString id;
    std::optional<QString> date;     // ISO 8601
    std::optional<qint64> week;
    std::optional<qint64> season;
    std::optional<QString> atVs;
    std::optional<QString> opp;
    std::optional<QString> oppLogo;
    std::optional<QString> result;
    std::optional<QString> score;
    std::optional<QList<QString>> cols;

    QString oppLogoURL() const;
    // "W 24-17": the result upper-cased and the score, either left out when empty.
    QString resultText() const;

    static PlayerLogGame fromJson(const JsonDecoder &d);
};

struct PlayerLogSeason
{
    // Required, unlike label and games.
    qint64 season = 0;
    std::optional<QString> label;
    std::optional<qint64> games;

    static PlayerLogSeason fromJson(const JsonDecoder &d);
};

struct PlayerGameLog
{
    std::optional<QList<QString>> headers;
    std::optional<QList<PlayerLogGroup>> groups;
    std::optional<QList<PlayerLogGame>> games;
    std::optional<QList<PlayerLogSeason>> seasons;

    static PlayerGameLog fromJson(const JsonDecoder &d);
};

struct PlayerStatGroup
{
    // When set, even to an empty string, id() uses it instead of the title.
    std::optional<QString> key;
    QString title;
    std::optional<qint64> season;
    // Required, as are title and cols.
    QList<QString> headers;
    QList<QString> cols;

    // "passing#2024": the key (even empty) or else the title, "#", the
    // season or 0.
    QString id() const;

    static PlayerStatGroup fromJson(const JsonDecoder &d);
};

struct PlayerLiveScore
{
    std::optional<QString> away;
    std::optional<QString> home;

    static PlayerLiveScore fromJson(const JsonDecoder &d);
};

struct PlayerLive
{
    std::optional<QString> gameId;
    std::optional<QString> state;    // "post" once over
    std::optional<QString> detail;
    std::optional<QString> homeAway;
    std::optional<PlayerLiveScore> score;
    std::optional<PlayerTeamRef> opponent;
    std::optional<QList<PlayerStatGroup>> groups;

    static PlayerLive fromJson(const JsonDecoder &d);
};

struct PlayerContract
{
    // Required, as is remaining; the other contract figures may be absent.
    qint64 salary = 0;
    std::optional<qint64> bonus;
    qint64 remaining = 0;
    std::optional<qint64> yearsRemaining;
    std::optional<qint64> signedThrough;
    std::optional<qint64> years;
    std::optional<QString> source;   // "manual" for figures entered by hand
    std::optional<QString> season;

    static PlayerContract fromJson(const JsonDecoder &d);
};

// The name-and-likeness valuation, under the document key "nil".
struct PlayerNIL
{
    // The only required key of the valuation.
    qint64 valuation = 0;
    std::optional<QString> kind;
    std::optional<QString> source;
    std::optional<qint64> rank;
    std::optional<QString> updated;

    static PlayerNIL fromJson(const JsonDecoder &d);
};

// The backend's player page document.
struct PlayerPage
{
    // Required, like id and player; every other section may be missing.
    QString league;
    QString id;
    // Decoded as a required nested object.
    PlayerDetail player;
    std::optional<PlayerBio> bio;
    std::optional<PlayerGameLog> gameLog;
    std::optional<PlayerLive> live;
    std::optional<QList<PlayerStatGroup>> stats;
    std::optional<QString> depthUpdated;
    // Season games in the shared team game form; PlayerPageModel::seasonGames() returns them, or
    // an empty list when they are unset.
    std::optional<QList<TeamGame>> season;
    std::optional<PlayerContract> contract;
    std::optional<PlayerNIL> nil_;   // key "nil"

    static PlayerPage fromJson(const JsonDecoder &d);
};

} // namespace orvanta
