/*
 * Gives every board one shared, process-wide favourites-change notifier.
 */
#include "FavoritesChanges.h"

namespace orvanta {

FavoritesChanges &FavoritesChanges::instance()
{
    static FavoritesChanges changes;
    return changes;
}

} // namespace orvanta
