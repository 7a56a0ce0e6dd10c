#pragma once

#include "BoardReader.h"

#include <QJsonObject>
#include <QMap>

#include <optional>

// The board read the plain way, over a parsed QJsonDocument tree: the
// reference the one-pass reader is compared with.
namespace orvanta::tree {

// The records of a board's top-level object; empty unless its "g" is a
// list of objects.
BoardReadResult parseBoard(const QJsonObject &board, Sport sport);
// The same from text: empty when QJsonDocument refuses it.
BoardReadResult parseBoard(const QByteArray &bytes, Sport sport);
// The whole board split by each item's "l" and read per league.
std::optional<QMap<Sport, BoardReadResult>> parseBoardByLeague(const QByteArray &bytes);

} // namespace orvanta::tree
