/*
 * Maps the scores widget's sport choice to its league, raw key and labels, and builds the enum the
 * host offers for it. The ordered case list drives both the parse from a raw value and the
 * descriptor, so only listed cases reach the edit sheet or parse back. Every case but `live` takes
 * its raw key from its league, and every case but `live` and `pga` takes its label from its
 * league.
 */
#include "SportParam.h"

namespace orvanta::widgets {

const QList<SportParam> &allSportParams()
{
    // This order is the order of the edit sheet's cases and of the parse's search. The
    // function-local static is built once, on first use.
    static const QList<SportParam> all{SportParam::live, SportParam::nfl,    SportParam::cfb,   SportParam::mlb,
                                       SportParam::nba,  SportParam::nhl,    SportParam::mls,   SportParam::soccer,
                                       SportParam::ncaam, SportParam::ncaaw, SportParam::cbase, SportParam::pga};
    return all;
}

QString rawValue(SportParam param)
{
    if (param == SportParam::live)
        return QStringLiteral("live");
    // `live` is answered above because `league()` gives none for it. Every other case has a
    // league, since that switch returns one for each.
    return league(param)->rawValue();
}

std::optional<SportParam> sportParamFromRawValue(const QString &raw)
{
    // This is a linear search where the first match wins. An unknown or empty raw value gives no
    // case.
    for (SportParam param : allSportParams()) {
        if (rawValue(param) == raw)
            return param;
    }
    return std::nullopt;
}

QString displayName(SportParam param)
{
    switch (param) {
    case SportParam::live: return QStringLiteral("\U0001F4C5 Today \u2014 All Sports");
    case SportParam::pga: return QStringLiteral("PGA Golf");
    // Only league cases reach here, and `league()` returns a value for each of them.
    default: return league(param)->displayLabel();
    }
}

QString shortLabel(SportParam param)
{
    switch (param) {
    case SportParam::live: return QStringLiteral("TODAY");
    case SportParam::pga: return QStringLiteral("PGA");
    default: return league(param)->displayLabel();
    }
}

std::optional<Sport> league(SportParam param)
{
    switch (param) {
    case SportParam::live: return std::nullopt;
    case SportParam::nfl: return Sport::nfl;
    case SportParam::cfb: return Sport::cfb;
    case SportParam::mlb: return Sport::mlb;
    case SportParam::nba: return Sport::nba;
    case SportParam::nhl: return Sport::nhl;
    case SportParam::mls: return Sport::mls;
    case SportParam::soccer: return Sport::soccer;
    case SportParam::ncaam: return Sport::ncaam;
    case SportParam::ncaaw: return Sport::ncaaw;
    case SportParam::cbase: return Sport::cbase;
    case SportParam::pga: return Sport::pga;
    }
    // Reached only for a value outside the named cases, since the switch returns for each of them.
    return std::nullopt;
}

widgetkit::AppEnumDescriptor sportParamEnum()
{
    widgetkit::AppEnumDescriptor descriptor{QStringLiteral("Sport"), {}};
    // Each case's raw value is the key the host stores, and its display name is the label.
    for (SportParam param : allSportParams())
        descriptor.cases.append({rawValue(param), displayName(param)});
    return descriptor;
}

} // namespace orvanta::widgets
