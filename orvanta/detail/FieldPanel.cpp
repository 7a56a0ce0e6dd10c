/*
 * Decides what the live football field panel draws. planFieldPanel runs only for the live football
 * layout. It fills the possession line, then takes the first matching field case: final call, live
 * spot, special play, held spot or plain live situation. fieldSpecial and specialBanner describe a
 * field goal, kickoff or safety for the special-play case. HeldSpotKeeper reads successive plans
 * and returns a live spot to keep as the held spot, which later plans use once no live spot shows.
 * fittedFieldHeight shrinks the field within its column.
 */
#include "FieldPanel.h"

#include <algorithm>

namespace orvanta {

std::optional<FieldSpecial> fieldSpecial(const std::optional<Situation> &situation, const Game &g)
{
    if (!situation)
        return std::nullopt;
    const Situation &s = *situation;
    const auto kind = s.specialPlayKind();
    if (!kind)
        return std::nullopt;
    switch (*kind) {
    case SpecialPlayKind::fieldGoal: {
        std::optional<double> yte;
        // The yards to the end zone come from the last play's start if known, else from its end,
        // else stay empty.
        if (s.lastPlayStartYTE)
            yte = *s.lastPlayStartYTE;
        else if (s.endYardsToEndzone)
            yte = *s.endYardsToEndzone;
        return FieldGoalPlay{s.fieldGoalGood(), s.fieldGoalYards(), yte};
    }
    case SpecialPlayKind::kickoff: {
        std::optional<QString> kicker = s.kickingTeamID();
        // With no kicking team given, the kicker is taken as the side opposite the kickoff's
        // possession.
        if (!kicker) {
            if (const auto possession = s.kickoffPossessionID())
                kicker = *possession == g.homeID ? g.awayID : g.homeID;
        }
        if (!kicker)
            return std::nullopt;
        // Last-play text mentioning "free kick" (any case) switches the banner wording.
        const bool freeKick = s.lastPlayText.value_or(QString()).toLower().contains(QLatin1String("free kick"));
        if (*kicker == g.homeID)
            return KickoffPlay{g.homeAbbr, g.homeLogoURL, g.awayAbbr, g.awayLogoURL, freeKick};
        if (*kicker == g.awayID)
            return KickoffPlay{g.awayAbbr, g.awayLogoURL, g.homeAbbr, g.homeLogoURL, freeKick};
        // A kicker matching neither team ID yields no special play.
        return std::nullopt;
    }
    case SpecialPlayKind::safety:
        if (!s.lastPlayTeamID)
            return std::nullopt;
        // The side that had the ball concedes.
        if (*s.lastPlayTeamID == g.homeID)
            return SafetyPlay{g.awayAbbr, g.awayLogoURL, g.homeAbbr, g.homeLogoURL};
        if (*s.lastPlayTeamID == g.awayID)
            return SafetyPlay{g.homeAbbr, g.homeLogoURL, g.awayAbbr, g.awayLogoURL};
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> specialBanner(const std::optional<FieldSpecial> &special,
                                     const std::optional<Situation> &situation)
{
    if (!special)
        return std::nullopt;
    if (std::holds_alternative<FieldGoalPlay>(*special)) {
        // A field goal's banner prefers the situation's status note over the fixed text.
        if (situation && situation->statusNote)
            return *situation->statusNote;
        return QStringLiteral("FIELD GOAL");
    }
    if (const auto *kick = std::get_if<KickoffPlay>(&*special))
        return kick->kickAbbr + (kick->freeKick ? QStringLiteral(" FREE KICK TO ") : QStringLiteral(" KICKS TO "))
            + kick->recvAbbr;
    const auto &safety = std::get<SafetyPlay>(*special);
    return QStringLiteral("SAFETY \u00B7 ") + safety.scoredAbbr + QStringLiteral(" 2 PTS");
}

bool isKickStatus(const std::optional<Situation> &situation)
{
    // With no situation or no note, the text is empty and the result is false.
    const QString note = situation ? situation->statusNote.value_or(QString()).toUpper() : QString();
    return note.contains(QLatin1String("KICK")) || note.contains(QLatin1String("FIELD GOAL"));
}

FieldPanelPlan planFieldPanel(const DetailState &state, const QColor &accent)
{
    FieldPanelPlan plan;
    // Outside the live football layout, the plan stays invisible with fieldCase 0.
    if (!state.showsLiveFootballLayout())
        return plan;
    plan.visible = true;
    // The live record is present here because showsLiveFootballLayout requires it.
    const Game &g = *state.live;
    const std::optional<Situation> &live = g.situation;

    // A possession ID that matches neither team leaves the abbreviation empty.
    if (live && live->possession) {
        if (*live->possession == g.homeID)
            plan.possessionAbbr = g.homeAbbr;
        else if (*live->possession == g.awayID)
            plan.possessionAbbr = g.awayAbbr;
    }
    if (live) {
        // The down-and-distance text is preferred, then the status note, else the line stays
        // empty.
        if (live->downDistanceText && !live->downDistanceText->isEmpty())
            plan.downDistance = *live->downDistanceText;
        else
            plan.downDistance = live->statusNote.value_or(QString());
    }

    const auto finalCall
        = FootballFinal::make(g.awayScore, g.homeScore, g.awayAbbr, g.homeAbbr, g.awayLogoURL, g.homeLogoURL);
    // Case 1 needs both a detail reading final and a final call from the scores.
    const bool gameIsFinal = g.detail.toLower().contains(QLatin1String("final"));
    std::optional<Situation> spot;
    // A live spot needs a positive down, a possession matching one team, and a yards-to-end-zone
    // figure for that offense.
    if (live && live->down && *live->down > 0 && live->possession
        && (*live->possession == g.homeID || *live->possession == g.awayID)) {
        const QString offense = *live->possession == g.homeID ? g.homeAbbr : g.awayAbbr;
        if (live->yardsToEndzone(offense))
            spot = live;
    }
    const auto special = fieldSpecial(live, g);
    // The callout is computed only in cases 4 and 5, falling back to "BETWEEN PLAYS".
    const auto callout = [&]() -> QString {
        if (live) {
            if (auto text = live->playCallout(g.detail, state.target.sport == Sport::cfb))
                return *text;
        }
        return QStringLiteral("BETWEEN PLAYS");
    };

    FootballField field = FootballField::forGame(g, state.target.sport, accent);
    field.fieldHeight = kFieldHeight;
    field.sideline = 7;
    field.clock.reset();
    // The first matching branch wins, so a final game never shows a spot as live.
    if (gameIsFinal && finalCall) {
        plan.fieldCase = 1;
        field.situation = spot.value_or(Situation{});
        // A final with no live spot draws a neutral field under the final call.
        field.neutral = !spot;
        field.finalCall = finalCall;
    } else if (spot) {
        plan.fieldCase = 2;
        field.situation = *spot;
        plan.spot = spot;
    } else if (special && live) {
        plan.fieldCase = 3;
        field.situation = *live;
        field.gapLabel = specialBanner(special, live);
        field.gapLastPlay = live->lastPlayText;
        field.special = special;
        field.neutral = true;
    } else if (state.heldSpot && !isKickStatus(live)) {
        plan.fieldCase = 4;
        field.situation = *state.heldSpot;
        field.gapLabel = callout();
        field.gapLastPlay = live ? live->lastPlayText : std::nullopt;
    } else if (live) {
        plan.fieldCase = 5;
        field.situation = *live;
        field.gapLabel = callout();
        field.gapLastPlay = live->lastPlayText;
        field.neutral = true;
    }
    // Without a live situation or a held spot, the panel is visible but has no field.
    if (plan.fieldCase != 0)
        plan.field = field;
    return plan;
}

std::optional<Situation> HeldSpotKeeper::next(const FieldPanelPlan &plan)
{
    // Any plan other than a live spot resets the keeper, so the next live spot is returned again.
    if (plan.fieldCase != 2 || !plan.spot) {
        m_shown = false;
        return std::nullopt;
    }
    const QString text = plan.spot->possessionText.value_or(QString());
    // The same possession text while still shown returns none, leaving the current held spot as it
    // is.
    if (m_shown && text == m_text)
        return std::nullopt;
    m_shown = true;
    m_text = text;
    return plan.spot;
}

int fittedFieldHeight(int columnHeight, int otherHeight)
{
    // Column 600 with 400 taken gives 200. With 500 taken it gives 160, the floor. With 200 taken
    // it gives 250, the full height.
    return std::clamp(columnHeight - otherHeight, kMinFieldHeight, kFieldHeight);
}

} // namespace orvanta
