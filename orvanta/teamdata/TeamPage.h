#pragma once

#include "JsonDecoder.h"
#include "TeamGame.h"
#include "TeamRoster.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvanta {

struct TeamIdentity
{
    QString id;
    QString abbr;
    QString name;
    std::optional<QString> short_;   // key "short"
    std::optional<QString> location;
    std::optional<QString> nickname;
    std::optional<QString> color;
    std::optional<QString> altColor;
    std::optional<QString> logo;
    std::optional<QString> logoRemote;
    std::optional<TeamVenue> venue;

    static TeamIdentity fromJson(const JsonDecoder &d);
};

struct TeamRecord
{
    std::optional<qint64> w;
    std::optional<qint64> l;
    std::optional<qint64> t;
    std::optional<QString> summary;
    std::optional<QString> pct;

    // No summary text and no wins, losses or ties.
    bool isEmpty() const;
    // The summary when there is one, else "8-8" or, with ties, "8-8-1".
    QString text() const;

    static TeamRecord fromJson(const JsonDecoder &d);
};

struct TeamStandingRow
{
    std::optional<QString> group;
    std::optional<qint64> rank;
    std::optional<qint64> of;
    std::optional<qint64> w;
    std::optional<qint64> l;
    std::optional<QString> pct;
    std::optional<QString> gb;
    std::optional<QString> streak;
    std::optional<qint64> seed;

    // "NL West 2nd", or "2nd" without a group; nothing without a rank of 1 or more.
    std::optional<QString> placeText() const;

    static TeamStandingRow fromJson(const JsonDecoder &d);
};

struct PenaltyTypeCount
{
    QString type;
    qint64 n = 0;

    static PenaltyTypeCount fromJson(const JsonDecoder &d);
};

struct TeamPenaltyPrev
{
    qint64 season = 0;
    qint64 rank = 0;
    std::optional<double> perGame;

    static TeamPenaltyPrev fromJson(const JsonDecoder &d);
};

struct TeamPenalties
{
    qint64 season = 0;
    qint64 rank = 0;                 // 1 = most penalised
    qint64 of = 0;
    std::optional<qint64> games;
    std::optional<qint64> flags;
    std::optional<double> perGame;
    std::optional<double> yardsPerGame;
    std::optional<qint64> home;
    std::optional<qint64> away;
    std::optional<double> leaguePerGame;
    std::optional<QList<PenaltyTypeCount>> top;
    std::optional<TeamPenaltyPrev> prev;

    // "3RD MOST PENALISED IN COLLEGE" for "cfb" in any case; every other
    // league reads "... IN THE NFL".
    QString rankCaption(const QString &league) const;

    static TeamPenalties fromJson(const JsonDecoder &d);
};

struct TeamPriorSeason
{
    qint64 season = 0;
    std::optional<TeamRecord> record;
    std::optional<QList<TeamGame>> games;

    static TeamPriorSeason fromJson(const JsonDecoder &d);
};

struct TeamOwner
{
    QString name;
    std::optional<qint64> since;
    std::optional<QString> note;
    std::optional<QString> source;
    std::optional<QString> updated;

    static TeamOwner fromJson(const JsonDecoder &d);
};

// The backend's team page document.
struct TeamPage
{
    QString league;
    QString id;
    std::optional<QString> season;
    TeamIdentity team;
    std::optional<TeamRecord> record;
    std::optional<TeamStandingRow> standing;
    std::optional<qint64> rank;
    std::optional<QList<TeamGame>> recent;
    std::optional<QList<TeamGame>> upcoming;
    std::optional<QList<TeamGame>> live;
    std::optional<TeamRoster> roster;
    std::optional<TeamLastLineup> lastLineup;
    std::optional<TeamPenalties> penalties;
    std::optional<TeamPriorSeason> priorSeason;
    std::optional<TeamOwner> owner;
    std::optional<QString> scoresUpdated;

    static TeamPage fromJson(const JsonDecoder &d);
};

// "1ST", "2ND", "11TH", "21ST"; zero and negative numbers take "TH".
QString upperOrdinal(qint64 n);

} // namespace orvanta
