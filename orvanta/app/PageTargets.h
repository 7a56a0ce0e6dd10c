#pragma once

#include <QString>

namespace orvanta {

// The records that open a coach page and an officiating-crew page. The main
// window only keeps them and hands them on; the pages they open fill them in.
struct CoachTarget
{
    QString id;
    QString name;
};

struct CrewTarget
{
    QString id;
    QString name;
};

} // namespace orvanta
