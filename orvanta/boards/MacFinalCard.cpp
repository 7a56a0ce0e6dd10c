/*
 * Draws a finished game as a tappable card: an away row over a home row, each with logo,
 * abbreviation and score, then a status line. The constructor builds the layout from PaintSlots,
 * which hold no content until refresh fills them from m_entry. refresh runs at construction, on
 * setEntry and when the accent setting changes. paintEvent fills the rounded background and then
 * paints every slot over it. A left press followed by a left release inside the card calls onTap.
 */
#include "MacFinalCard.h"

#include "AccentSettings.h"
#include "CardEffects.h"
#include "CardText.h"
#include "DarkTheme.h"
#include "Fonts.h"
#include "Json.h"
#include "PaintSlot.h"
#include "RemoteImage.h"
#include "Shapes.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace orvanta {

namespace {

using Fonts::Weight;

constexpr int logoSize = 24;
constexpr qreal cornerRadius = 12;

// An empty or non-numeric score counts as 0 when the sides are compared.
qint64 scoreValue(const QString &score)
{
    return json::int64Text(score).value_or(0);
}

QWidget *makeLogo(QWidget *parent)
{
    auto *view = new RemoteImage(parent);
    view->setFixedSize(logoSize, logoSize);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Unlike the live cards' placeholder, this one carries no letter.
    view->setRenderer([](QPainter &painter, const QRectF &rect, RemoteImage::Phase phase, const QImage &image) {
        if (phase == RemoteImage::Phase::loaded) {
            RemoteImage::drawFitted(painter, rect, image);
            return;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        Shapes::fillRoundedRect(painter, rect, 5, DarkTheme::white(0.07));
    });
    return view;
}

SlotContent textContent(const CardText &text, bool shrinks)
{
    // A shrinking slot gets minimum width 0 and may give up all its width; -1 keeps the slot at
    // its natural width.
    return {text.naturalSize(), shrinks ? 0.0 : -1.0,
            [text](QPainter &painter, const QRectF &rect) { text.paint(painter, rect); }};
}

} // namespace

bool finalSideWon(const Game &game, bool away)
{
    const qint64 awayScore = scoreValue(game.awayScore);
    const qint64 homeScore = scoreValue(game.homeScore);
    // A tie wins for neither side: with 3 against 3 both comparisons are false, so both rows are
    // dimmed.
    return away ? awayScore > homeScore : homeScore > awayScore;
}

QString finalStatusText(const QString &detail)
{
    // An empty detail reads "FINAL"; anything else is shown uppercased, so "final/ot" becomes
    // "FINAL/OT".
    return detail.isEmpty() ? QStringLiteral("FINAL") : detail.toUpper();
}

MacFinalCard::MacFinalCard(FinalEntry entry, QColor accent, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), m_entry(std::move(entry)), m_accent(accent), m_onTap(std::move(onTap))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 9, 10, 9);
    column->setSpacing(6);
    // Away is built first, so it sits above home and its slots are made, and therefore painted,
    // first.
    for (Row *row : {&m_away, &m_home}) {
        auto *layout = new QHBoxLayout;
        layout->setSpacing(7);
        row->logo = makeLogo(this);
        row->abbr = new PaintSlot(this);
        row->score = new PaintSlot(this);
        layout->addWidget(row->logo, 0, Qt::AlignVCenter);
        layout->addWidget(row->abbr, 0, Qt::AlignVCenter);
        layout->addSpacerItem(new QSpacerItem(4, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        layout->addWidget(row->score, 0, Qt::AlignVCenter);
        column->addLayout(layout);
    }
    m_status = new PaintSlot(this);
    column->addWidget(m_status, 0, Qt::AlignLeft);
    // The content is rebuilt whenever the accent setting changes, for as long as the card lives.
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, [this] { refresh(); });
    refresh();
}

void MacFinalCard::setEntry(const FinalEntry &entry)
{
    m_entry = entry;
    refresh();
}

void MacFinalCard::refresh()
{
    refreshRow(m_away, true);
    refreshRow(m_home, false);
    QColor faint = DarkTheme::secondary();
    // The status text keeps the secondary colour at 45 % of its own alpha.
    faint.setAlphaF(faint.alphaF() * 0.45);
    CardText status;
    status.text = finalStatusText(m_entry.game.detail);
    status.font = Fonts::rounded(9, Weight::black, 0.8);
    status.fill = GradientSpec::flat(faint);
    m_status->setContent(textContent(status, true));
    update();
}

void MacFinalCard::refreshRow(Row &row, bool away)
{
    const Game &game = m_entry.game;
    const QString &address = away ? game.awayLogoURL : game.homeLogoURL;
    // Every row's logo comes from makeLogo, which makes a RemoteImage, so this cast holds.
    static_cast<RemoteImage *>(row.logo)->setAddress(address);

    // Only the side with the strictly higher score is white; the other side, and both sides of a
    // tie, use 55 % white.
    const QColor colour = finalSideWon(game, away) ? QColor(Qt::white) : DarkTheme::white(0.55);
    CardText abbr;
    abbr.text = away ? game.awayAbbr : game.homeAbbr;
    abbr.font = Fonts::rounded(17, Weight::heavy);
    abbr.fill = GradientSpec::flat(colour);
    abbr.shadows = CardEffects::tieDye(1.0, 1);
    row.abbr->setContent(textContent(abbr, false));

    CardText score;
    score.text = away ? game.awayScore : game.homeScore;
    score.font = Fonts::rounded(26, Weight::black);
    score.fill = GradientSpec::flat(colour);
    score.shadows = CardEffects::tieDye(1.3, 1);
    score.tabular = true;
    // The score may shrink when the row runs short of width; the abbreviation keeps its full
    // width.
    row.score->setContent(textContent(score, true));
}

void MacFinalCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel stroke on whole pixels inside the widget's edge.
    const QPainterPath shape = Shapes::roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius);
    Shapes::fill(painter, shape, DarkTheme::white(0.035));
    Shapes::stroke(painter, shape, DarkTheme::white(0.07), 1);
    // Slots are drawn after the background so that text and shadows lie on top of it.
    PaintSlot::paintAll(this, painter);
}

void MacFinalCard::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms the tap; any other button clears it.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void MacFinalCard::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap needs an armed press and a left release inside the card, so dragging off the card
    // before letting go cancels it.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click && m_onTap)
        m_onTap();
}

} // namespace orvanta
