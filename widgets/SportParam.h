#pragma once

#include "Intents.h"
#include "Sport.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvanta::widgets {

// The scores widget's choice: all leagues today, or one league (golf
// included). Raw values are the leagues' own keys.
enum class SportParam { live, nfl, cfb, mlb, nba, nhl, mls, soccer, ncaam, ncaaw, cbase, pga };

const QList<SportParam> &allSportParams();
QString rawValue(SportParam param);
std::optional<SportParam> sportParamFromRawValue(const QString &raw);
// The edit sheet's name of the case.
QString displayName(SportParam param);
// The league text the widget's views show: "TODAY", "PGA", else the league's label.
QString shortLabel(SportParam param);
// The league of a case; none for `live`.
std::optional<Sport> league(SportParam param);

// The parameter as the host offers it: "Sport", every case in order.
widgetkit::AppEnumDescriptor sportParamEnum();

} // namespace orvanta::widgets
