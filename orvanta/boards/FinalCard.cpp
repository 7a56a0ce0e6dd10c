/*
 * Builds and paints the card for one finished game: an away row and a home row, each holding a
 * logo, an abbreviation and a score, then a status line under them. The constructor lays out the
 * empty slots once, and refresh fills them from the entry. refresh runs again when setEntry
 * receives a different entry and whenever the app-wide accent setting changes. finalSideWon
 * decides which row is drawn white and which dimmed.
 */
#include "FinalCard.h"

#include "AccentSettings.h"
#include "CardEffects.h"
#include "CardSlots.h"
#include "CardText.h"
#include "DarkTheme.h"
#include "Fonts.h"
#include "Json.h"
#include "TeamLogo.h"

#include <QBoxLayout>
#include <QPainter>

namespace orvanta {

namespace {

using Fonts::Weight;

constexpr int logoSize = 24;
constexpr qreal cornerRadius = 12;

// A score that does not read as a whole number counts as 0, so a blank score against "24" loses,
// and two blanks tie.
qint64 scoreValue(const QString &score)
{
    return json::int64Text(score).value_or(0);
}

} // namespace

bool finalSideWon(const Game &game, bool away)
{
    const qint64 awayScore = scoreValue(game.awayScore);
    const qint64 homeScore = scoreValue(game.homeScore);
    // Strictly greater, so on a tie (say 21 to 21) neither side wins and both rows are drawn
    // dimmed.
    return away ? awayScore > homeScore : homeScore > awayScore;
}

QString finalStatusText(const QString &detail)
{
    return detail.isEmpty() ? QStringLiteral("FINAL") : detail.toUpper();
}

FinalCard::FinalCard(FinalEntry entry, QColor accent, std::function<void()> onTap, QWidget *parent)
    : TappableCard(std::move(onTap), parent), m_entry(std::move(entry)), m_accent(accent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 9, 10, 9);
    column->setSpacing(6);
    // Both rows are built the same way; the expanding spacer pushes the score to the right edge.
    for (Row *row : {&m_away, &m_home}) {
        auto *layout = new QHBoxLayout;
        layout->setSpacing(7);
        // Starts with no address; refreshRow points the logo at the team's image on every refresh.
        row->logo = makeTeamLogo(QString(), QString(), logoSize, this);
        row->abbr = new PaintSlot(this);
        row->score = new PaintSlot(this);
        layout->addWidget(row->logo, 0, Qt::AlignVCenter);
        addSlot(layout, row->abbr, Qt::AlignVCenter);
        layout->addSpacerItem(new QSpacerItem(4, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        addSlot(layout, row->score, Qt::AlignVCenter);
        column->addLayout(layout);
    }
    m_status = new PaintSlot(this);
    addSlot(column, m_status, Qt::AlignLeft);
    // Refills every slot whenever the app-wide accent setting announces a change.
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, [this] { refresh(); });
    refresh();
}

void FinalCard::setEntry(const FinalEntry &entry)
{
    // An equal entry skips the refill and repaint that each poll would otherwise cause.
    if (entry == m_entry)
        return;
    m_entry = entry;
    refresh();
}

void FinalCard::refresh()
{
    refreshRow(m_away, true);
    refreshRow(m_home, false);
    QColor faint = DarkTheme::secondary();
    // The status line uses the theme's secondary colour at 45% of that colour's own opacity.
    faint.setAlphaF(faint.alphaF() * 0.45);
    m_status->setContent(
        textContent(CardText::flat(finalStatusText(m_entry.game.detail), Fonts::rounded(9, Weight::black, 0.8), faint),
                    true));
    update();
}

void FinalCard::refreshRow(Row &row, bool away)
{
    const Game &game = m_entry.game;
    // No abbreviation: unlike the live cards' placeholder, this one carries no letter.
    updateTeamLogo(row.logo, away ? game.awayLogoURL : game.homeLogoURL, QString());

    // Only the winning side is full white; the other side, and both sides on a tie, use white at
    // 55%.
    const QColor colour = finalSideWon(game, away) ? QColor(Qt::white) : DarkTheme::white(0.55);
    CardText abbr = CardText::flat(away ? game.awayAbbr : game.homeAbbr, Fonts::rounded(17, Weight::heavy), colour);
    abbr.shadows = CardEffects::tieDye(1.0, 1);
    row.abbr->setContent(textContent(abbr));

    CardText score = CardText::flat(away ? game.awayScore : game.homeScore, Fonts::rounded(26, Weight::black), colour,
                                    true);
    score.shadows = CardEffects::tieDye(1.3, 1);
    row.score->setContent(textContent(score, true));
}

void FinalCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFace(painter, cornerRadius, 0.035, 0.07);
}

} // namespace orvanta
