#pragma once

#include "Game.h"
#include "Sport.h"
#include "UpcomingGame.h"

#include <QByteArray>
#include <QList>
#include <QMap>

#include <optional>

namespace orvanta {

// One league's board: the games in progress, the scheduled games and the
// finals, each in the document's order; week and preseason for football.
struct BoardReadResult
{
    QList<Game> games;
    QList<UpcomingGame> upcoming;
    QList<Game> finals;
    // Read with the whole board: where this league's first final lies among
    // all its items, so that the finals of every league keep the board's
    // order of leagues.
    std::optional<qsizetype> firstFinalAt;
    std::optional<qint64> week;
    bool isPreseason = false;
};

// Never fails: an unreadable document, or one whose "g" holds anything but
// objects, gives the empty result.
BoardReadResult parseBoard(const QByteArray &bytes, Sport sport);

// The backend's whole board read at once into one board per league, by
// each item's "l" ("wc" is soccer), in catalogue order; items of no known
// league are left out. Absent when the document is no board: unreadable,
// or without a "g" list of objects.
std::optional<QMap<Sport, BoardReadResult>> parseBoardByLeague(const QByteArray &bytes);

} // namespace orvanta
