#pragma once

#include "Sport.h"
#include "TeamRef.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoroTask>

namespace orvanta {

// The address of a league's team list on the backend's upstream proxy.
QString teamsURL(Sport sport);

// The teams of a league's team document, sorted by name (code-unit order,
// stable). Malformed entries are skipped; nothing here fails.
QList<TeamRef> parseTeamList(const QByteArray &body, Sport sport);

// Fetches and reads the team list; empty on any failure. The shared
// cache may answer.
QCoro::Task<QList<TeamRef>> fetchTeamList(Sport sport);

} // namespace orvanta
