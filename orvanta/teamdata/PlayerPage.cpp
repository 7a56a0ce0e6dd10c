/*
 * Fills the player page document, and each part it nests, from JSON. Each struct has one fromJson,
 * which builds it by aggregate initialization from decoder calls. Because fields are filled by
 * position, the order of the calls must match the order of the fields declared in PlayerPage.h,
 * and a new field needs its call in the same place. Keys read with required<> or requiredText()
 * are expected in the document; the rest become std::optional fields. The ...URL() helpers make a
 * stored address absolute through Config::completeBackendAddress.
 */
#include "PlayerPage.h"

#include "Config.h"
#include "TextBounds.h"

#include <QStringList>

namespace orvanta {

QString PlayerTeamRef::logoURL() const
{
    // The ternary yields a std::optional, so completeBackendAddress receives an unset value when
    // neither key came.
    return Config::completeBackendAddress(logo ? logo : logoRemote);
}

PlayerTeamRef PlayerTeamRef::fromJson(const JsonDecoder &d)
{
    // Only id and abbr are required, capped at the id and name lengths; name and both logo keys
    // may be absent.
    return PlayerTeamRef{
        d.requiredText("id"_k, kMaxIdLength),
        d.requiredText("abbr"_k, kMaxNameLength),
        d.optional<QString>("name"_k),
        d.optional<QString>("logo"_k),
        d.optional<QString>("logoRemote"_k),
    };
}

QString PlayerDetail::headshotURL() const
{
    return Config::completeBackendAddress(headshot);
}

PlayerDetail PlayerDetail::fromJson(const JsonDecoder &d)
{
    // What a followed player keeps of the page is bounded, so that the
    // stored list stays far below what the store reads back.
    return PlayerDetail{
        d.requiredText("id"_k, kMaxIdLength),
        d.requiredText("name"_k, kMaxNameLength),
        d.optionalText("shortName"_k, kMaxNameLength),
        d.optional<QString>("jersey"_k),
        d.optionalText("position"_k, kMaxNameLength),
        d.optional<QString>("positionName"_k),
        d.optional<qint64>("depthRank"_k),
        d.optionalText("headshot"_k, kMaxAddressLength),
        d.optional<PlayerTeamRef>("team"_k),
        d.optional<PlayerInjury>("injury"_k),
        d.optional<QString>("news"_k),
        d.optional<bool>("available"_k),
        d.optional<QString>("rosterStatus"_k),
        d.optional<QString>("bats"_k),
        d.optional<QString>("throws"_k),
    };
}

PlayerSummaryStat PlayerSummaryStat::fromJson(const JsonDecoder &d)
{
    // label and value are both required text; rank stays optional and is kept as text, not as a
    // number.
    return PlayerSummaryStat{
        d.required<QString>("label"_k),
        d.required<QString>("value"_k),
        d.optional<QString>("rank"_k),
    };
}

PlayerStatSummary PlayerStatSummary::fromJson(const JsonDecoder &d)
{
    // Both keys are optional, so an empty object decodes to a summary with no title and no stats.
    return PlayerStatSummary{
        d.optional<QString>("title"_k),
        d.optional<QList<PlayerSummaryStat>>("stats"_k),
    };
}

QString PlayerBio::collegeLogoURL() const
{
    return Config::completeBackendAddress(collegeLogo);
}

PlayerBio PlayerBio::fromJson(const JsonDecoder &d)
{
    // Every bio key is optional; age and debutYear are read as integers, and the rest as text
    // apart from the nested summary.
    return PlayerBio{
        d.optional<QString>("height"_k),
        d.optional<QString>("weight"_k),
        d.optional<qint64>("age"_k),
        d.optional<QString>("college"_k),
        d.optional<QString>("draft"_k),
        d.optional<QString>("birthPlace"_k),
        d.optional<QString>("experience"_k),
        d.optional<qint64>("debutYear"_k),
        d.optional<QString>("collegeLogo"_k),
        d.optional<PlayerStatSummary>("summary"_k),
    };
}

PlayerLogGroup PlayerLogGroup::fromJson(const JsonDecoder &d)
{
    // from and to are the only required keys; they give the run of columns that the group's
    // headers name.
    return PlayerLogGroup{
        d.optional<QString>("title"_k),
        d.optional<QList<QString>>("headers"_k),
        d.required<qint64>("from"_k),
        d.required<qint64>("to"_k),
    };
}

QString PlayerLogGame::oppLogoURL() const
{
    return Config::completeBackendAddress(oppLogo);
}

QString PlayerLogGame::resultText() const
{
    // The parts are collected and joined with one space, so no stray space appears when either is
    // missing.
    QStringList parts;
    // An unset result counts as empty. For example, no result and score "3-1" gives "3-1", and
    // neither gives "".
    const QString upper = result.value_or(QString()).toUpper();
    if (!upper.isEmpty())
        parts << upper;
    if (score && !score->isEmpty())
        parts << *score;
    return parts.join(QLatin1Char(' '));
}

PlayerLogGame PlayerLogGame::fromJson(const JsonDecoder &d)
{
    // Only the game id is required.
    return PlayerLogGame{
        d.required<QString>("id"_k),
        d.optional<QString>("date"_k),
        d.optional<qint64>("week"_k),
        d.optional<qint64>("season"_k),
        d.optional<QString>("atVs"_k),
        d.optional<QString>("opp"_k),
        d.optional<QString>("oppLogo"_k),
        d.optional<QString>("result"_k),
        d.optional<QString>("score"_k),
        d.optional<QList<QString>>("cols"_k),
    };
}

PlayerLogSeason PlayerLogSeason::fromJson(const JsonDecoder &d)
{
    // season is required and read as an integer; label and games may be absent.
    return PlayerLogSeason{
        d.required<qint64>("season"_k),
        d.optional<QString>("label"_k),
        d.optional<qint64>("games"_k),
    };
}

PlayerGameLog PlayerGameLog::fromJson(const JsonDecoder &d)
{
    return PlayerGameLog{
        d.optional<QList<QString>>("headers"_k),
        d.optional<QList<PlayerLogGroup>>("groups"_k),
        d.optional<QList<PlayerLogGame>>("games"_k),
        d.optional<QList<PlayerLogSeason>>("seasons"_k),
    };
}

QString PlayerStatGroup::id() const
{
    // An unset key falls back to the title, and an unset season falls back to 0: title "Rushing"
    // with neither gives "Rushing#0".
    return (key ? *key : title) + QLatin1Char('#') + QString::number(season.value_or(0));
}

PlayerStatGroup PlayerStatGroup::fromJson(const JsonDecoder &d)
{
    // title, headers and cols are required, which gives id() a title to fall back on.
    return PlayerStatGroup{
        d.optional<QString>("key"_k),
        d.required<QString>("title"_k),
        d.optional<qint64>("season"_k),
        d.required<QList<QString>>("headers"_k),
        d.required<QList<QString>>("cols"_k),
    };
}

PlayerLiveScore PlayerLiveScore::fromJson(const JsonDecoder &d)
{
    return PlayerLiveScore{d.optional<QString>("away"_k), d.optional<QString>("home"_k)};
}

PlayerLive PlayerLive::fromJson(const JsonDecoder &d)
{
    return PlayerLive{
        d.optional<QString>("gameId"_k),
        d.optional<QString>("state"_k),
        d.optional<QString>("detail"_k),
        d.optional<QString>("homeAway"_k),
        d.optional<PlayerLiveScore>("score"_k),
        d.optional<PlayerTeamRef>("opponent"_k),
        d.optional<QList<PlayerStatGroup>>("groups"_k),
    };
}

PlayerContract PlayerContract::fromJson(const JsonDecoder &d)
{
    // salary and remaining are required integers; the other figures may be absent.
    return PlayerContract{
        d.required<qint64>("salary"_k),
        d.optional<qint64>("bonus"_k),
        d.required<qint64>("remaining"_k),
        d.optional<qint64>("yearsRemaining"_k),
        d.optional<qint64>("signedThrough"_k),
        d.optional<qint64>("years"_k),
        d.optional<QString>("source"_k),
        d.optional<QString>("season"_k),
    };
}

PlayerNIL PlayerNIL::fromJson(const JsonDecoder &d)
{
    // valuation is the only required key.
    return PlayerNIL{
        d.required<qint64>("valuation"_k),
        d.optional<QString>("kind"_k),
        d.optional<QString>("source"_k),
        d.optional<qint64>("rank"_k),
        d.optional<QString>("updated"_k),
    };
}

PlayerPage PlayerPage::fromJson(const JsonDecoder &d)
{
    // league, id and player are required; every other section of the page may be missing and is
    // then left unset.
    return PlayerPage{
        d.required<QString>("league"_k),
        d.required<QString>("id"_k),
        d.required<PlayerDetail>("player"_k),
        d.optional<PlayerBio>("bio"_k),
        d.optional<PlayerGameLog>("gameLog"_k),
        d.optional<PlayerLive>("live"_k),
        d.optional<QList<PlayerStatGroup>>("stats"_k),
        d.optional<QString>("depthUpdated"_k),
        d.optional<QList<TeamGame>>("season"_k),
        d.optional<PlayerContract>("contract"_k),
        d.optional<PlayerNIL>("nil"_k),
    };
}

} // namespace orvanta
