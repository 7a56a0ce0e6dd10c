#pragma once

#include "JsonDecoder.h"
#include "PlayerPage.h"

#include <QList>
#include <QStringList>
#include <QString>

#include <optional>

namespace orvanta {

// One won-lost record.
struct CoachRecordLine
{
    std::optional<QString> summary;
    std::optional<qint64> wins;
    std::optional<qint64> losses;
    std::optional<qint64> ties;

    // ".438" for 7-9: wins over all games, ties counted as games. Absent
    // without wins or games; a perfect record reads "1.000".
    std::optional<QString> winPercentageText() const;

    static CoachRecordLine fromJson(const JsonDecoder &d);
};

struct CoachCareer
{
    std::optional<CoachRecordLine> total;
    std::optional<CoachRecordLine> regular;
    std::optional<CoachRecordLine> post;

    static CoachCareer fromJson(const JsonDecoder &d);
};

struct CoachTenure
{
    std::optional<PlayerTeamRef> team;
    std::optional<qint64> seasons;
    std::optional<qint64> from;

    static CoachTenure fromJson(const JsonDecoder &d);
};

struct CoachSeasonRow
{
    std::optional<qint64> year;
    std::optional<PlayerTeamRef> team;
    std::optional<QString> record;
    std::optional<QString> conf;
    std::optional<QString> group;
    std::optional<QString> league;
    std::optional<QString> post;
    std::optional<qint64> div;
    std::optional<QString> result;

    // "year-teamID"; rows of the same year and team share it.
    QString id() const;

    static CoachSeasonRow fromJson(const JsonDecoder &d);
};

struct CoachPriorStint
{
    std::optional<QString> team;
    std::optional<qint64> from;
    std::optional<qint64> to;
    std::optional<CoachRecordLine> regular;
    std::optional<CoachRecordLine> post;
    std::optional<QString> titles;
    std::optional<QString> source;

    QString id() const;
    // "2009–2016", or the first year alone; absent without `from`.
    std::optional<QString> yearsText() const;

    static CoachPriorStint fromJson(const JsonDecoder &d);
};

struct CoachPriorSeason
{
    std::optional<qint64> year;
    std::optional<QString> team;
    std::optional<QString> abbr;
    std::optional<QString> summary;
    std::optional<CoachRecordLine> post;
    std::optional<qint64> div;
    std::optional<QString> result;

    QString id() const { return QString::number(year.value_or(0)); }

    static CoachPriorSeason fromJson(const JsonDecoder &d);
};

// The coach's career in another league.
struct CoachPrior
{
    QString league;
    std::optional<QList<CoachPriorStint>> stints;
    std::optional<CoachRecordLine> regular;
    std::optional<CoachRecordLine> post;
    std::optional<CoachRecordLine> total;
    std::optional<qint64> seasons;
    std::optional<qint64> years;
    std::optional<QList<CoachPriorSeason>> log;

    QString id() const { return league; }
    // The stints' distinct, non-empty sources in code-unit order.
    QStringList handEnteredSources() const;

    static CoachPrior fromJson(const JsonDecoder &d);
};

// The coach document.
struct CoachPage
{
    QString league;
    QString id;
    std::optional<QString> slug;
    QString name;
    std::optional<PlayerTeamRef> team;
    std::optional<QString> headshot;
    std::optional<QString> birthPlace;
    std::optional<QString> college;
    std::optional<qint64> experience;
    std::optional<CoachCareer> career;
    std::optional<CoachTenure> tenure;
    std::optional<QList<CoachSeasonRow>> seasons;
    std::optional<QList<CoachPrior>> prior;
    std::optional<QString> note;
    std::optional<QString> seasonsNote;

    static CoachPage fromJson(const JsonDecoder &d);
};

// "1ST", "2ND", "3RD", "11TH", "22ND", "113TH".
QString ordinalText(qint64 number);
// "3RD SEASON  ·  SINCE 2023"; empty when neither part applies.
QString tenureCaption(const std::optional<CoachTenure> &tenure);
// "1 year", "0 years", "25 years".
QString experienceText(qint64 years);

// A record table row: its label and line.
struct CoachRecordRow
{
    QString label;
    CoachRecordLine line;
};
// "CAREER", "REGULAR SEASON", "POST SEASON" from the page's career; absent
// lines dropped.
QList<CoachRecordRow> careerRows(const std::optional<CoachCareer> &career);
// "TOTAL", "REGULAR SEASON", "POST SEASON" of a league block.
QList<CoachRecordRow> priorRows(const CoachPrior &prior);

struct CoachInfoItem
{
    QString label;
    QString value;
};
// EXPERIENCE, COLLEGE, HOMETOWN, each when present (an empty text counts).
QList<CoachInfoItem> coachInfoItems(const CoachPage &page);

// Whether an outcome names a Super Bowl win, in any capitals.
bool isSuperBowlWin(const QString &result);

} // namespace orvanta
