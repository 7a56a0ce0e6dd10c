#pragma once

class QWidget;

namespace orvanta {

// Shows a top-level window and brings it forward: out of the minimised
// state (back to maximised or full screen when it was), raised and
// activated. show() alone leaves a minimised window where it is. A sheet
// open over the window blocks it: the sheets come forward over it, and the
// top one is activated, so that the keyboard and Escape reach it.
void bringForward(QWidget *window);

} // namespace orvanta
