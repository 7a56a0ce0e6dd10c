#pragma once

#include "Game.h"
#include "Sport.h"
#include "UpcomingGame.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace orvanta {

// One league's board: the games in progress, the scheduled games and the
// finals, each in the document's order; week and preseason for football.
struct BoardReadResult
{
    QList<Game> games;
    QList<UpcomingGame> upcoming;
    QList<Game> finals;
    std::optional<int> week;
    bool isPreseason = false;
};

// Never fails: an unreadable document, or one whose "g" holds anything but
// objects, gives the empty result.
BoardReadResult parseBoard(const QByteArray &bytes, Sport sport);
// The same over a document already parsed: the board's top-level object.
BoardReadResult parseBoard(const QJsonObject &board, Sport sport);

// A non-empty text as is, or a number (booleans count) written in decimal.
std::optional<QString> boardString(const QJsonValue &value);
// A number cut toward zero (booleans count), or strict decimal text.
std::optional<int> boardInt(const QJsonValue &value);
// A non-empty address; one beginning with "/" is completed with the
// backend base URL. Anything else is the empty text.
QString boardLogoURL(const QJsonValue &value);
// boardString of an object's "n".
std::optional<QString> boardNestedName(const QJsonValue &value);

} // namespace orvanta
