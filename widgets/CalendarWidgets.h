#pragma once

#include "CalendarGame.h"
#include "TimelineProvider.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QString>

#include <QCoroTask>

#include <optional>
#include <utility>

namespace orvanta::widgets {

// One row of a calendar widget: a game with its logos' bytes and which of
// its teams are favourites.
struct WidgetCalGame
{
    QString id;
    CalendarGame game;
    std::optional<QByteArray> awayLogoData;
    std::optional<QByteArray> homeLogoData;
    bool favAway = false;
    bool favHome = false;

    friend bool operator==(const WidgetCalGame &, const WidgetCalGame &) = default;
};

// The entry of the football-week and my-teams widgets.
struct CalEntry
{
    QDateTime date;
    QString title;
    QString subtitle;
    QList<WidgetCalGame> rows;
    // Nothing could be shown because a calendar could not be fetched.
    bool error = false;
    QString emptyText;
    // A calendar could not be fetched; the rows are what the others gave.
    bool incomplete = false;

    friend bool operator==(const CalEntry &, const CalEntry &) = default;
};

// 10 rows in the large family, 21 in the extra large.
int calRowLimit(widgetkit::WidgetFamily family);

// One row per game, in order, each with both logos and its favourite marks
// (a team is marked when it is a favourite of the game's own league).
QCoro::Task<QList<WidgetCalGame>> makeCalRows(QList<CalendarGame> games, QMap<Sport, QStringList> favorites);

// The football week of an instant: local midnight of the last Tuesday on or
// before its day, and midnight of the Monday six days later.
std::pair<QDateTime, QDateTime> footballWeekBounds(const QDateTime &instant);
// "Dec 9 – Dec 15".
QString weekRangeText(const QDateTime &start, const QDateTime &end);

QCoro::Task<CalEntry> loadFootballWeek(int limit);
QCoro::Task<CalEntry> loadMyTeams(int limit);

// Both calendar widgets answer with one entry, reloaded after a fixed
// number of minutes, or soon when a calendar could not be fetched.
class CalendarProvider : public widgetkit::TimelineProvider<CalEntry>
{
public:
    using Loader = QCoro::Task<CalEntry> (*)(int limit);

    CalendarProvider(CalEntry (*placeholder)(), Loader loader, int reloadMinutes);

    CalEntry placeholder(const widgetkit::TimelineProviderContext &context) const override;
    void getSnapshot(const widgetkit::TimelineProviderContext &context,
                     std::function<void(CalEntry)> completion) const override;
    void getTimeline(const widgetkit::TimelineProviderContext &context,
                     std::function<void(widgetkit::Timeline<CalEntry>)> completion) const override;

private:
    CalEntry (*m_placeholder)();
    Loader m_loader;
    int m_reloadMinutes;
};

CalEntry footballWeekPlaceholder();
CalEntry myTeamsPlaceholder();
// The football week every 15 minutes, the favourites' games every 30.
std::shared_ptr<const CalendarProvider> makeFootballWeekProvider();
std::shared_ptr<const CalendarProvider> makeMyTeamsProvider();

} // namespace orvanta::widgets
