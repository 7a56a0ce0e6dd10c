#pragma once

class QScrollArea;
class QWidget;

namespace orvanta {

// A frameless scroll area that lets the window's background show through;
// the widget put in it must be made transparent after `setWidget`.
QScrollArea *makeClearScrollArea(QWidget *parent);
// A page with the accent spinner centred between two stretches.
QWidget *makeSpinnerPage(double scale, QWidget *parent);

} // namespace orvanta
