#pragma once

#include "MainWindowController.h"

#include <QSize>

class QDialog;
class QWidget;

namespace orvanta {

// The nine sheets of the main window, in the order they are attached.
enum class SheetKind { settings, calendar, football, focus, team, search, crew, coach, player };

// What a sheet shows: the page for the state the controller holds. The
// page closes its sheet through the controller's close actions. Null when
// the state holds no target for the sheet: such a sheet opens nothing.
QWidget *makeSheetContent(SheetKind kind, MainWindowController &controller, QWidget *parent);
// Shows the sheet `dialog` that holds `content`: a game sheet once its first
// pass is laid out, so that it opens at its size, the others at once.
void showSheet(QDialog *dialog, QWidget *content);
// The smallest size a sheet may take; an empty size leaves it to the content.
QSize sheetMinimumSize(SheetKind kind);
// Whether the controller holds the sheet open, and a key that changes when
// it should show something else (another team, another game).
bool sheetIsOpen(SheetKind kind, const MainWindowController::Sheets &sheets);
QString sheetKey(SheetKind kind, const MainWindowController::Sheets &sheets);
// The system's dismissal: clears the sheet's flag or record.
void dismissSheet(SheetKind kind, MainWindowController &controller);

} // namespace orvanta
