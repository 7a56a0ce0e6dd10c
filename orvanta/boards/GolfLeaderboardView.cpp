/*
 * Draws the golf leaderboard: a tournament header, then one row per shown player. Each row is a
 * tappable summary line over an expanding panel of that player's round cards. setState picks a
 * face from the loading flag, the failure and the players. It rebuilds the face only when the kind
 * changes, or for the failed face when the failure changes. On the list face it updates the keyed
 * rows in place by player id. Each GolfRow owns its line, its optional flag logo and its round
 * cards. The line paints from the row's player and reads the row's openness to turn its chevron.
 */
#include "GolfLeaderboardView.h"

#include "CachedLogo.h"
#include "DarkTheme.h"
#include "GolfStyle.h"
#include "LogoCache.h"
#include "Shapes.h"
#include "ToggleAnimation.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvanta {
namespace {

using DarkTheme::white;
using Fonts::Weight;

// Height of each player's summary line; the flag is also centred vertically within it.
constexpr int kLineHeight = 44;

// One round: its label, score and strokes, then the holes in rows of nine.
class RoundCard : public QWidget, public AccentedView
{
public:
    void setAccent(const QColor &accent) override
    {
        m_accent = accent;
        update();
    }
    RoundCard(GolfRoundCard round, QColor accent, QWidget *parent) : QWidget(parent), m_accent(accent)
    {
        setRound(std::move(round));
    }
    void setRound(GolfRoundCard round)
    {
        m_round = std::move(round);
        // Height fits the hole rows; with two rows of nine holes it is 10 + 18 + 2 × (5 + 37) + 10
        // = 122.
        const int rows = int(holeRows(m_round.holes).size());
        setFixedHeight(10 + kHeader + rows * (5 + kHoleRow) + 10);
        update();
    }

protected:
    static constexpr int kHeader = 18;
    // Hole number 12 points, gap 3, stroke count 22.
    static constexpr int kHoleRow = 12 + 3 + 22;

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        Shapes::fill(p, Shapes::roundedRect(QRectF(rect()), 10), white(0.04));
        // 10 points of padding on every side inside the rounded background.
        const QRectF inner = QRectF(rect()).adjusted(10, 10, -10, -10);

        const QFont labelFont = Fonts::rounded(11, Weight::black, 0.5);
        const QString label = QStringLiteral("ROUND %1").arg(m_round.round);
        const qreal labelWidth = textWidth(labelFont, label);
        const QRectF header(inner.left(), inner.top(), inner.width(), kHeader);
        drawCellText(p, QRectF(header.left(), header.top(), labelWidth + 2, kHeader), Qt::AlignLeft | Qt::AlignVCenter,
                     label, labelFont, m_accent);
        const QFont numbers = Fonts::rounded(13, Weight::bold);
        // The to-par figure sits 8 points right of the label and is skipped when empty; the
        // strokes align to the header's right edge.
        if (!m_round.toPar.isEmpty()) {
            drawCellText(p, QRectF(header.left() + labelWidth + 8, header.top(), 60, kHeader),
                         Qt::AlignLeft | Qt::AlignVCenter, m_round.toPar, numbers, white(0.85), true);
        }
        if (!m_round.strokes.isEmpty()) {
            drawCellText(p, header, Qt::AlignRight | Qt::AlignVCenter, m_round.strokes, numbers,
                         DarkTheme::secondary(), true);
        }

        qreal top = header.bottom() + 5;
        for (const QList<GolfHole> &row : holeRows(m_round.holes)) {
            // Filler cells from holeFillers widen the divisor but are never drawn; for example, 9
            // cells across 300 points gives (300 − 3 × 8) / 9 ≈ 30.7 points each.
            const qsizetype cells = row.size() + holeFillers(row.size());
            const qreal cellWidth = (inner.width() - 3 * (cells - 1)) / qreal(cells);
            for (qsizetype i = 0; i < row.size(); ++i) {
                const qreal x = inner.left() + i * (cellWidth + 3);
                drawCellText(p, QRectF(x, top, cellWidth, 12), Qt::AlignCenter, QString::number(row[i].hole),
                             Fonts::font(9, Weight::bold), withOpacity(DarkTheme::secondary(), 0.45));
                drawCellText(p, QRectF(x, top + 15, cellWidth, 22), Qt::AlignCenter, row[i].strokes,
                             Fonts::rounded(17, Weight::black), holeColor(row[i].toPar));
            }
            // Steps past the cell height and the 5-point gap, the same amounts setRound reserves
            // for each row.
            top += kHoleRow + 5;
        }
    }

private:
    GolfRoundCard m_round;
    QColor m_accent;
};

class TournamentHeader : public QWidget, public AccentedView
{
public:
    void setAccent(const QColor &accent) override
    {
        m_accent = accent;
        update();
    }
    TournamentHeader(QColor accent, QWidget *parent) : QWidget(parent), m_accent(accent)
    {
        // Top margin 14, name 18, gap 10, column labels 13, gap 6, divider 1: 62 points in all.
        setFixedHeight(14 + 18 + 10 + 13 + 6 + 1);
    }
    void setName(const QString &name)
    {
        m_name = name;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        drawCellText(p, QRectF(16, 14, width() - 32, 18), Qt::AlignLeft | Qt::AlignVCenter, m_name,
                     Fonts::rounded(13, Weight::black), m_accent);
        const QFont font = Fonts::rounded(10, Weight::black, 0.8);
        const QColor color = white(0.35);
        // Column labels sit at y 42, that is 14 + 18 + 10, just below the tournament name.
        const QRectF line(16, 42, width() - 32, 13);
        drawCellText(p, QRectF(line.left(), line.top(), 38, line.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("POS"), font, color);
        drawCellText(p, QRectF(line.left() + 46, line.top(), line.width() - 46 - 124, line.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("PLAYER"), font, color);
        drawCellText(p, QRectF(line.right() - 118, line.top(), 60, line.height()), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("SCORE"), font, color);
        drawCellText(p, QRectF(line.right() - 50, line.top(), 50, line.height()), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("THRU"), font, color);
        // A one-point divider along the bottom edge.
        p.fillRect(QRectF(0, height() - 1, width(), 1), white(0.08));
    }

private:
    QColor m_accent;
    QString m_name;
};

class GolfLine : public Tappable
{
public:
    // The row is both the parent and the data source; the line keeps a raw pointer to it and is
    // destroyed with it.
    GolfLine(GolfRow *row) : Tappable(row), m_row(row) { setFixedHeight(kLineHeight); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    GolfRow *m_row;
};

} // namespace

GolfRow::GolfRow(GolfPlayer player, QColor accent, QWidget *parent)
    : QWidget(parent)
    , m_player(std::move(player))
    , m_accent(accent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_line = new GolfLine(this);
    // Taps on the line are handed to the row, which decides whether anything opens.
    m_line->setOnTap([this] { tapped(); });
    layout->addWidget(m_line);
    m_rounds = new ExpandingPart(this);
    m_rounds->column()->setContentsMargins(14, 2, 14, 12);
    m_rounds->column()->setSpacing(8);
    // Repaints the line on every step of the panel's motion, so the chevron turns along with it.
    connect(m_rounds, &ExpandingPart::opennessChanged, m_line, qOverload<>(&QWidget::update));
    // Closed rows hold no round cards.
    connect(m_rounds, &ExpandingPart::closed, this, &GolfRow::fillRounds);
    layout->addWidget(m_rounds);
    // Runs the shared setup for the flag, the cursor and the round cards from the stored player.
    setPlayer(m_player);
}

void GolfRow::setAccent(const QColor &accent)
{
    m_accent = accent;
    m_line->update();
}

void GolfRow::setPlayer(const GolfPlayer &player)
{
    m_player = player;
    // The flag logo is created on demand, re-pointed when kept, and deleted when the player has
    // none, so the line never shows a stale flag.
    if (m_player.flagURL.isEmpty()) {
        delete m_flag;
        m_flag = nullptr;
    } else if (!m_flag) {
        m_flag = new CachedLogo(sizedLogoURL(m_player.flagURL, 24), QString(), 24, m_line);
        // Clicks pass through the flag to the line beneath it.
        m_flag->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_flag->show();
    } else {
        m_flag->setUrl(sizedLogoURL(m_player.flagURL, 24));
    }
    // The flag sits after the 34-point position column and an 8-point gap, at x 58. It is centred
    // vertically at (44 − 24) / 2 = 10.
    if (m_flag)
        m_flag->setGeometry(16 + 34 + 8, (kLineHeight - 24) / 2, 24, 24);
    // A player whose rounds vanish while expanded is collapsed, so the row never stays open over
    // an empty panel.
    if (m_player.rounds.isEmpty() && m_expanded) {
        m_expanded = false;
        m_rounds->setOpen(false, false);
    }
    // The hand cursor shows only when a tap can open something.
    m_line->setCursor(m_player.rounds.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // Refreshes the cards in place on every poll, not only when the panel opens.
    fillRounds();
    m_line->update();
}

void GolfRow::setTinted(bool tinted)
{
    m_tinted = tinted;
    update();
}

void GolfRow::tapped()
{
    // Players without rounds ignore taps, matching the arrow cursor set in setPlayer.
    if (m_player.rounds.isEmpty())
        return;
    m_expanded = !m_expanded;
    // Cards are made before the panel opens, so it opens with its content. On closing they stay
    // until the closed signal calls fillRounds again.
    if (m_expanded)
        fillRounds();
    m_rounds->setOpen(m_expanded);
    m_line->update();
}

qreal GolfRow::openness() const
{
    return m_rounds->openness().progress();
}

void GolfRow::fillRounds()
{
    QVBoxLayout *column = m_rounds->column();
    // A closing row keeps its cards until it has closed.
    const qsizetype wanted = m_expanded || !m_rounds->isHidden() ? m_player.rounds.size() : 0;
    // The wanted count is every round while the row is expanded or its panel is still visible,
    // otherwise 0. For example, 4 rounds on a closed, hidden panel gives 0, which deletes every
    // card. Extra cards are trimmed from the end, and both the widget and the layout item are
    // deleted.
    while (column->count() > wanted) {
        QLayoutItem *item = column->takeAt(column->count() - 1);
        delete item->widget();
        delete item;
    }
    // Cards are refilled in place and new ones shown at once: a layout pass
    // that met an open row without them would shorten it for a moment, and
    // the list's scroll position with it, at every poll.
    for (qsizetype i = 0; i < wanted; ++i) {
        if (i < column->count()) {
            // Every widget in this column is a RoundCard, because only this loop adds to it.
            static_cast<RoundCard *>(column->itemAt(int(i))->widget())->setRound(m_player.rounds[i]);
            continue;
        }
        auto *card = new RoundCard(m_player.rounds[i], m_accent, m_rounds->content());
        column->addWidget(card);
        // Shown explicitly, because the panel may already be visible when the card is added.
        card->show();
    }
}

void GolfRow::paintEvent(QPaintEvent *)
{
    // Only rows marked as tinted paint a background, which gives the list its alternating stripes.
    if (!m_tinted)
        return;
    QPainter p(this);
    p.fillRect(rect(), white(0.025));
}

namespace {

void GolfLine::paintEvent(QPaintEvent *)
{
    const GolfPlayer &player = m_row->player();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF line = QRectF(rect()).adjusted(16, 10, -16, -10);
    const QColor secondary = DarkTheme::secondary();
    drawCellText(p, QRectF(line.left(), line.top(), 34, line.height()), Qt::AlignLeft | Qt::AlignVCenter,
                 player.position, Fonts::font(13, Weight::bold), secondary);
    // The name starts after the position column and, when a flag is shown, after the flag's 24
    // points plus an 8-point gap, matching the flag geometry set in setPlayer.
    const qreal nameLeft = line.left() + 34 + 8 + (player.flagURL.isEmpty() ? 0 : 24 + 8);
    const qreal chevronLeft = line.right() - 12;
    // Columns are laid out right to left from the chevron: thru 46, then score 56, each 8 apart.
    // On a 400-wide line the inner right edge is 384, so the chevron starts at 372, thru at 318
    // and score at 254.
    const qreal thruLeft = chevronLeft - 8 - 46;
    const qreal scoreLeft = thruLeft - 8 - 56;
    // Clamped at 0, so a very narrow line gives the name an empty rectangle rather than a negative
    // one.
    const QRectF nameRect(nameLeft, line.top(), std::max<qreal>(0, scoreLeft - 8 - nameLeft), line.height());
    drawCellText(p, nameRect, Qt::AlignLeft | Qt::AlignVCenter, player.name, Fonts::font(16, Weight::bold),
                 Qt::white, false, 0.8);
    drawCellText(p, QRectF(scoreLeft, line.top(), 56, line.height()), Qt::AlignRight | Qt::AlignVCenter, player.score,
                 Fonts::rounded(16, Weight::black), golfScoreColor(player.score, m_row->accent()),
                 true);
    drawCellText(p, QRectF(thruLeft, line.top(), 46, line.height()), Qt::AlignRight | Qt::AlignVCenter, player.thru,
                 Fonts::font(13, Weight::semibold), secondary, false, 0.7); // a tee time ("12:30 PM") shrinks to fit
    // The chevron appears only for players whose rows can open.
    if (!player.rounds.isEmpty()) {
        drawTurningChevron(p, QRectF(chevronLeft, line.top(), 12, line.height()), m_row->openness(),
                           withOpacity(m_row->accent(), 0.75), 10);
    }
}

} // namespace

GolfLeaderboardView::GolfLeaderboardView(QColor accent, QWidget *parent)
    : QWidget(parent)
    , m_accent(accent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // An empty state picks the empty face, and it is built at once because no face exists yet.
    setState({});
}

GolfLeaderboardView::Face GolfLeaderboardView::faceFor(bool isLoading, bool failed, bool hasPlayers)
{
    // Players on hand win over both failure and loading, so a failed or pending poll keeps the
    // last list on screen. For example, failed with no players gives the failed face, and loading
    // with players gives the list.
    if (failed && !hasPlayers)
        return Face::failed;
    if (isLoading && !hasPlayers)
        return Face::loading;
    return hasPlayers ? Face::list : Face::empty;
}

void GolfLeaderboardView::setState(const GolfBoardState &state)
{
    const Face face = faceFor(state.isLoading, state.failure.failed(), !state.players.isEmpty());
    // A face of the same kind is kept across polls, so the rows and their open panels survive.
    if (!m_current || face != m_face || (face == Face::failed && state.failure != m_failure))
        showFace(face, state.failure);
    // The list is refilled on every call that lands on the list face, including the one that just
    // built it.
    if (face == Face::list)
        fillList(state);
}

void GolfLeaderboardView::showFace(Face face, const FetchFailure &failure)
{
    QWidget *next = nullptr;
    // The header pointer and row bookkeeping are cleared before the old face is replaced, so
    // neither refers into it.
    m_header = nullptr;
    m_rows.clear();
    m_face = face;
    m_failure = failure;
    switch (face) {
    case Face::loading:
        next = makeLoadingFace(1.0, QStringLiteral("Loading leaderboard\u2026"), 12, this);
        break;
    case Face::empty:
        next = makeMessageFace(QStringLiteral("flag.fill"), 38, white(0.15),
                                    {{QStringLiteral("No active PGA tournament"), Fonts::rounded(16, Weight::semibold),
                                      white(0.35)},
                                     {QStringLiteral("Check back during tournament week"), Fonts::rounded(13),
                                      white(0.22)}},
                                    14, this);
        break;
    case Face::failed:
        next = makeScoresFailureFace(failure, this);
        break;
    case Face::list: {
        // The list face is a scroll column: the header, the keyed rows, and a stretch that keeps
        // the rows at the top.
        ScrollColumn column = makeScrollColumn(this);
        column.layout->setContentsMargins(0, 0, 0, 14);
        m_header = new TournamentHeader(m_accent, column.content);
        column.layout->addWidget(m_header);
        m_rows.addColumnTo(column.layout);
        column.layout->addStretch(1);
        next = column.area;
        break;
    }
    }
    replaceFace(m_layout, m_current, next);
}

void GolfLeaderboardView::fillList(const GolfBoardState &state)
{
    // m_header is only set on the list face, and fillList runs only on that face, so the cast
    // always meets a TournamentHeader.
    static_cast<TournamentHeader *>(m_header)->setName(state.tournamentName);
    const QList<GolfPlayer> shown = shownGolfPlayers(state.players);
    QStringList ids;
    for (const GolfPlayer &player : shown)
        ids.append(player.id);
    // Rows are matched by player id: a kept row is handed its new player, and an id not seen yet
    // gets a new row.
    m_rows.update(
        ids,
        [&](GolfRow *row, qsizetype i) {
            if (row)
                row->setPlayer(shown[i]);
            else
                row = new GolfRow(shown[i], m_accent, m_rows.container());
            // Stripes follow each row's current position and are set again on every fill, because
            // rows can change places.
            row->setTinted(i % 2 == 1);
            return row;
        },
        [&](qsizetype i) -> QWidget * {
            // A divider follows every row but the last.
            return i + 1 < shown.size() ? new Rule(white(0.05), 0, 1, m_rows.container()) : nullptr;
        });
}

} // namespace orvanta
