#pragma once

#include "BoardParts.h"

#include <functional>

class QPainter;

namespace orvanta {

// What the board cards share: a click runs the tap action (as on any
// Tappable), and the card draws its rounded face and then every one of its
// slots itself.
class TappableCard : public Tappable
{
    Q_OBJECT

protected:
    explicit TappableCard(std::function<void()> onTap, QWidget *parent = nullptr);

    // The face in white at the given opacities, then the slots.
    void paintFace(QPainter &painter, qreal cornerRadius, qreal fillOpacity, qreal strokeOpacity);
};

} // namespace orvanta
