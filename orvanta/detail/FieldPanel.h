#pragma once

#include "DetailState.h"
#include "FootballField.h"

#include <QColor>
#include <QString>

#include <optional>

namespace orvanta {

// The special play the last play shows (field goal, kickoff, safety).
std::optional<FieldSpecial> fieldSpecial(const std::optional<Situation> &situation, const Game &game);
// The headline over the field for a special play.
std::optional<QString> specialBanner(const std::optional<FieldSpecial> &special,
                                     const std::optional<Situation> &situation);
// A status note about a kick or a field goal: the held spot is not used then.
bool isKickStatus(const std::optional<Situation> &situation);

// What the field panel draws for a state.
struct FieldPanelPlan
{
    bool visible = false;
    QString possessionAbbr;
    QString downDistance;
    // 0 no field; 1 final, 2 live spot, 3 special play, 4 held spot, 5 live situation.
    int fieldCase = 0;
    std::optional<FootballField> field;
    // The live spot of case 2, which the panel keeps as the held spot.
    std::optional<Situation> spot;

    bool showsPossessionLine() const { return !possessionAbbr.isEmpty() || !downDistance.isEmpty(); }
};

// The field's height: its full height where the sheet has room, less on a
// short screen, never less than its floor, below which its plays and
// final call no longer fit.
constexpr int kFieldHeight = 250;
constexpr int kMinFieldHeight = 160;

FieldPanelPlan planFieldPanel(const DetailState &state, const QColor &accent);

// The field's height in a column `columnHeight` high whose other pieces
// take `otherHeight`: the field gives way so that what follows it (the
// score header) stays in view, down to its floor; below that the column
// has to scroll.
int fittedFieldHeight(int columnHeight, int otherHeight);

// Decides when the live spot becomes the held spot: when the live-spot
// field first shows, and each time its possession text changes after that.
class HeldSpotKeeper
{
public:
    std::optional<Situation> next(const FieldPanelPlan &plan);

private:
    bool m_shown = false;
    QString m_text;
};

} // namespace orvanta
