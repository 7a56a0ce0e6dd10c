/*
 * Decodes the head coaches of a game and fetches them. A coach decodes field by field. The
 * response walks its "coaches" object by hand, keeping each entry under the key the backend sent,
 * and coachFor looks entries up by upper-cased abbreviation. The file also maps a coach to a
 * CoachTarget and builds the request path; the fetch coroutine turns every failure into an empty
 * result.
 */
#include "GameCoach.h"

#include "Config.h"
#include "CoachTarget.h"
#include "Network.h"
#include "V1Client.h"

namespace orvanta {

QString GameCoach::headshotURL() const
{
    return Config::completeBackendAddress(headshot);
}

GameCoach GameCoach::fromJson(const JsonDecoder &d)
{
    return GameCoach{
        d.required<QString>("id"_k),
        d.required<QString>("slug"_k),
        d.required<QString>("name"_k),
        d.optional<QString>("shortName"_k),
        d.optional<QString>("record"_k),
        d.optional<QString>("headshot"_k),
        d.optional<QString>("title"_k),
    };
}

std::optional<GameCoach> GameCoachResponse::coachFor(const QString &abbr) const
{
    // Only the query is upper-cased; stored keys are kept as received.
    const auto found = coaches.constFind(abbr.toUpper());
    if (found == coaches.constEnd())
        return std::nullopt;
    return *found;
}

GameCoachResponse GameCoachResponse::fromJson(const JsonDecoder &d)
{
    GameCoachResponse response;
    response.league = d.required<QString>("league"_k);
    const QJsonValue coaches = d.required<QJsonValue>("coaches"_k);
    // A "coaches" value that is not an object fails the whole response at the path "coaches".
    if (!coaches.isObject())
        d.fail("coaches"_k, QStringLiteral("expected an object"));
    const QJsonObject entries = coaches.toObject();
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        // The path names the failing entry in errors: "coaches.<key>" at the top level, or
        // "<parent>.coaches.<key>" when nested.
        const QString path = d.path().isEmpty() ? QStringLiteral("coaches.") + it.key()
                                                : d.path() + QStringLiteral(".coaches.") + it.key();
        // A null entry is rejected before decoding rather than passed to the coach decoder.
        if (it.value().isNull())
            JsonDecoder::failAt(path, QStringLiteral("value is null"));
        response.coaches.insert(it.key(), JsonValueDecoder<GameCoach>::decode(it.value(), path));
    }
    return response;
}

CoachTarget CoachTarget::fromGameCoach(Sport sport, const GameCoach &coach)
{
    // Uses the backend league code, the coach's slug and the coach's name, in that order.
    return CoachTarget{sport.backendLeagueCode(), coach.slug, coach.name};
}

QString gameCoachesPath(Sport sport, const QString &awayAbbr, const QString &homeAbbr)
{
    // The away team comes first, then the home team, each encoded separately.
    return QStringLiteral("/coaches/") + sport.backendLeagueCode() + QStringLiteral("?teams=")
        + encodeComponent(awayAbbr) + QLatin1Char(',') + encodeComponent(homeAbbr);
}

QCoro::Task<std::optional<GameCoachResponse>> fetchGameCoaches(Sport sport, QString awayAbbr, QString homeAbbr)
{
    try {
        co_return co_await V1Client::get<GameCoachResponse>(gameCoachesPath(sport, awayAbbr, homeAbbr), false, 10.0);
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace orvanta
