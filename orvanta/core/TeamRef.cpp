/*
 * Converts a TeamRef to and from a JSON object under the keys id, abbr, name and logoURL, each
 * read through the decoder's required lookup in field order.
 */
#include "TeamRef.h"

#include "JsonDecoder.h"

namespace orvanta {

TeamRef TeamRef::fromJson(const JsonDecoder &decoder)
{
    return {decoder.required<QString>("id"_k), decoder.required<QString>("abbr"_k),
            decoder.required<QString>("name"_k), decoder.required<QString>("logoURL"_k)};
}

QJsonObject TeamRef::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("abbr"), abbr},
            {QStringLiteral("name"), name},
            {QStringLiteral("logoURL"), logoURL}};
}

} // namespace orvanta
