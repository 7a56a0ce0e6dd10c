#pragma once

class QScrollArea;
class QWidget;

namespace orvanta {

// A frameless scroll area that lets the window's background show through;
// its widget goes in with `setClearWidget`.
QScrollArea *makeClearScrollArea(QWidget *parent);
// Puts `content` in `scroll` (deleting the widget it held) and keeps it
// see-through: setWidget() turns its background filling on.
void setClearWidget(QScrollArea *scroll, QWidget *content);
// A page with the accent spinner centred between two stretches.
QWidget *makeSpinnerPage(double scale, QWidget *parent);

} // namespace orvanta
