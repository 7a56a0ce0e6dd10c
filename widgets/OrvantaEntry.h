#pragma once

#include "Game.h"
#include "GolfPlayer.h"
#include "Sport.h"
#include "SportParam.h"
#include "UpcomingGame.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace orvanta::widgets {

// A game in progress with its logos' bytes.
struct WidgetGame
{
    QString id;
    Sport sport;
    Game game;
    std::optional<QByteArray> awayLogoData;
    std::optional<QByteArray> homeLogoData;

    friend bool operator==(const WidgetGame &, const WidgetGame &) = default;
};

// A scheduled game with its logos' bytes.
struct WidgetUpcomingGame
{
    QString id;
    Sport sport;
    UpcomingGame game;
    std::optional<QByteArray> awayLogoData;
    std::optional<QByteArray> homeLogoData;

    friend bool operator==(const WidgetUpcomingGame &, const WidgetUpcomingGame &) = default;
};

// One entry of the scores widget: one page of games, or the golf board.
struct OrvantaEntry
{
    // When the host shows the entry: pages of one load follow each other
    // every 30 seconds.
    QDateTime date;
    // When the games it shows were loaded: what its time stamp says.
    QDateTime loadedAt;
    SportParam param = SportParam::live;
    QList<WidgetGame> games;
    QList<WidgetUpcomingGame> upcomingGames;
    QList<GolfPlayer> golfPlayers;
    QString tournamentName;
    bool error = false;
    int page = 1;
    int totalPages = 1;

    friend bool operator==(const OrvantaEntry &, const OrvantaEntry &) = default;
};

} // namespace orvanta::widgets
