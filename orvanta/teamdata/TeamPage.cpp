/*
 * Decodes the team page document from JSON and derives the few display texts its parts carry.
 * TeamPage::fromJson is the entry point, and each nested part is read through the decoder's typed
 * required and optional reads. Each fromJson builds its struct with a positional braced
 * initialiser, so the keys must stay in the struct's member order. The derived texts are a record
 * line, a standing place with an English ordinal, and an upper-case ordinal caption for penalties,
 * which share the teen check in isTeen.
 */
#include "TeamPage.h"

namespace orvanta {

namespace {

// True when the last two digits are 11, 12 or 13, which take "th" whatever their last digit. For
// example 112 gives a remainder of 12, so it is a teen. A negative n leaves a negative remainder,
// so it is never a teen.
bool isTeen(qint64 n)
{
    const qint64 r = n % 100;
    return r == 11 || r == 12 || r == 13;
}

} // namespace

// Values are matched to members by position, so this list must follow the order of TeamIdentity's
// members.
TeamIdentity TeamIdentity::fromJson(const JsonDecoder &d)
{
    return TeamIdentity{
        d.required<QString>("id"_k),
        d.required<QString>("abbr"_k),
        d.required<QString>("name"_k),
        d.optional<QString>("short"_k),
        d.optional<QString>("location"_k),
        d.optional<QString>("nickname"_k),
        d.optional<QString>("color"_k),
        d.optional<QString>("altColor"_k),
        d.optional<QString>("logo"_k),
        d.optional<QString>("logoRemote"_k),
        d.optional<TeamVenue>("venue"_k),
    };
}

bool TeamRecord::isEmpty() const
{
    // Absent counts are treated as zero. So a record with an empty summary and w=0, l=0 and t
    // absent is empty, and headerTiles then shows no RECORD tile.
    return (!summary || summary->isEmpty()) && w.value_or(0) == 0 && l.value_or(0) == 0 && t.value_or(0) == 0;
}

QString TeamRecord::text() const
{
    // A non-empty summary is returned as given. The counts are used only without one, with a
    // missing win or loss count written as 0.
    if (summary && !summary->isEmpty())
        return *summary;
    QString result = QString::number(w.value_or(0)) + QLatin1Char('-') + QString::number(l.value_or(0));
    // Ties are appended only when at least one is counted. For example w=8, l=8, t=0 gives "8-8".
    if (t && *t >= 1)
        result += QLatin1Char('-') + QString::number(*t);
    return result;
}

TeamRecord TeamRecord::fromJson(const JsonDecoder &d)
{
    return TeamRecord{
        d.optional<qint64>("w"_k),
        d.optional<qint64>("l"_k),
        d.optional<qint64>("t"_k),
        d.optional<QString>("summary"_k),
        d.optional<QString>("pct"_k),
    };
}

std::optional<QString> TeamStandingRow::placeText() const
{
    // A missing, zero or negative rank gives no place, so standingCaption leaves the place out.
    if (!rank || *rank < 1)
        return std::nullopt;
    const qint64 n = *rank;
    const char *suffix = "th";
    // Worked cases: 22 is not a teen and 22 % 10 is 2, giving "22nd". 12 is a teen, giving "12th".
    // 111 is a teen, giving "111th". 101 gives "101st".
    if (!isTeen(n)) {
        switch (n % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    const QString place = QString::number(n) + QLatin1String(suffix);
    // A present but empty group is skipped, giving just "2nd" rather than a leading space.
    if (group && !group->isEmpty())
        return *group + QLatin1Char(' ') + place;
    return place;
}

TeamStandingRow TeamStandingRow::fromJson(const JsonDecoder &d)
{
    return TeamStandingRow{
        d.optional<QString>("group"_k),
        d.optional<qint64>("rank"_k),
        d.optional<qint64>("of"_k),
        d.optional<qint64>("w"_k),
        d.optional<qint64>("l"_k),
        d.optional<QString>("pct"_k),
        d.optional<QString>("gb"_k),
        d.optional<QString>("streak"_k),
        d.optional<qint64>("seed"_k),
    };
}

PenaltyTypeCount PenaltyTypeCount::fromJson(const JsonDecoder &d)
{
    // Both keys are required, so an entry of the top penalty list without a type or count fails to
    // decode.
    return PenaltyTypeCount{d.required<QString>("type"_k), d.required<qint64>("n"_k)};
}

TeamPenaltyPrev TeamPenaltyPrev::fromJson(const JsonDecoder &d)
{
    return TeamPenaltyPrev{
        d.required<qint64>("season"_k),
        d.required<qint64>("rank"_k),
        d.optional<double>("perGame"_k),
    };
}

// Upper-case counterpart of the placeText suffixes. Examples: 21 gives "21ST", 13 gives "13TH" and
// 112 gives "112TH".
QString upperOrdinal(qint64 n)
{
    // Remainders keep the sign of n, so negative numbers fall to "TH".
    static const char *const firstThree[] = {"ST", "ND", "RD"};
    const qint64 r = n % 10;
    // firstThree is indexed only when r is 1 to 3, so the index stays 0 to 2.
    const char *suffix = (!isTeen(n) && r >= 1 && r <= 3) ? firstThree[r - 1] : "TH";
    return QString::number(n) + QLatin1String(suffix);
}

QString TeamPenalties::rankCaption(const QString &league) const
{
    // The league is upper-cased before comparing, so rank 12 with "Cfb" reads "12TH MOST PENALISED
    // IN COLLEGE".
    const bool college = league.toUpper() == u"CFB";
    return upperOrdinal(rank) + QStringLiteral(" MOST PENALISED IN ")
        + (college ? QStringLiteral("COLLEGE") : QStringLiteral("THE NFL"));
}

TeamPenalties TeamPenalties::fromJson(const JsonDecoder &d)
{
    return TeamPenalties{
        d.required<qint64>("season"_k),
        d.required<qint64>("rank"_k),
        d.required<qint64>("of"_k),
        d.optional<qint64>("games"_k),
        d.optional<qint64>("flags"_k),
        d.optional<double>("perGame"_k),
        d.optional<double>("yardsPerGame"_k),
        d.optional<qint64>("home"_k),
        d.optional<qint64>("away"_k),
        d.optional<double>("leaguePerGame"_k),
        d.optional<QList<PenaltyTypeCount>>("top"_k),
        d.optional<TeamPenaltyPrev>("prev"_k),
    };
}

TeamPriorSeason TeamPriorSeason::fromJson(const JsonDecoder &d)
{
    return TeamPriorSeason{
        d.required<qint64>("season"_k),
        d.optional<TeamRecord>("record"_k),
        d.optional<QList<TeamGame>>("games"_k),
    };
}

TeamOwner TeamOwner::fromJson(const JsonDecoder &d)
{
    return TeamOwner{
        d.required<QString>("name"_k),
        d.optional<qint64>("since"_k),
        d.optional<QString>("note"_k),
        d.optional<QString>("source"_k),
        d.optional<QString>("updated"_k),
    };
}

TeamPage TeamPage::fromJson(const JsonDecoder &d)
{
    // Only league, id and team are required. Every list and section may be absent, and the page
    // texts treat absence as empty.
    return TeamPage{
        d.required<QString>("league"_k),
        d.required<QString>("id"_k),
        d.optional<QString>("season"_k),
        d.required<TeamIdentity>("team"_k),
        d.optional<TeamRecord>("record"_k),
        d.optional<TeamStandingRow>("standing"_k),
        d.optional<qint64>("rank"_k),
        d.optional<QList<TeamGame>>("recent"_k),
        d.optional<QList<TeamGame>>("upcoming"_k),
        d.optional<QList<TeamGame>>("live"_k),
        d.optional<TeamRoster>("roster"_k),
        d.optional<TeamLastLineup>("lastLineup"_k),
        d.optional<TeamPenalties>("penalties"_k),
        d.optional<TeamPriorSeason>("priorSeason"_k),
        d.optional<TeamOwner>("owner"_k),
        d.optional<QString>("scoresUpdated"_k),
    };
}

} // namespace orvanta
