/*
 * Ties each sheet kind to the controller's sheet state: whether it is open, a key for what it
 * shows, how it is dismissed, its minimum size and its content widget. The main window uses
 * sheetIsOpen and sheetKey to choose which dialogs to drop or build. It then fills new ones with
 * makeSheetContent and shows them with showSheet. Pages close through dismissSheet, and the
 * resulting state change lets the next sync remove the dialog.
 */
#include "ContentSheets.h"

#include "AccentSettings.h"
#include "CalendarView.h"
#include "CoachPageView.h"
#include "CrewPageView.h"
#include "FavoritesStore.h"
#include "FocusedScoreView.h"
#include "FootballWeekView.h"
#include "PageSheets.h"
#include "SearchView.h"
#include "SettingsView.h"
#include "WindowBackground.h"

#include <QDialog>
#include <QLayout>

namespace orvanta {

// Flag sheets are open while their flag is set, and target sheets while their optional target
// holds a value.
bool sheetIsOpen(SheetKind kind, const MainWindowController::Sheets &s)
{
    switch (kind) {
    case SheetKind::settings: return s.showSettings;
    case SheetKind::calendar: return s.showCalendar;
    case SheetKind::football: return s.showFootball;
    case SheetKind::focus: return s.focus.has_value();
    case SheetKind::team: return s.teamTarget.has_value();
    case SheetKind::search: return s.showSearch;
    case SheetKind::crew: return s.rootCrew.has_value();
    case SheetKind::coach: return s.rootCoach.has_value();
    case SheetKind::player: return s.rootPlayer.has_value();
    }
    return false;
}

// Flag sheets and unset targets give an empty key, so they never count as changed. A target
// sheet's key is its target's id. For example, opening a second game while one is shown changes
// the focus key, and the window rebuilds that sheet.
QString sheetKey(SheetKind kind, const MainWindowController::Sheets &s)
{
    switch (kind) {
    case SheetKind::focus: return s.focus ? s.focus->id : QString();
    case SheetKind::team: return s.teamTarget ? s.teamTarget->id : QString();
    case SheetKind::crew: return s.rootCrew ? s.rootCrew->id() : QString();
    case SheetKind::coach: return s.rootCoach ? s.rootCoach->id() : QString();
    case SheetKind::player: return s.rootPlayer ? s.rootPlayer->id : QString();
    default: return QString();
    }
}

// Flag sheets are set false. Target sheets go through the controller's matching close action.
void dismissSheet(SheetKind kind, MainWindowController &c)
{
    switch (kind) {
    case SheetKind::settings: c.setShowSettings(false); break;
    case SheetKind::calendar: c.setShowCalendar(false); break;
    case SheetKind::football: c.setShowFootball(false); break;
    case SheetKind::focus: c.closeGame(); break;
    case SheetKind::team: c.closeTeam(); break;
    case SheetKind::search: c.setShowSearch(false); break;
    case SheetKind::crew: c.closeCrew(); break;
    case SheetKind::coach: c.closeCoach(); break;
    case SheetKind::player: c.closePlayer(); break;
    }
}

void showSheet(QDialog *dialog, QWidget *content)
{
    // The test is on the content's type, not the kind, so any FocusedScoreView content takes the
    // openSheet path instead of a direct show.
    if (auto *game = qobject_cast<FocusedScoreView *>(content))
        game->openSheet();
    else
        dialog->show();
}

// Only calendar, football and search have a minimum. The invalid QSize returned for the rest makes
// the window give their dialog a 520 by 420 size rather than fitting it to the screen.
QSize sheetMinimumSize(SheetKind kind)
{
    switch (kind) {
    case SheetKind::calendar: return QSize(1120, 920);
    case SheetKind::football: return QSize(640, 720);
    case SheetKind::search: return QSize(560, 520);
    default: return QSize();
    }
}

QWidget *makeSheetContent(SheetKind kind, MainWindowController &controller, QWidget *parent)
{
    // Settings, calendar, football and search are built from their flag alone. Each connects its
    // own dismissal signal to dismissSheet, so closing it clears the flag.
    if (kind == SheetKind::settings) {
        auto *settings = new SettingsView(parent);
        QObject::connect(settings, &SettingsView::dismissRequested, &controller,
                         [&controller] { dismissSheet(SheetKind::settings, controller); });
        // The sheet keeps its own size, and its glass background needs a
        // translucent window to show through.
        if (parent) {
            WindowBackground::prepareWindow(parent);
            // SetFixedSize makes the layout pin the dialog to the settings page's size hint.
            if (parent->layout())
                parent->layout()->setSizeConstraint(QLayout::SetFixedSize);
        }
        return settings;
    }
    if (kind == SheetKind::calendar || kind == SheetKind::football) {
        // Both calendar windows may be glass, which needs a translucent window.
        if (parent)
            WindowBackground::prepareWindow(parent);
        if (kind == SheetKind::calendar) {
            auto *view = new CalendarView(favoriteTeamsBySport(), parent);
            QObject::connect(view, &CalendarView::dismissRequested, &controller,
                             [&controller] { dismissSheet(SheetKind::calendar, controller); });
            return view;
        }
        auto *view = new FootballWeekView(parent);
        QObject::connect(view, &FootballWeekView::dismissRequested, &controller,
                         [&controller] { dismissSheet(SheetKind::football, controller); });
        return view;
    }
    if (kind == SheetKind::search) {
        auto *view = new SearchView(parent);
        QObject::connect(view, &SearchView::closeRequested, &controller,
                         [&controller] { dismissSheet(SheetKind::search, controller); });
        // Search results for teams, players, crews and coaches go straight to the controller's
        // FromSearch actions.
        QObject::connect(view, &SearchView::teamOpened, &controller, &MainWindowController::openTeamFromSearch);
        QObject::connect(view, &SearchView::playerOpened, &controller, &MainWindowController::openPlayerFromSearch);
        QObject::connect(view, &SearchView::crewOpened, &controller, &MainWindowController::openCrewFromSearch);
        QObject::connect(view, &SearchView::coachOpened, &controller, &MainWindowController::openCoachFromSearch);
        return view;
    }
    const MainWindowController::Sheets &sheets = controller.sheets();
    const QColor accent = AccentSettings::instance().accent().color();
    const auto close = [kind, &controller] { dismissSheet(kind, controller); };
    // Each kind is paired with a check on its target. If the target is gone, control falls through
    // to null, and the caller deletes the empty dialog and skips the sheet.
    if (kind == SheetKind::focus && sheets.focus) {
        auto *view = new FocusedScoreView(*sheets.focus, accent, parent);
        QObject::connect(view, &FocusedScoreView::closeRequested, &controller, close);
        return view;
    }
    if (kind == SheetKind::team && sheets.teamTarget) {
        PageCallbacks callbacks;
        callbacks.close = close;
        callbacks.openPlayer = [&controller](const PlayerTarget &t) { controller.openPlayerFromTeam(t); };
        callbacks.openCoach = [&controller](const CoachTarget &t) { controller.openCoachFromTeam(t); };
        callbacks.openGame = [&controller](const FocusTarget &t) { controller.openGameFromTeam(t); };
        return makeTeamPageSheet(*sheets.teamTarget, accent, callbacks, parent);
    }
    if (kind == SheetKind::player && sheets.rootPlayer) {
        PageCallbacks callbacks;
        callbacks.close = close;
        // A player page can only open a team, and its other callbacks stay empty.
        callbacks.openTeam = [&controller](const TeamTarget &t) { controller.openTeamFromPlayer(t); };
        return makePlayerPageSheet(*sheets.rootPlayer, accent, callbacks, parent);
    }
    if (kind == SheetKind::coach && sheets.rootCoach)
        return makeCoachPageSheet(*sheets.rootCoach, accent, {close, {}, {}, {}, {}}, parent);
    if (kind == SheetKind::crew && sheets.rootCrew)
        return makeCrewPageSheet(*sheets.rootCrew, accent, {close, {}, {}, {}, {}}, parent);
    return nullptr;
}

} // namespace orvanta
