#pragma once

#include <QString>
#include <QUuid>

namespace orvanta {

// One batter of a line-up. Statistics are the document's texts, "" when absent.
struct LineupBatter
{
    QUuid id = QUuid::createUuid();
    int order = 0;
    QString name;
    QString pos;
    QString ab;
    QString r;
    QString h;
    QString bb;
    QString rbi;
    QString hr;
    QString avg;
    QString sb;
};

// One pitcher of a box score.
struct LineupPitcher
{
    QUuid id = QUuid::createUuid();
    QString name;
    QString ip;
    QString h;
    QString er;
    QString bb;
    QString so;
};

} // namespace orvanta
