#pragma once

#include "Game.h"
#include "JsonDecoder.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvanta {

// The compact board document read as declared records: only the keys the
// finals feed needs, each of a fixed type, so one value of the wrong type
// fails the whole document.

struct BoardV1Line
{
    std::optional<QList<QString>> a;
    std::optional<QList<QString>> h;
    std::optional<QList<std::optional<qint64>>> hits;
    std::optional<QList<std::optional<qint64>>> err;

    static BoardV1Line fromJson(const JsonDecoder &decoder);
};

struct BoardV1Football
{
    std::optional<QString> dd;
    std::optional<QString> p;
    std::optional<qint64> yl;
    std::optional<QString> pt;
    std::optional<qint64> rz;
    std::optional<QString> sn;
    std::optional<QList<std::optional<qint64>>> to;
    std::optional<QString> lp;
    std::optional<QString> lt;

    static BoardV1Football fromJson(const JsonDecoder &decoder);
};

struct BoardV1Game
{
    QString i;
    QString l;
    QString a;
    QString h;
    std::optional<QString> d;
    QString s;
    std::optional<QString> aa;
    std::optional<QString> ha;
    std::optional<QString> al;
    std::optional<QString> hl;
    std::optional<QString> day;
    std::optional<QList<QString>> n;
    std::optional<QString> nl;
    std::optional<QList<std::optional<QString>>> ml;
    std::optional<QList<std::optional<qint64>>> r;
    std::optional<QList<std::optional<qint64>>> sog;
    std::optional<QString> pp;
    std::optional<double> wp;
    std::optional<BoardV1Line> ln;
    std::optional<BoardV1Football> fb;
    std::optional<QString> awayScore;   // "as"
    std::optional<QString> homeScore;   // "hs"

    static BoardV1Game fromJson(const JsonDecoder &decoder);

    // Logo addresses beginning with "/" are completed with the backend base URL.
    Game toGame() const;
};

struct BoardV1
{
    std::optional<qint64> live;
    std::optional<qint64> finals;
    std::optional<QList<BoardV1Game>> g;

    static BoardV1 fromJson(const JsonDecoder &decoder);
};

} // namespace orvanta
