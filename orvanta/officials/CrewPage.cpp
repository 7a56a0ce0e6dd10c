/*
 * Decodes the crew page document from JSON. Each type's fromJson reads its keys through the
 * decoder and builds the value in one braced list. Nested values (the baseline, the crew, the
 * games, the top types and the crewmates) are decoded through their own fromJson, and
 * CrewPage::fromJson is the entry that pulls them together.
 */
#include "CrewPage.h"

namespace orvanta {

CrewBaseline CrewBaseline::fromJson(const JsonDecoder &d)
{
    // The braced values fill the fields by position, so the key order here must follow the
    // declaration order in CrewPage.h. Swapping two double keys would still compile and would
    // silently mix up two measures.
    return CrewBaseline{
        d.optional<double>("flagsPerGame"_k),
        d.optional<double>("yardsPerGame"_k),
        d.optional<double>("judgmentShare"_k),
        d.optional<double>("lateWhistle"_k),
        d.optional<double>("homeShare"_k),
        d.optional<double>("spread"_k),
    };
}

CrewTypeCount CrewTypeCount::fromJson(const JsonDecoder &d)
{
    // The count is read from the short key "n", and the decoder rejects an entry that lacks either
    // key.
    return CrewTypeCount{d.required<QString>("type"_k), d.required<qint64>("n"_k)};
}

CrewMate CrewMate::fromJson(const JsonDecoder &d)
{
    return CrewMate{d.required<QString>("name"_k), d.required<QString>("slug"_k), d.required<qint64>("games"_k)};
}

CrewDetail CrewDetail::fromJson(const JsonDecoder &d)
{
    // Here lateWhistle comes before judgmentShare, as it does in CrewDetail, while CrewBaseline
    // declares and reads them the other way round.
    return CrewDetail{
        d.required<QString>("slug"_k),
        d.required<QString>("name"_k),
        d.optional<qint64>("games"_k),
        d.optional<double>("flagsPerGame"_k),
        d.optional<double>("yardsPerGame"_k),
        d.optional<double>("lateWhistle"_k),
        d.optional<double>("judgmentShare"_k),
        d.optional<double>("homeShare"_k),
        d.optional<double>("spread"_k),
        d.optional<double>("clutchPerGame"_k),
        d.optional<QList<double>>("byQuarterPerGame"_k),
        d.optional<QList<CrewTypeCount>>("topTypes"_k),
        d.optional<QList<CrewMate>>("crewmates"_k),
    };
}

// Only the id is required, so a game with no date, teams or counts still decodes.
CrewGame CrewGame::fromJson(const JsonDecoder &d)
{
    return CrewGame{
        d.required<QString>("id"_k),
        d.optional<QString>("date"_k),
        d.optional<qint64>("week"_k),
        d.optional<QString>("away"_k),
        d.optional<QString>("home"_k),
        d.optional<qint64>("flags"_k),
        d.optional<qint64>("yards"_k),
        d.optional<qint64>("awayFlags"_k),
        d.optional<qint64>("homeFlags"_k),
    };
}

CrewPage CrewPage::fromJson(const JsonDecoder &d)
{
    // The league and the crew are required; if either is missing, the whole page fails to decode.
    return CrewPage{
        d.required<QString>("league"_k),
        d.optional<QString>("basis"_k),
        d.optional<CrewBaseline>("baseline"_k),
        d.required<CrewDetail>("crew"_k),
        d.optional<QList<CrewGame>>("games"_k),
    };
}

} // namespace orvanta
