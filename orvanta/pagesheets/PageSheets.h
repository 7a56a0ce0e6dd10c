#pragma once

#include "CoachTarget.h"
#include "CrewTarget.h"
#include "FocusTarget.h"
#include "PlayerTarget.h"
#include "TeamTarget.h"

#include <QColor>

#include <functional>

class QWidget;

namespace orvanta {

// What a team, player, coach or crew page may ask of whoever presented it.
// Unset callbacks are ignored.
struct PageCallbacks
{
    std::function<void()> close;
    std::function<void(const PlayerTarget &)> openPlayer;
    std::function<void(const CoachTarget &)> openCoach;
    std::function<void(const FocusTarget &)> openGame;
    std::function<void(const TeamTarget &)> openTeam;
};

// The content of a page sheet, wherever it is presented (the main window
// or a game's detail sheet).
QWidget *makeTeamPageSheet(const TeamTarget &target, const QColor &accent, PageCallbacks callbacks, QWidget *parent);
QWidget *makePlayerPageSheet(const PlayerTarget &target, const QColor &accent, PageCallbacks callbacks,
                             QWidget *parent);
QWidget *makeCoachPageSheet(const CoachTarget &target, const QColor &accent, PageCallbacks callbacks,
                            QWidget *parent);
QWidget *makeCrewPageSheet(const CrewTarget &target, const QColor &accent, PageCallbacks callbacks, QWidget *parent);

} // namespace orvanta
