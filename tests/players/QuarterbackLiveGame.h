#pragma once

#include <QJsonDocument>
#include <QJsonObject>

// The demo's quarterback played yesterday; tests of a live player page give
// him a game in progress at Detroit.
inline QJsonObject quarterbackLiveGame()
{
    return QJsonDocument::fromJson(R"({"gameId": "401772621", "state": "in", "detail": "2nd Quarter - 4:12",
        "homeAway": "away", "score": {"away": "10", "home": "7"},
        "opponent": {"id": "8", "abbr": "DET", "name": "Detroit Lions", "logo": "/img/i/teamlogos/nfl/500/det.png"},
        "groups": [{"key": "passing", "title": "Passing", "headers": ["C/ATT", "YDS", "TD", "INT"], "cols": ["9/13", "118", "1", "0"]},
                   {"key": "rushing", "title": "Rushing", "headers": ["CAR", "YDS", "TD"], "cols": ["2", "7", "0"]}]})")
        .object();
}
