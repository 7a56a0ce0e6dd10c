/*
 * Creates the team, player, coach and crew page views and wires each view's signals to the
 * matching members of PageCallbacks. Each callback is copied into its lambda when connected and
 * tested for emptiness when the signal fires, so an unset one does nothing. The view is the
 * context object of every connection, so the connections end when the view is destroyed. Team
 * pages forward close, player, coach and game requests; player pages forward close and team; coach
 * and crew pages forward only close. Only the coach and crew views receive the accent colour.
 */
#include "PageSheets.h"

#include "CoachPageView.h"
#include "CrewPageView.h"
#include "PlayerPageView.h"
#include "TeamPageView.h"

namespace orvanta {

QWidget *makeTeamPageSheet(const TeamTarget &target, const QColor &, PageCallbacks callbacks, QWidget *parent)
{
    auto *view = new TeamPageView(target, parent);
    // The function is captured by value, so changing the caller's PageCallbacks afterwards does
    // not affect this view.
    QObject::connect(view, &TeamPageView::closeRequested, view, [f = callbacks.close] {
        if (f)
            f();
    });
    QObject::connect(view, &TeamPageView::playerOpened, view, [f = callbacks.openPlayer](const PlayerTarget &t) {
        if (f)
            f(t);
    });
    QObject::connect(view, &TeamPageView::coachOpened, view, [f = callbacks.openCoach](const CoachTarget &t) {
        if (f)
            f(t);
    });
    QObject::connect(view, &TeamPageView::gameOpened, view, [f = callbacks.openGame](const FocusTarget &t) {
        if (f)
            f(t);
    });
    return view;
}

QWidget *makePlayerPageSheet(const PlayerTarget &target, const QColor &, PageCallbacks callbacks, QWidget *parent)
{
    auto *view = new PlayerPageView(target, parent);
    QObject::connect(view, &PlayerPageView::closeRequested, view, [f = callbacks.close] {
        if (f)
            f();
    });
    QObject::connect(view, &PlayerPageView::teamOpened, view, [f = callbacks.openTeam](const TeamTarget &t) {
        if (f)
            f(t);
    });
    return view;
}

QWidget *makeCoachPageSheet(const CoachTarget &target, const QColor &accent, PageCallbacks callbacks,
                            QWidget *parent)
{
    // Coach and crew views take the accent; team and player factories accept it but do not use it.
    auto *view = new CoachPageView(target, accent, parent);
    QObject::connect(view, &CoachPageView::closeRequested, view, [f = callbacks.close] {
        if (f)
            f();
    });
    return view;
}

QWidget *makeCrewPageSheet(const CrewTarget &target, const QColor &accent, PageCallbacks callbacks, QWidget *parent)
{
    auto *view = new CrewPageView(target, accent, parent);
    QObject::connect(view, &CrewPageView::closeRequested, view, [f = callbacks.close] {
        if (f)
            f();
    });
    return view;
}

} // namespace orvanta
