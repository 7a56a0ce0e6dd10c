// The earlier seasons of a football log, each folded under its header.

#include "GameLogSection.h"

#include "Clock.h"
#include "DarkTheme.h"
#include "FocusRing.h"
#include "ToggleAnimation.h"
#include "Fonts.h"
#include "GameLogParts.h"
#include "Icons.h"

#include <QAbstractButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvanta {

using namespace playerpage;

namespace {

// A past season's fold lists at most this many games: the first 25 of that season in log order,
// and the header counts only those, so 30 logged games read "25 GAMES".
constexpr int kPastSeasonRows = 25;

} // namespace

// The fold of one earlier season.
class LogSeasonHeader : public QAbstractButton
{
public:
    // The header starts closed in its accessible description; the chevron angle comes only through
    // setTurn, so callers drive both.
    LogSeasonHeader(qint64 season, qsizetype games, QWidget *parent)
        : QAbstractButton(parent)
        , m_season(QString::number(season) + QStringLiteral(" SEASON"))
        , m_games(seasonGamesText(games))
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        FocusRing::follow(this, 8);
        setAccessibleName(QString::number(season) + QStringLiteral(" season, ") + QString::number(games)
                          + QStringLiteral(" games"));
        setOpen(false);
        setFixedHeight(int(lineHeight(seasonFont()) + 20));
        repaintOnAccentChange(this);
    }

    // Only the accessible description follows openness; painting reads m_turn alone.
    void setOpen(bool open)
    {
        setAccessibleDescription(open ? QStringLiteral("Collapses the season") : QStringLiteral("Expands the season"));
    }

    // The chevron follows the season's openness, 0 to 1.
    void setTurn(qreal turn)
    {
        m_turn = turn;
        update();
    }

    QSize sizeHint() const override { return {400, int(lineHeight(seasonFont()) + 20)}; }

protected:
    static QFont seasonFont() { return Fonts::rounded(16, Fonts::Weight::black, 1.2); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The text line sits inside 10-pixel margins above and below, matching the 20 added to the
        // fixed height.
        const QRectF line(0, 10, width(), height() - 20);
        const QFont season = seasonFont();
        const QFont games = Fonts::rounded(14, Fonts::Weight::black, 1);
        drawLine(painter, line, Qt::AlignLeft | Qt::AlignVCenter, m_season, season, Qt::white);
        // The games count starts 10 pixels after the season title. Its width leaves 30 pixels on
        // the right for the 20-pixel chevron and is clamped at zero so a narrow header never gets
        // a negative rect.
        const qreal x = textWidth(season, m_season) + 10;
        drawLine(painter, QRectF(x, line.top(), std::max(0.0, line.width() - x - 30), line.height()),
                 Qt::AlignLeft | Qt::AlignVCenter, m_games, games, DarkTheme::white(0.45), 1.0, true);
        const QRectF chevron(width() - 20, line.top(), 20, line.height());
        painter.save();
        // Rotating about the chevron's centre turns it from down at turn 0 to up at turn 1;
        // halfway through, at 0.5, it points sideways at 90 degrees.
        painter.translate(chevron.center());
        painter.rotate(180 * m_turn);
        Icons::draw(painter, QRectF(-10, -10, 20, 20), QStringLiteral("chevron.down"), accentColor(), 14);
        painter.restore();
    }

private:
    QString m_season;
    QString m_games;
    qreal m_turn = 0;
};

// Makes one header and one ExpandingPart per past season and records them in m_seasons; a season's
// rows are built only when it opens.
void GameLogSection::buildPastSeasons(QVBoxLayout *column, const std::optional<PlayerLogGroup> &category)
{
    const PlayerGameLog log = m_page.gameLog.value_or(PlayerGameLog());
    const QList<PlayerLogGame> games = log.games.value_or(QList<PlayerLogGame>());
    m_seasonColumns = plainLogColumns(log, category);
    const int current = seasonYear(Clock::now());
    // pastLogSeasons returns the seasons before the current season year, newest first, so the
    // newest fold is at the top.
    for (const qint64 season : pastLogSeasons(games, current)) {
        SeasonBlock block;
        block.season = season;
        // Every game is scanned once per season; a game whose season is unknown never matches.
        for (const PlayerLogGame &game : games) {
            if (logSeason(game) == season)
                block.games.append(game);
        }
        block.games = block.games.mid(0, kPastSeasonRows);
        block.header = new LogSeasonHeader(season, block.games.size(), m_body);
        block.part = new ExpandingPart(m_body);
        connect(block.part, &ExpandingPart::opennessChanged, block.header, &LogSeasonHeader::setTurn);
        // Closed seasons hold no rows.
        ExpandingPart *part = block.part;
        // Deleting the rows once the fold has closed keeps closed seasons empty; openSeason relies
        // on that empty column to know it must build them again.
        connect(part, &ExpandingPart::closed, part, [part] {
            while (QLayoutItem *item = part->column()->takeAt(0)) {
                delete item->widget();
                delete item;
            }
        });
        // The lambda captures the season number, not the block, so it stays valid as m_seasons
        // grows.
        connect(block.header, &QAbstractButton::clicked, this, [this, season] { toggleSeason(season); });
        column->addWidget(block.header);
        column->addWidget(block.part);
        m_seasons.append(block);
        // Restores the fold from the saved state without animation, so a rebuild shows the saved
        // open seasons at once.
        openSeason(block, m_state->openSeasons.contains(season), false);
    }
}

void GameLogSection::openSeason(const SeasonBlock &block, bool open, bool animated)
{
    block.header->setOpen(open);
    // Without animation the chevron is set here directly to its end angle.
    if (!animated)
        block.header->setTurn(open ? 1 : 0);
    // A season reopened while it closes keeps its rows.
    if (open && block.part->column()->isEmpty())
        buildPlainRows(block.part->column(), block.part->content(), block.games, m_seasonColumns);
    block.part->setOpen(open, animated);
}

void GameLogSection::toggleSeason(qint64 season)
{
    // QSet::remove reports whether the season was there, so one call both reads and flips the
    // stored state: a stored season closes, an absent one is inserted and opens.
    const bool open = !m_state->openSeasons.remove(season);
    if (open)
        m_state->openSeasons.insert(season);
    // The fold animates only while the section is visible; a hidden section jumps straight to the
    // new state.
    for (const SeasonBlock &block : std::as_const(m_seasons)) {
        if (block.season == season)
            openSeason(block, open, isVisible());
    }
}

void GameLogSection::settleSeasons()
{
    for (const SeasonBlock &block : std::as_const(m_seasons)) {
        // Only folds still animating are touched: the part jumps to where it was going, and the
        // chevron is set to match it.
        if (block.part->openness().isRunning()) {
            block.part->setOpen(block.part->isOpen(), false);
            block.header->setTurn(block.part->isOpen() ? 1 : 0);
        }
    }
}
} // namespace orvanta
