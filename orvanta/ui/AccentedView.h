#pragma once

#include <QColor>

class QWidget;

namespace orvanta {

// A view drawn in the accent colour its parent hands it. When the stored
// accent changes, the window hands the new colour to every such view on
// screen, so cards and rows kept across polls repaint in it, and what a
// board makes later is made in it.
class AccentedView
{
public:
    virtual ~AccentedView() = default;
    virtual void setAccent(const QColor &accent) = 0;
};

// Hands `accent` to `root` and to every widget under it that is an
// AccentedView, parents before their children.
void applyAccent(QWidget *root, const QColor &accent);

} // namespace orvanta
