/*
 * Decides which statistics columns a batting table carries, and supplies their labels, widths and
 * each row's values, plus the pitching table's fixed columns. batterColumns picks the mode, and
 * the label, width and value functions all switch on that same mode, so for any mode their lists
 * must keep one order and one length. isAtBat matches a name against the live situation's batter
 * by last name.
 */
#include "BoxScore.h"

#include "UpcomingTexts.h"

#include <algorithm>

namespace orvanta {

BatterColumns batterColumns(const QList<LineupBatter> &batters, bool live)
{
    const auto any = [&batters](auto has) { return std::any_of(batters.cbegin(), batters.cend(), has); };
    // Box-score columns need both a live game and at least one batter with an at-bat count; a live
    // game where every count is still empty falls through to the season check.
    if (live && any([](const LineupBatter &b) { return !b.ab.isEmpty(); }))
        return BatterColumns::boxScore;
    if (any([](const LineupBatter &b) { return !b.avg.isEmpty() || !b.hr.isEmpty() || !b.rbi.isEmpty(); }))
        return BatterColumns::season;
    return BatterColumns::none;
}

QStringList batterColumnLabels(BatterColumns columns)
{
    switch (columns) {
    case BatterColumns::boxScore:
        return {QStringLiteral("AB"), QStringLiteral("R"), QStringLiteral("H"), QStringLiteral("BB"),
                QStringLiteral("RBI"), QStringLiteral("HR")};
    case BatterColumns::season:
        return {QStringLiteral("AVG"), QStringLiteral("HR"), QStringLiteral("SB"), QStringLiteral("RBI")};
    case BatterColumns::none: break;
    }
    return {};
}

int batterColumnWidth(BatterColumns columns)
{
    switch (columns) {
    case BatterColumns::boxScore: return 48;
    case BatterColumns::season: return 64;
    case BatterColumns::none: break;
    }
    return 0;
}

QStringList batterValues(const LineupBatter &b, BatterColumns columns)
{
    switch (columns) {
    case BatterColumns::boxScore: return {b.ab, b.r, b.h, b.bb, b.rbi, b.hr};
    case BatterColumns::season: return {averageText(b.avg), b.hr, b.sb, b.rbi};
    case BatterColumns::none: break;
    }
    return {};
}

QString averageText(const QString &avg)
{
    if (avg.isEmpty())
        return QStringLiteral("\u2013");
    // "0.312" becomes ".312", while "1.000" is returned as it stands.
    if (avg.startsWith(QLatin1String("0.")))
        return avg.mid(1);
    return avg;
}

bool isAtBat(const DetailState &state, const QString &name)
{
    // A missing link anywhere in the chain live, situation, batter, athlete means nobody is at the
    // plate.
    if (!state.live || !state.live->situation || !state.live->situation->batter
        || !state.live->situation->batter->athlete)
        return false;
    const QString atPlate = lastName(state.live->situation->batter->athlete->displayName).trimmed();
    // Without this check, an empty last name at the plate would match every batter whose own last
    // name comes out empty.
    if (atPlate.isEmpty())
        return false;
    return atPlate.compare(lastName(name).trimmed(), Qt::CaseInsensitive) == 0;
}

QStringList pitcherColumnLabels()
{
    return {QStringLiteral("IP"), QStringLiteral("H"), QStringLiteral("ER"), QStringLiteral("BB"),
            QStringLiteral("SO")};
}

QStringList pitcherValues(const LineupPitcher &p)
{
    return {p.ip, p.h, p.er, p.bb, p.so};
}

} // namespace orvanta
