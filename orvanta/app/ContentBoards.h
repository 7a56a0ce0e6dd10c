#pragma once

#include "AppTab.h"
#include "BoardMode.h"

class QWidget;

namespace orvanta {

class MainWindowController;

// The board that fills the main window's content area for a tab and the
// mode it shows. A board is created when it becomes visible and dropped
// when another replaces it.
QWidget *makeContentBoard(MainWindowController &controller, const AppTab &tab, BoardMode shownMode,
                          QWidget *parent);

} // namespace orvanta
