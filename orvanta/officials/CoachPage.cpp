/*
 * Decodes the coach page document from JSON into nested value structs and derives the texts the
 * page shows: win percentages, ordinals, tenure captions, experience wording, and the record and
 * info rows. Each fromJson reads its keys through a JsonDecoder. Only the page's league, id and
 * name and a prior block's league use required; every other field uses optional, so a missing key
 * leaves an empty optional. The free functions after the decoders are pure. They turn absent data
 * into empty strings or lists rather than placeholder rows.
 */
#include "CoachPage.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace orvanta {

std::optional<QString> CoachRecordLine::winPercentageText() const
{
    // Without wins there is no figure, even when losses are known. A 0-9 record still has wins = 0
    // and yields ".000".
    if (!wins)
        return std::nullopt;
    // In double: three counts near the integer limit must not overflow.
    const double games = double(*wins) + double(losses.value_or(0)) + double(ties.value_or(0));
    // Written as a negated comparison so any total below one returns nullopt instead of dividing.
    // This covers 0-0-0, and also sums pulled below one by negative counts, such as 2 wins and -5
    // losses.
    if (!(games >= 1))
        return std::nullopt;
    // The clamp keeps the share in 0..1 when odd counts would push it outside. For example, a
    // negative loss count can make wins exceed games. For 7-9, the share is 7 / 16 = 0.4375.
    const double share = std::clamp(double(*wins) / games, 0.0, 1.0);
    // llround rounds halves away from zero, so 0.4375 * 1000 = 437.5 becomes 438.
    const long long thousandths = std::llround(share * 1000.0);
    // Rounding can reach 1000 for a record that is not perfect. For example, 1999-1 gives 0.9995,
    // which rounds to 1000 and also reads "1.000".
    if (thousandths >= 1000)
        return QStringLiteral("1.000");
    // Zero-padded to three digits, so a share of 0.05 becomes 50 and prints ".050".
    return QStringLiteral(".%1").arg(thousandths, 3, 10, QLatin1Char('0'));
}

CoachRecordLine CoachRecordLine::fromJson(const JsonDecoder &d)
{
    return CoachRecordLine{
        d.optional<QString>("summary"_k),
        d.optional<qint64>("wins"_k),
        d.optional<qint64>("losses"_k),
        d.optional<qint64>("ties"_k),
    };
}

CoachCareer CoachCareer::fromJson(const JsonDecoder &d)
{
    return CoachCareer{
        d.optional<CoachRecordLine>("total"_k),
        d.optional<CoachRecordLine>("regular"_k),
        d.optional<CoachRecordLine>("post"_k),
    };
}

CoachTenure CoachTenure::fromJson(const JsonDecoder &d)
{
    return CoachTenure{
        d.optional<PlayerTeamRef>("team"_k),
        d.optional<qint64>("seasons"_k),
        d.optional<qint64>("from"_k),
    };
}

QString CoachSeasonRow::id() const
{
    // An absent year becomes 0 and an absent team becomes an empty id, so a row with neither reads
    // "0-".
    return QString::number(year.value_or(0)) + QLatin1Char('-') + (team ? team->id : QString());
}

CoachSeasonRow CoachSeasonRow::fromJson(const JsonDecoder &d)
{
    return CoachSeasonRow{
        d.optional<qint64>("year"_k),
        d.optional<PlayerTeamRef>("team"_k),
        d.optional<QString>("record"_k),
        d.optional<QString>("conf"_k),
        d.optional<QString>("group"_k),
        d.optional<QString>("league"_k),
        d.optional<QString>("post"_k),
        d.optional<qint64>("div"_k),
        d.optional<QString>("result"_k),
    };
}

QString CoachPriorStint::id() const
{
    // Team name first, then start year. Absent parts become an empty string and 0, so two stints
    // with neither share "-0".
    return team.value_or(QString()) + QLatin1Char('-') + QString::number(from.value_or(0));
}

std::optional<QString> CoachPriorStint::yearsText() const
{
    if (!from)
        return std::nullopt;
    // A range with an en dash only when an end year exists and differs from the start. Both 2009
    // to 2009 and 2009 with no end print "2009".
    if (to && *to != *from)
        return QString::number(*from) + QChar(0x2013) + QString::number(*to);
    return QString::number(*from);
}

CoachPriorStint CoachPriorStint::fromJson(const JsonDecoder &d)
{
    return CoachPriorStint{
        d.optional<QString>("team"_k),
        d.optional<qint64>("from"_k),
        d.optional<qint64>("to"_k),
        d.optional<CoachRecordLine>("regular"_k),
        d.optional<CoachRecordLine>("post"_k),
        d.optional<QString>("titles"_k),
        d.optional<QString>("source"_k),
    };
}

CoachPriorSeason CoachPriorSeason::fromJson(const JsonDecoder &d)
{
    return CoachPriorSeason{
        d.optional<qint64>("year"_k),
        d.optional<QString>("team"_k),
        d.optional<QString>("abbr"_k),
        d.optional<QString>("summary"_k),
        d.optional<CoachRecordLine>("post"_k),
        d.optional<qint64>("div"_k),
        d.optional<QString>("result"_k),
    };
}

QStringList CoachPrior::handEnteredSources() const
{
    QStringList sources;
    // A missing stints list is iterated as an empty list, giving an empty result.
    for (const CoachPriorStint &stint : stints.value_or(QList<CoachPriorStint>())) {
        // The contains check keeps the first copy of each source, and empty strings are skipped.
        // The check is linear per stint.
        if (stint.source && !stint.source->isEmpty() && !sources.contains(*stint.source))
            sources.append(*stint.source);
    }
    // Sorting after removing duplicates makes the result independent of the order of the stints.
    std::sort(sources.begin(), sources.end());
    return sources;
}

CoachPrior CoachPrior::fromJson(const JsonDecoder &d)
{
    return CoachPrior{
        d.required<QString>("league"_k),
        d.optional<QList<CoachPriorStint>>("stints"_k),
        d.optional<CoachRecordLine>("regular"_k),
        d.optional<CoachRecordLine>("post"_k),
        d.optional<CoachRecordLine>("total"_k),
        d.optional<qint64>("seasons"_k),
        d.optional<qint64>("years"_k),
        d.optional<QList<CoachPriorSeason>>("log"_k),
    };
}

CoachPage CoachPage::fromJson(const JsonDecoder &d)
{
    return CoachPage{
        d.required<QString>("league"_k),
        d.required<QString>("id"_k),
        d.optional<QString>("slug"_k),
        d.required<QString>("name"_k),
        d.optional<PlayerTeamRef>("team"_k),
        d.optional<QString>("headshot"_k),
        d.optional<QString>("birthPlace"_k),
        d.optional<QString>("college"_k),
        d.optional<qint64>("experience"_k),
        d.optional<CoachCareer>("career"_k),
        d.optional<CoachTenure>("tenure"_k),
        d.optional<QList<CoachSeasonRow>>("seasons"_k),
        d.optional<QList<CoachPrior>>("prior"_k),
        d.optional<QString>("note"_k),
        d.optional<QString>("seasonsNote"_k),
    };
}

QString ordinalText(qint64 number)
{
    // The magnitude's last digits, without negating the lowest value.
    const qint64 lastTwo = number % 100 < 0 ? -(number % 100) : number % 100;
    const char *suffix = "TH";
    // 11, 12 and 13 keep "TH": 112 has lastTwo 12 and gives "112TH", while 22 has lastTwo 22, and
    // 22 % 10 = 2 gives "22ND".
    if (lastTwo < 11 || lastTwo > 13) {
        switch (lastTwo % 10) {
        case 1: suffix = "ST"; break;
        case 2: suffix = "ND"; break;
        case 3: suffix = "RD"; break;
        default: break;
        }
    }
    // The number is printed with its sign, so -1 reads "-1ST".
    return QString::number(number) + QLatin1String(suffix);
}

QString tenureCaption(const std::optional<CoachTenure> &tenure)
{
    if (!tenure)
        return {};
    QStringList parts;
    // A season count below 1 adds no part.
    if (tenure->seasons && *tenure->seasons >= 1)
        parts.append(ordinalText(*tenure->seasons) + QStringLiteral(" SEASON"));
    // Start years before 1901 add no part, so a from of 0 is dropped.
    if (tenure->from && *tenure->from >= 1901)
        parts.append(QStringLiteral("SINCE ") + QString::number(*tenure->from));
    // One part gives no separator, and no parts gives an empty string.
    return parts.join(QStringLiteral("  \u00B7  "));
}

QString experienceText(qint64 years)
{
    // Only exactly 1 is singular; 0 and negative counts read "years".
    return QString::number(years) + (years == 1 ? QStringLiteral(" year") : QStringLiteral(" years"));
}

namespace {
// Shared by careerRows and priorRows. Rows come in a fixed order: the first line, then regular,
// then post. Each absent line is skipped, so the result holds zero to three rows.
QList<CoachRecordRow> recordRows(const char *firstLabel, const std::optional<CoachRecordLine> &first,
                                 const std::optional<CoachRecordLine> &regular,
                                 const std::optional<CoachRecordLine> &post)
{
    QList<CoachRecordRow> rows;
    if (first)
        rows.append({QLatin1String(firstLabel), *first});
    if (regular)
        rows.append({QStringLiteral("REGULAR SEASON"), *regular});
    if (post)
        rows.append({QStringLiteral("POST SEASON"), *post});
    return rows;
}
} // namespace

QList<CoachRecordRow> careerRows(const std::optional<CoachCareer> &career)
{
    if (!career)
        return {};
    return recordRows("CAREER", career->total, career->regular, career->post);
}

QList<CoachRecordRow> priorRows(const CoachPrior &prior)
{
    return recordRows("TOTAL", prior.total, prior.regular, prior.post);
}

QList<CoachInfoItem> coachInfoItems(const CoachPage &page)
{
    QList<CoachInfoItem> items;
    // Presence, not content, decides: an empty college string still produces a row.
    if (page.experience)
        items.append({QStringLiteral("EXPERIENCE"), experienceText(*page.experience)});
    if (page.college)
        items.append({QStringLiteral("COLLEGE"), *page.college});
    if (page.birthPlace)
        items.append({QStringLiteral("HOMETOWN"), *page.birthPlace});
    return items;
}

bool isSuperBowlWin(const QString &result)
{
    // Both sides are lowered with the default locale, and the check is a substring test, so "Won
    // Super Bowl LVII" matches.
    return QLocale().toLower(result).contains(QLocale().toLower(QStringLiteral("won super bowl")));
}

} // namespace orvanta
