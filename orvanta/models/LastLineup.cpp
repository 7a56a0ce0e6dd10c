/*
 * Reads a baseball team's previous-game batting order from the backend's game recap document and
 * builds its one-line heading. fetchLastLineups requests the recap, and parseLastLineups splits it
 * into the away and home sides. parseLastLineup reads one side's game details and its batters
 * through parseLineupBatters, with lineupText turning each field into display text. A side with no
 * named batter becomes absent, and any failure along the way gives two absent sides.
 */
#include "LastLineup.h"

#include "Config.h"
#include "GameRecap.h"
#include "Json.h"
#include "Network.h"

#include <QDate>
#include <QLocale>

#include <algorithm>

namespace orvanta {

QString lineupText(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isString())
        return value.toString();
    // Numbers are written as text, so "ab": 4 and "ab": "4" both show "4"; null, arrays and
    // objects give "".
    if (const auto number = json::number(value, json::Bools::AsNumbers))
        return json::numberToText(*number);
    return {};
}

QList<LineupBatter> parseLineupBatters(const QJsonValue &value)
{
    QList<LineupBatter> batters;
    const auto list = json::array(value);
    // One non-object entry drops the whole list, not just that entry, and the caller then treats
    // the side as absent.
    if (!list || !std::all_of(list->begin(), list->end(), [](const QJsonValue &v) { return v.isObject(); }))
        return batters;
    for (const QJsonValue &item : *list) {
        const QJsonObject object = item.toObject();
        const QString name = lineupText(object, QLatin1StringView("name"));
        // Batters without a name are skipped rather than shown as blank rows.
        if (name.isEmpty())
            continue;
        LineupBatter batter;
        // An order that is not an exact integer becomes 0.
        batter.order = json::exactInt(object.value(QLatin1String("order"))).value_or(0);
        batter.name = name;
        batter.pos = lineupText(object, QLatin1StringView("pos"));
        batter.ab = lineupText(object, QLatin1StringView("ab"));
        batter.r = lineupText(object, QLatin1StringView("r"));
        batter.h = lineupText(object, QLatin1StringView("h"));
        batter.bb = lineupText(object, QLatin1StringView("bb"));
        batter.rbi = lineupText(object, QLatin1StringView("rbi"));
        batter.hr = lineupText(object, QLatin1StringView("hr"));
        batter.avg = lineupText(object, QLatin1StringView("avg"));
        batter.sb = lineupText(object, QLatin1StringView("sb"));
        batters.append(batter);
    }
    return batters;
}

std::optional<LastLineup> parseLastLineup(const QJsonValue &value)
{
    const auto object = json::object(value);
    if (!object)
        return std::nullopt;
    LastLineup lineup;
    lineup.batters = parseLineupBatters(object->value(QLatin1String("batters")));
    // An empty batting order makes the whole side absent, which keeps batters non-empty in every
    // LastLineup returned.
    if (lineup.batters.isEmpty())
        return std::nullopt;
    lineup.date = json::string(object->value(QLatin1String("date")));
    lineup.opp = lineupText(*object, QLatin1StringView("opp"));
    lineup.isHome = object->value(QLatin1String("isHome")).toBool(false);
    lineup.result = json::nonEmptyString(object->value(QLatin1String("result")));
    lineup.score = json::nonEmptyString(object->value(QLatin1String("score")));
    return lineup;
}

LastLineups parseLastLineups(const QByteArray &body)
{
    const auto root = json::parseObject(body);
    // A root with an "error" key, whatever its value, gives two absent sides.
    if (!root || root->contains(QLatin1String("error")))
        return {};
    return {parseLastLineup(root->value(QLatin1String("awayLast"))),
            parseLastLineup(root->value(QLatin1String("homeLast")))};
}

QCoro::Task<LastLineups> fetchLastLineups(Sport sport, QString gameID)
{
    // Other sports return at once, before any address is built or request sent.
    if (sport != Sport::mlb && sport != Sport::cbase)
        co_return LastLineups();
    const QUrl url = strictUrl(Config::backendAddress(gameRecapPath(sport, gameID)));
    if (!url.isValid())
        co_return LastLineups();
    const HttpResult result = co_await httpGet(url, {std::chrono::seconds(12), CachePolicy::ProtocolDefault});
    // Only the transport is checked here; a body with any HTTP status is parsed, and
    // parseLastLineups drops what is not a usable object.
    if (result.transportFailed)
        co_return LastLineups();
    co_return parseLastLineups(result.body);
}

QString lastLineupDateText(const QString &text)
{
    const QString day = text.left(10);
    // A calendar day, not an instant: no time zone may move it.
    const QDate date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return day;
    // QLocale() is the default locale, so the month abbreviation follows it.
    return QLocale().toString(date, QStringLiteral("MMM d"));
}

QString LastLineup::summaryText() const
{
    QStringList pieces;
    // A date text shorter than ten characters is left out of the summary instead of being shown as
    // is.
    if (date && date->size() >= 10)
        pieces.append(lastLineupDateText(*date));
    pieces.append((isHome ? QStringLiteral("vs") : QStringLiteral("@")) + QLatin1Char(' ') + opp);
    // A score without a result is never shown.
    if (result)
        pieces.append(score ? *result + QLatin1Char(' ') + *score : *result);
    return pieces.join(QStringLiteral("  \u00B7  "));
}

} // namespace orvanta
