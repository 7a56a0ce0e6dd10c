#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace orvanta {

enum class RankTrend { up, down, same, newEntry };

struct TeamRanking
{
    QString id;
    int rank = 0;
    QString abbr;
    QString name;
    QString logoURL;   // used as the document gives it
    QString record;
    RankTrend trend = RankTrend::newEntry;
};

struct ParsedRankings
{
    QString pollName;
    QList<TeamRanking> teams;
};

// The preferred poll of a rankings document (playoff ranking, then the
// AP poll, then the coaches' poll, then any other) with its ranked teams
// in document order. An unusable document gives an empty name and list.
ParsedRankings parseRankings(const QByteArray &bytes);

// 0 (most preferred) to 3, from the poll's "type" and its short or full name.
int pollPreference(const QJsonObject &poll);

} // namespace orvanta
