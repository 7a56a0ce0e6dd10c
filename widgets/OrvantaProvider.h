#pragma once

#include "OrvantaEntry.h"
#include "TimelineProvider.h"
#include "WidgetIntents.h"

#include <QByteArray>

#include <QCoroTask>

#include <optional>

namespace orvanta::widgets {

// The scores widget's provider: loads the configured league (or all, or the
// golf board) afresh for every request and pages it into 30-second entries.
class OrvantaProvider : public widgetkit::AppIntentTimelineProvider<SelectSportIntent, OrvantaEntry>
{
public:
    OrvantaEntry placeholder(const widgetkit::TimelineProviderContext &context) const override;
    QCoro::Task<OrvantaEntry> snapshot(SelectSportIntent configuration,
                                       widgetkit::TimelineProviderContext context) const override;
    QCoro::Task<widgetkit::Timeline<OrvantaEntry>> timeline(SelectSportIntent configuration,
                                                            widgetkit::TimelineProviderContext context) const override;

    // Never fails: a failed load is an entry with `error` set.
    static QCoro::Task<OrvantaEntry> loadEntry(SportParam param);
    static QCoro::Task<OrvantaEntry> loadAllLeagues();
    static QCoro::Task<OrvantaEntry> loadLeague(Sport sport, SportParam param);
    static QCoro::Task<OrvantaEntry> loadGolf(SportParam param);

    // The timeline of a loaded entry for a family: the rotation's page from
    // its `since` (a second before `now` when it has none), then the next
    // page every 30 seconds. A failed load is one entry, reloaded soon.
    static widgetkit::Timeline<OrvantaEntry> makeTimeline(const OrvantaEntry &loaded, widgetkit::WidgetFamily family,
                                                         const PageRotation &rotation, const QDateTime &now);
    static int pageSize(widgetkit::WidgetFamily family);
    static int pageCount(const OrvantaEntry &loaded, widgetkit::WidgetFamily family);
};

// The body of a board or scoreboard request; nothing on a transport
// failure or an error status.
QCoro::Task<std::optional<QByteArray>> fetchLeagueBoard(Sport sport);
QCoro::Task<std::optional<QByteArray>> fetchGolfScoreboard(Sport sport);

} // namespace orvanta::widgets
