/*
 * Draws the panel under an opened game of the log, stacking up to four blocks from top to bottom:
 * the score (or only the game's result text when no score is stored), a per-period line score, the
 * player's stat tiles for that game, and at most six team stat rows. The recap lives in a shared
 * RecapStore. The panel asks the store for it when shown, cancels only its own request when hidden
 * or destroyed, and resizes when the store reports this game's recap. updateHeight and paintEvent
 * walk the same block sequence with the same constants, so a layout change in one must be mirrored
 * in the other.
 */
#include "RecapPanel.h"

#include "AccentSettings.h"
#include "DarkTheme.h"
#include "Fonts.h"
#include "LogoCache.h"
#include "LogoImages.h"
#include "RecapStore.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {

// Space above the first block, below the last, and between any two blocks that appear.
constexpr qreal kTop = 16;
constexpr qreal kBottom = 6;
constexpr qreal kSpacing = 20;

// The score block is two rows of 34 with a 7 gap, so 75 tall. The result line is the 28-tall
// fallback used when no score is stored.
constexpr qreal kScoreWidth = 420;
constexpr qreal kScoreRow = 34;
constexpr qreal kScoreGap = 7;
constexpr qreal kResultLine = 28;

constexpr qreal kBlockWidth = 520;
constexpr qreal kLinePad = 12;
constexpr qreal kLineHeader = 16;
constexpr qreal kLineRow = 26;
constexpr qreal kLineGap = 8;
// The team column is a 14 inset plus the 60-wide abbreviation box drawn at x 14, so the period
// columns start at 74.
constexpr qreal kLineLead = 14 + 60;
constexpr qreal kLineTotal = 52;

constexpr qreal kGroupTitle = 16;
constexpr qreal kTileValue = 30;
constexpr qreal kTileLabel = 18;
// One tile is 30 + 1 + 18 = 49 tall: value, a 1 px gap, then label.
constexpr qreal kTile = kTileValue + 1 + kTileLabel;
constexpr int kTileColumns = 4;

constexpr qreal kTeamHeader = 18;
constexpr qreal kTeamRow = 26;
constexpr qreal kTeamGap = 10;
constexpr qreal kTeamSide = 74;
// Only the first six team stats are measured and drawn.
constexpr qsizetype kMaxTeamStats = 6;

// An en dash stands in for any empty value.
const QString kDash = QStringLiteral("\u2013");

QColor accentColor()
{
    return AccentSettings::instance().accent().color();
}

QString orDash(const QString &text)
{
    return text.isEmpty() ? kDash : text;
}

// A null recap shows no block. One non-empty score on either side is enough to show the score
// block.
bool showsScore(const GameRecap *recap)
{
    return recap && (!recap->awayScore.isEmpty() || !recap->homeScore.isEmpty());
}

bool showsLine(const GameRecap *recap)
{
    return recap && (!recap->awayLine.isEmpty() || !recap->homeLine.isEmpty());
}

bool showsTeamStats(const GameRecap *recap)
{
    return recap && !recap->stats.isEmpty();
}

qreal groupsHeight(const QList<playerpage::StatTileGroup> &groups)
{
    qreal height = 0;
    for (const playerpage::StatTileGroup &group : groups) {
        // Rows are a ceiling division by four columns. With 6 pairs, (6 + 3) / 4 = 2 rows, so the
        // group is 16 + 12 + 2 * 49 + 12 = 138. Two such groups give 138 + 138 + 18 = 294.
        const qsizetype rows = (group.pairs.size() + kTileColumns - 1) / kTileColumns;
        height += kGroupTitle + 12 + rows * kTile + std::max<qsizetype>(rows - 1, 0) * 12;
    }
    return height + std::max<qsizetype>(groups.size() - 1, 0) * 18;
}

// Text shrunk to fit `room`, down to `least` of its size, then cut short.
void drawFitted(QPainter &painter, const QRectF &box, Qt::Alignment align, const QString &text, qreal size,
                Fonts::Weight weight, qreal least, qreal tracking = 0, bool tabular = false)
{
    QFont font = Fonts::rounded(size, weight, tracking);
    const qreal natural = tabular ? Fonts::tabularWidth(font, text) : QFontMetricsF(font).horizontalAdvance(text);
    // The font scales by box/natural but never below `least`. Natural 120 in a box of 80 at size
    // 24 with least 0.6 gives 16 pt; in a box of 60 it is clamped to 14.4 pt. The natural > 0 test
    // avoids a division by zero.
    if (natural > box.width() && natural > 0)
        font = Fonts::rounded(size * std::max(least, box.width() / natural), weight, tracking);
    painter.setFont(font);
    // Tabular text is drawn unelided, so it can overflow once clamped at `least`; other text is
    // elided to the box.
    if (tabular)
        Fonts::drawTabular(painter, box, align, text);
    else
        painter.drawText(box, align, QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width()));
}

} // namespace

// m_sides and m_statGroups are derived from the moved-in m_input, not from the parameter.
RecapPanel::RecapPanel(RecapStore &store, Input input, QWidget *parent)
    : QWidget(parent)
    , m_store(&store)
    , m_input(std::move(input))
    , m_sides(playerpage::recapSides(m_input.page, m_input.scheduleGame, m_input.game))
    , m_statGroups(playerpage::gameStatGroups(m_input.game, m_input.groups, m_input.columns, m_input.headers))
    , m_logos(new LogoImages(this))
{
    setCursor(Qt::PointingHandCursor);
    // Nothing fills the background, so the parent shows through around the drawn blocks.
    setAttribute(Qt::WA_NoSystemBackground);
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, qOverload<>(&QWidget::update));
    // The store announces every game it stores; only this panel's game matters. The score, line
    // and team blocks appear only once a recap exists, so the height must grow.
    connect(&store, &RecapStore::recapStored, this, [this](const QString &id) {
        if (id == gameID())
            updateHeight();
    });
    // The first height counts only what is already stored, often just the result line and stat
    // tiles.
    updateHeight();
}

RecapPanel::~RecapPanel()
{
    stopLoading();
}

const GameRecap *RecapPanel::recap() const
{
    // The recap is looked up in the store on each call, never cached.
    return m_store ? m_store->recap(gameID()) : nullptr;
}

void RecapPanel::setColumns(const QList<playerpage::LogColumn> &columns)
{
    m_input.columns = columns;
    // Stat tiles depend on the chosen columns, so they and the height are rebuilt.
    m_statGroups = playerpage::gameStatGroups(m_input.game, m_input.groups, m_input.columns, m_input.headers);
    updateHeight();
}

void RecapPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A load already running may belong to another panel for the same game. Leaving m_asked false
    // here keeps this panel from cancelling it later.
    if (!m_store || m_store->recap(gameID()) || m_store->isLoading(gameID()))
        return;
    m_asked = true;
    m_store->load(m_input.sport, gameID());
}

void RecapPanel::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    stopLoading();
}

void RecapPanel::stopLoading()
{
    // Only the request this panel started is ended.
    if (m_asked && m_store && m_store->isLoading(gameID()))
        m_store->cancel(gameID());
    // Cleared even when nothing was cancelled, so a later hide cannot end a request started
    // elsewhere.
    m_asked = false;
}

// Stored score and line, no tiles and 3 team stats give blocks of 75, 108 and 18 + 3 * 36 = 126.
// The height is then 22 + 309 + 2 * 20 = 371.
void RecapPanel::updateHeight()
{
    const GameRecap *stored = recap();
    QList<qreal> blocks;
    if (showsScore(stored))
        blocks.append(2 * kScoreRow + kScoreGap);
    else if (!m_input.game.resultText().isEmpty())
        blocks.append(kResultLine);
    if (showsLine(stored))
        blocks.append(2 * kLinePad + kLineHeader + 2 * (kLineGap + kLineRow));
    if (!m_statGroups.isEmpty())
        blocks.append(groupsHeight(m_statGroups));
    if (showsTeamStats(stored)) {
        const qsizetype rows = std::min(stored->stats.size(), kMaxTeamStats);
        blocks.append(kTeamHeader + rows * (kTeamGap + kTeamRow));
    }
    qreal height = kTop + kBottom;
    for (qreal block : std::as_const(blocks))
        height += block;
    height += std::max<qsizetype>(blocks.size() - 1, 0) * kSpacing;
    // Rounded up so a fractional total is never clipped.
    setFixedHeight(int(std::ceil(height)));
    update();
}

void RecapPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const GameRecap *stored = recap();
    const QString league = m_input.page.league;
    // All blocks but the score share this width: at most 520, less in a narrow panel.
    const qreal blockWidth = std::min<qreal>(kBlockWidth, width());
    qreal y = kTop;
    bool first = true;
    // A gap is added before every block but the first, matching the (blocks - 1) * kSpacing in
    // updateHeight.
    auto next = [&] {
        if (!first)
            y += kSpacing;
        first = false;
    };

    if (showsScore(stored)) {
        next();
        const playerpage::RecapDimming dim = playerpage::recapDimming(*stored);
        const qreal rowWidth = std::min<qreal>(kScoreWidth, width());
        struct Side
        {
            QString abbr;
            QString logo;
            QString score;
            bool dimmed;
        };
        const Side sides[] = {{m_sides.awayAbbr, m_sides.awayLogo, stored->awayScore, dim.away},
                              {m_sides.homeAbbr, m_sides.homeLogo, stored->homeScore, dim.home}};
        for (const Side &side : sides) {
            qreal x = 0;
            // The 28 px logo is centred in the 34 row and the abbreviation starts 39 after it.
            // Without a logo the abbreviation starts at 0.
            if (!side.logo.isEmpty()) {
                m_logos->draw(painter, QRectF(x, y + (kScoreRow - 28) / 2, 28, 28), sizedLogoURL(side.logo, 28),
                              side.abbr);
                x += 28 + 11;
            }
            const QColor ink = side.dimmed ? DarkTheme::white(0.45) : QColor(Qt::white);
            const QFont scoreFont = Fonts::rounded(28, Fonts::Weight::black);
            const QString score = orDash(side.score);
            const qreal scoreWidth = Fonts::tabularWidth(scoreFont, score);
            painter.setPen(ink);
            painter.setFont(Fonts::rounded(20, Fonts::Weight::black));
            // The abbreviation gets what remains after the score and a 10 px gap, clamped at zero,
            // and is elided to that.
            const qreal abbrRoom = std::max<qreal>(rowWidth - x - 10 - scoreWidth, 0);
            painter.drawText(QRectF(x, y, abbrRoom, kScoreRow), Qt::AlignLeft | Qt::AlignVCenter,
                             QFontMetricsF(painter.font()).elidedText(side.abbr, Qt::ElideRight, abbrRoom));
            painter.setFont(scoreFont);
            Fonts::drawTabular(painter, QRectF(rowWidth - scoreWidth - 1, y, scoreWidth + 1, kScoreRow),
                               Qt::AlignRight | Qt::AlignVCenter, score);
            y += kScoreRow + kScoreGap;
        }
        // The trailing gap after the second row is taken back, so the block is 75 tall as
        // measured.
        y -= kScoreGap;
    } else if (const QString result = m_input.game.resultText(); !result.isEmpty()) {
        next();
        painter.setPen(playerpage::recapResultColor(m_input.game.result));
        painter.setFont(Fonts::rounded(22, Fonts::Weight::black));
        Fonts::drawTabular(painter, QRectF(0, y, width(), kResultLine), Qt::AlignLeft | Qt::AlignVCenter, result);
        y += kResultLine;
    }

    if (showsLine(stored)) {
        next();
        const qreal height = 2 * kLinePad + kLineHeader + 2 * (kLineGap + kLineRow);
        QPainterPath back;
        back.addRoundedRect(QRectF(0, y, blockWidth, height), 12, 12);
        painter.fillPath(back, DarkTheme::white(0.045));
        // The longer line sets the column count; showsLine makes it at least 1, so the division is
        // safe. A 520 block with 4 periods gives (520 - 74 - 52) / 4 = 98.5 per column.
        const qsizetype periods = std::max(stored->awayLine.size(), stored->homeLine.size());
        const qreal columnWidth = std::max<qreal>(blockWidth - kLineLead - kLineTotal, 0) / qreal(periods);
        qreal ry = y + kLinePad;
        // The period columns line up under their labels, past the team column.
        painter.setFont(Fonts::rounded(13, Fonts::Weight::black));
        painter.setPen(DarkTheme::white(0.45));
        for (qsizetype i = 0; i < periods; ++i)
            painter.drawText(QRectF(kLineLead + i * columnWidth, ry, columnWidth, kLineHeader), Qt::AlignCenter,
                             playerpage::periodLabel(league, i));
        painter.setPen(accentColor());
        painter.drawText(QRectF(blockWidth - kLineTotal, ry, kLineTotal, kLineHeader), Qt::AlignCenter,
                         QStringLiteral("T"));
        ry += kLineHeader;
        const struct
        {
            QString abbr;
            // Held by reference into the stored recap, which outlives this paint.
            const QStringList &line;
            QString score;
        } rows[] = {{m_sides.awayAbbr, stored->awayLine, stored->awayScore},
                    {m_sides.homeAbbr, stored->homeLine, stored->homeScore}};
        for (const auto &row : rows) {
            ry += kLineGap;
            painter.setPen(DarkTheme::white(0.75));
            // A least of 1.0 never shrinks the abbreviation; it is only elided to 60 px.
            drawFitted(painter, QRectF(14, ry, 60, kLineRow), Qt::AlignLeft | Qt::AlignVCenter, row.abbr, 16,
                       Fonts::Weight::black, 1.0);
            painter.setPen(DarkTheme::white(0.9));
            painter.setFont(Fonts::rounded(21, Fonts::Weight::heavy));
            for (qsizetype i = 0; i < periods; ++i)
                Fonts::drawTabular(painter, QRectF(kLineLead + i * columnWidth, ry, columnWidth, kLineRow),
                                   Qt::AlignCenter, orDash(row.line.value(i)));
            painter.setPen(Qt::white);
            painter.setFont(Fonts::rounded(21, Fonts::Weight::black));
            Fonts::drawTabular(painter, QRectF(blockWidth - kLineTotal, ry, kLineTotal, kLineRow), Qt::AlignCenter,
                               orDash(row.score));
            ry += kLineRow;
        }
        y += height;
    }

    if (!m_statGroups.isEmpty()) {
        next();
        // Four columns with three 10 px gaps: a 520 block gives (520 - 30) / 4 = 122.5 per tile.
        const qreal tileWidth = std::max<qreal>(blockWidth - (kTileColumns - 1) * 10, 0) / kTileColumns;
        bool firstGroup = true;
        for (const playerpage::StatTileGroup &group : std::as_const(m_statGroups)) {
            if (!firstGroup)
                y += 18;
            firstGroup = false;
            painter.setPen(accentColor());
            painter.setFont(Fonts::rounded(13, Fonts::Weight::black, 1.2));
            painter.drawText(QRectF(0, y, blockWidth, kGroupTitle), Qt::AlignLeft | Qt::AlignVCenter, group.title);
            y += kGroupTitle + 12;
            const qsizetype rows = (group.pairs.size() + kTileColumns - 1) / kTileColumns;
            for (qsizetype i = 0; i < group.pairs.size(); ++i) {
                const qreal tx = (i % kTileColumns) * (tileWidth + 10);
                // Tile i sits in column i % 4 and row i / 4, each row stepping 49 + 12 = 61, as
                // groupsHeight assumes.
                const qreal ty = y + (i / kTileColumns) * (kTile + 12);
                const playerpage::StatPair &pair = group.pairs.at(i);
                painter.setPen(Qt::white);
                drawFitted(painter, QRectF(tx, ty, tileWidth, kTileValue), Qt::AlignLeft | Qt::AlignVCenter,
                           pair.value, 24, Fonts::Weight::heavy, 0.6, 0, true);
                painter.setPen(DarkTheme::white(0.45));
                drawFitted(painter, QRectF(tx, ty + kTileValue + 1, tileWidth, kTileLabel),
                           Qt::AlignLeft | Qt::AlignVCenter, pair.label, 14, Fonts::Weight::black, 1.0, 0.8);
            }
            // Advances by the same rows and gaps that groupsHeight counts.
            y += rows * kTile + std::max<qsizetype>(rows - 1, 0) * 12;
        }
    }

    if (showsTeamStats(stored)) {
        next();
        // The label column lies between two 74-wide value columns: 372 in a 520 block, never
        // negative.
        const qreal middle = std::max<qreal>(blockWidth - 2 * kTeamSide, 0);
        painter.setPen(accentColor());
        painter.setFont(Fonts::rounded(14, Fonts::Weight::black));
        painter.drawText(QRectF(0, y, kTeamSide, kTeamHeader), Qt::AlignLeft | Qt::AlignVCenter, m_sides.awayAbbr);
        painter.drawText(QRectF(kTeamSide + middle, y, kTeamSide, kTeamHeader), Qt::AlignRight | Qt::AlignVCenter,
                         m_sides.homeAbbr);
        painter.setPen(DarkTheme::white(0.45));
        painter.setFont(Fonts::rounded(13, Fonts::Weight::black, 1.2));
        painter.drawText(QRectF(kTeamSide, y, middle, kTeamHeader), Qt::AlignCenter, QStringLiteral("TEAM STATS"));
        y += kTeamHeader;
        // Capped at six, the same cap updateHeight measures.
        for (const RecapStat &stat : stored->stats.first(std::min(stored->stats.size(), kMaxTeamStats))) {
            y += kTeamGap;
            painter.setPen(Qt::white);
            drawFitted(painter, QRectF(0, y, kTeamSide, kTeamRow), Qt::AlignLeft | Qt::AlignVCenter, orDash(stat.away),
                       21, Fonts::Weight::heavy, 0.6, 0, true);
            drawFitted(painter, QRectF(kTeamSide + middle, y, kTeamSide, kTeamRow), Qt::AlignRight | Qt::AlignVCenter,
                       orDash(stat.home), 21, Fonts::Weight::heavy, 0.6, 0, true);
            painter.setPen(DarkTheme::white(0.55));
            drawFitted(painter, QRectF(kTeamSide, y, middle, kTeamRow), Qt::AlignCenter, stat.label.toUpper(), 14,
                       Fonts::Weight::bold, 0.7);
            y += kTeamRow;
        }
    }
}

} // namespace orvanta
