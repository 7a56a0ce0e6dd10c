/*
 * Builds the end-of-game call from a final score. A table built on first use maps uppercase team
 * abbreviations to a fan name and a chant. FootballFinal::make parses both scores, picks the
 * winner, and uses that table to word the headline, while fanNickname reads the same table for a
 * single team.
 */
#include "FootballFinal.h"

#include "Json.h"

namespace orvanta {

const QHash<QString, FanChant> &fanChants()
{
    // An immediately invoked lambda fills the table once, and a function-local static makes that
    // first initialization thread-safe.
    static const QHash<QString, FanChant> table = [] {
        struct Row
        {
            const char *abbr;
            const char *name;
            const char *chant;
        };
        static constexpr Row rows[] = {
            {"ARI", "Cardinals", "RED SEA RISE"},
            {"ATL", "Falcons", "RISE UP"},
            {"BAL", "Ravens", "PLAY LIKE A RAVEN"},
            {"BUF", "Bills", "BILLS MAFIA"},
            {"CAR", "Panthers", "KEEP POUNDING"},
            {"CHI", "Bears", "BEAR DOWN"},
            {"CIN", "Bengals", "WHO DEY"},
            {"CLE", "Browns", "DAWG POUND"},
            {"DAL", "Cowboys", "HOW 'BOUT THEM COWBOYS"},
            {"DEN", "Broncos", "MILE HIGH"},
            {"DET", "Lions", "ONE PRIDE"},
            {"GB", "Packers", "GO PACK GO"},
            {"HOU", "Texans", "BATTLE RED"},
            {"IND", "Colts", "FOREVER COLTS"},
            {"JAX", "Jaguars", "DUUUVAL"},
            {"KC", "Chiefs", "CHIEFS KINGDOM"},
            {"LAC", "Chargers", "BOLT UP"},
            {"LAR", "Rams", "RAMS HOUSE"},
            {"LV", "Raiders", "JUST WIN, BABY"},
            {"MIA", "Dolphins", "FINS UP"},
            {"MIN", "Vikings", "SKOL"},
            {"NE", "Patriots", "DO YOUR JOB"},
            {"NO", "Saints", "WHO DAT"},
            {"NYG", "Giants", "BIG BLUE"},
            {"NYJ", "Jets", "J-E-T-S"},
            {"PHI", "Eagles", "FLY, EAGLES FLY"},
            {"PIT", "Steelers", "HERE WE GO"},
            {"SEA", "Seahawks", "GO HAWKS"},
            {"SF", "49ers", "THE FAITHFUL"},
            {"TB", "Buccaneers", "FIRE THE CANNONS"},
            {"TEN", "Titans", "TITAN UP"},
            {"WSH", "Commanders", "HAIL TO THE COMMANDERS"},
        };
        QHash<QString, FanChant> built;
        // Keys are stored uppercase as written, so every lookup upper-cases its input first.
        for (const Row &row : rows)
            built.insert(QString::fromLatin1(row.abbr), {QString::fromLatin1(row.name), QString::fromLatin1(row.chant)});
        return built;
    }();
    return table;
}

std::optional<QString> fanNickname(const QString &abbr)
{
    // For example, "kc" becomes "KC" and finds "Chiefs", while an abbreviation missing from the
    // table gives nullopt.
    const auto row = fanChants().constFind(abbr.toUpper());
    if (row == fanChants().cend())
        return std::nullopt;
    return row->name;
}

std::optional<FootballFinal> FootballFinal::make(const QString &awayScore, const QString &homeScore,
                                                 const QString &awayAbbr, const QString &homeAbbr,
                                                 const QString &awayLogo, const QString &homeLogo)
{
    const auto away = json::int64Text(awayScore);
    const auto home = json::int64Text(homeScore);
    // If either score fails to parse as a 64-bit integer, there is no call at all.
    if (!away || !home)
        return std::nullopt;
    // Equal scores give the tie call with an empty abbreviation and logo, whoever is playing.
    if (*away == *home)
        return FootballFinal{{}, {}, QStringLiteral("TIE GAME"), QStringLiteral("Come on! What are we playing soccer?")};
    // Ties have already returned, so a strict comparison is enough: away "24" and home "17" give
    // 17 < 24, so the away team wins.
    const bool awayWins = *home < *away;
    FootballFinal call;
    call.abbr = awayWins ? awayAbbr : homeAbbr;
    call.logo = awayWins ? awayLogo : homeLogo;
    const auto row = fanChants().constFind(call.abbr.toUpper());
    // A known winner such as "KC" gets "CHIEFS WIN" and its chant, while an unknown "XYZ" gets
    // "XYZ WINS" and its chant is left unset.
    if (row != fanChants().cend()) {
        call.headline = row->name.toUpper() + QStringLiteral(" WIN");
        call.chant = row->chant;
    } else {
        call.headline = call.abbr.toUpper() + QStringLiteral(" WINS");
    }
    return call;
}

} // namespace orvanta
