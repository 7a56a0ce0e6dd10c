#pragma once

#include <QObject>

namespace orvanta {

// Tells the boards that the user changed the favourite teams, so a shown
// board re-orders and re-stars its cards at once rather than at its next
// poll. The store itself is read afresh by each board.
class FavoritesChanges : public QObject
{
    Q_OBJECT

public:
    static FavoritesChanges &instance();
    void announce() { emit changed(); }

signals:
    void changed();
};

} // namespace orvanta
