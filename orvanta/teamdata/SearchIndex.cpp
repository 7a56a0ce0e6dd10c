/*
 * Decodes the backend's search index, whose entries use one-letter keys, and splits an entry's
 * "league:id" key back into its parts.
 */
#include "SearchIndex.h"

#include "Config.h"

namespace orvanta {

IndexKeyParts splitIndexKey(const QString &key)
{
    // For "nfl:123" this gives league "nfl" and id "123". For "a::b:c" the pieces are a, b and c,
    // so the league is "a" and the id is "c". A key with no colon gives the whole key for both.
    const QStringList pieces = key.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return {};
    return {pieces.first(), pieces.last()};
}

QString IndexTeam::logoURL() const
{
    return Config::completeBackendAddress(l);
}

IndexTeam IndexTeam::fromJson(const JsonDecoder &d)
{
    return IndexTeam{
        d.required<QString>("k"_k),
        d.optional<QString>("a"_k),
        d.required<QString>("n"_k),
        d.optional<QString>("s"_k),
        d.optional<QString>("l"_k),
    };
}

QString IndexPlayer::headshotURL() const
{
    return Config::completeBackendAddress(l);
}

IndexPlayer IndexPlayer::fromJson(const JsonDecoder &d)
{
    return IndexPlayer{
        d.required<QString>("k"_k),
        d.required<QString>("n"_k),
        d.optional<QString>("t"_k),
        d.optional<QString>("p"_k),
        d.optional<QString>("l"_k),
    };
}

IndexCoach IndexCoach::fromJson(const JsonDecoder &d)
{
    return IndexCoach{
        d.required<QString>("k"_k),
        d.required<QString>("n"_k),
        d.optional<QString>("t"_k),
        d.optional<QString>("r"_k),
    };
}

IndexCrew IndexCrew::fromJson(const JsonDecoder &d)
{
    return IndexCrew{
        d.required<QString>("k"_k),
        d.required<QString>("n"_k),
        d.optional<qint64>("g"_k),
        d.optional<double>("f"_k),
    };
}

SearchIndex SearchIndex::fromJson(const JsonDecoder &d)
{
    // Every list is optional, so an index lacking a kind of entry decodes with that list unset.
    return SearchIndex{
        d.optional<QString>("built"_k),
        d.optional<QList<IndexTeam>>("teams"_k),
        d.optional<QList<IndexPlayer>>("players"_k),
        d.optional<QList<IndexCrew>>("crews"_k),
        d.optional<QList<IndexCoach>>("coaches"_k),
    };
}

} // namespace orvanta
