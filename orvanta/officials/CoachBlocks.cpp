/*
 * Paints the blocks of a coach page: the header, the record table, the info list, the seasons list
 * and a career in another league. Each is a PaintedBlock that reports its height for a width and
 * then paints at that width. Most blocks repeat the same styles and spacing in blockHeight and
 * paintBlock, so a change to one must be mirrored in the other. CoachLeagueBlock avoids this by
 * running one layout routine with and without a painter. The record-row helpers are shared by the
 * record and league blocks, and the year cell by the seasons and league blocks.
 */
#include "CoachBlocks.h"

#include "Config.h"
#include "Fonts.h"
#include "NameLines.h"

#include <QPainter>

#include <algorithm>

namespace orvanta {

using Fonts::Weight;
using PagePaint::white;

namespace {

PageTextStyle textStyle(qreal size, Weight weight, QColor color, qreal tracking = 0, bool tabular = false)
{
    return PageTextStyle{Fonts::rounded(size, weight, tracking), color, tabular};
}

PageTextStyle headingStyle()
{
    // The title style of every block heading: small, black weight, 40 % white, with 1.4 tracking.
    return textStyle(10, Weight::black, white(0.40), 1.4);
}

// The address of a team's logo: `logo` whenever sent (even empty), else
// `logoRemote`, made absolute.
QString teamLogoAddress(const std::optional<PlayerTeamRef> &team)
{
    // Without a team the address is empty, so the logo has nothing to load.
    return team ? team->logoURL() : QString();
}

QString teamDisplayName(const PlayerTeamRef &team)
{
    // A missing or empty name falls back to the abbreviation.
    return team.name && !team.name->isEmpty() ? *team.name : team.abbr;
}

} // namespace

// This must add exactly what paintRecordRows advances per row: padding on both sides, the summary
// height, a 1-pixel gap and the label height. The percentage adds nothing because it sits on the
// label line. With recordBlock, the first row uses the 30-point summary and later rows the
// 20-point one.
qreal recordRowsHeight(const QList<CoachRecordRow> &rows, const RecordTableStyle &table)
{
    const PageTextStyle label = textStyle(10, Weight::black, white(0.40), 1.2);
    qreal height = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const PageTextStyle summary = textStyle(i == 0 ? table.leadSummarySize : table.summarySize, Weight::black, Qt::white);
        height += table.rowPadding * 2 + summary.height() + 1 + label.height();
    }
    return height;
}

qreal paintRecordRows(QPainter &painter, qreal top, qreal width, const QList<CoachRecordRow> &rows,
                      const RecordTableStyle &table, const QColor &accent)
{
    const PageTextStyle label = textStyle(10, Weight::black, white(0.40), 1.2);
    qreal y = top;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const bool lead = i == 0;
        // Only the lead row takes the accent colour; the others are white.
        const PageTextStyle summary = textStyle(lead ? table.leadSummarySize : table.summarySize, Weight::black,
                                            lead ? accent : QColor(Qt::white), 0, table.fixedDigits);
        const PageTextStyle percent = textStyle(lead ? table.leadPercentSize : table.percentSize, Weight::black,
                                            white(table.percentOpacity), 0, true);
        const std::optional<QString> pct = rows[i].line.winPercentageText();
        const qreal pctWidth = pct ? percent.width(*pct) : 0;
        y += table.rowPadding;
        // The summary's room is the width less the percentage and the gap, floored at 0; e.g.
        // width 300, percentage 40 and gap 10 leave 250.
        const qreal summaryRoom = std::max<qreal>(0, width - (pct ? pctWidth + table.minGap : 0));
        // A missing summary shows as an em dash. Fixed-digit tables draw at full size, while
        // proportional ones may shrink to 0.6.
        PagePaint::drawLine(painter, QPointF(0, y), summary, rows[i].line.summary.value_or(QStringLiteral("\u2014")),
                            summaryRoom, table.fixedDigits ? 1.0 : 0.6);
        const qreal labelTop = y + summary.height() + 1;
        PagePaint::drawLine(painter, QPointF(0, labelTop), label, rows[i].label);
        if (pct) {
            // On the label's baseline.
            const qreal baseline = labelTop + label.ascent();
            // Right-aligned to the full width; subtracting its own ascent puts its baseline on the
            // label's.
            PagePaint::drawLineRight(painter, width, baseline - percent.ascent(), percent, *pct);
        }
        // Advances by the same amounts as recordRowsHeight, so the height returned below matches
        // it for the same rows and style.
        y = labelTop + label.height() + table.rowPadding;
    }
    return y - top;
}

qreal yearCellHeight()
{
    // Must stay in step with the style in paintYearCell, which the seasons and league rows use to
    // size themselves.
    return textStyle(13, Weight::black, white(0.45), 0, true).height();
}

void paintYearCell(QPainter &painter, QPointF topLeft, qreal height, std::optional<qint64> year,
                   std::optional<qint64> div)
{
    const PageTextStyle yearStyle = textStyle(13, Weight::black, white(0.45), 0, true);
    const QString text = year ? QString::number(*year) : QStringLiteral("\u2014");
    // The year is centred vertically in the height given by the caller.
    const qreal top = topLeft.y() + (height - yearStyle.height()) / 2;
    const qreal w = PagePaint::drawLine(painter, QPointF(topLeft.x(), top), yearStyle, text);
    // The dagger appears only when div is exactly 1. It is drawn 2 pixels after the year in a
    // smaller, non-rounded font and centred on its own.
    if (div && *div == 1) {
        const PageTextStyle dagger{Fonts::font(10, Weight::black), white(0.35)};
        PagePaint::drawLine(painter, QPointF(topLeft.x() + w + 2, topLeft.y() + (height - dagger.height()) / 2),
                            dagger, QStringLiteral("\u2020"));
    }
}

CoachHeader::CoachHeader(const CoachPage &page, QWidget *parent)
    : PaintedBlock(parent)
    , m_team(page.team)
    , m_hasHeadshotField(page.headshot.has_value())
{
    // The name is split into two lines, both upper-cased; the second is the large line.
    const NameLines lines = splitNameLines(page.name);
    m_first = lines.first.toUpper();
    m_second = lines.second.toUpper();
    m_caption = tenureCaption(page.tenure);
    // A headshot is used only when one is sent and non-empty. Otherwise the team logo fills the
    // circle at 54, and with neither the circle stays empty.
    if (page.headshot && !page.headshot->isEmpty()) {
        m_photo = std::make_unique<PaintedLogo>(this, Config::completeBackendAddress(*page.headshot), QString(), 96);
        m_photoIsHeadshot = true;
    } else if (page.team) {
        m_photo = std::make_unique<PaintedLogo>(this, teamLogoAddress(page.team), page.team->abbr, 54);
    }
    // The small team-line logo depends on the headshot field being present at all. An empty
    // headshot therefore shows the team logo both in the circle and beside the team name.
    if (page.team && m_hasHeadshotField)
        m_teamLogo = std::make_unique<PaintedLogo>(this, teamLogoAddress(page.team), page.team->abbr, 22);
}

// Mirrors the steps paintBlock takes down the text column. The first line adds 2 after it, the
// team line adds 7 before it and takes the taller of the 22-pixel logo and its text, and the
// caption adds 5 before it.
qreal CoachHeader::nameBlockHeight() const
{
    qreal h = 0;
    if (!m_first.isEmpty())
        h += textStyle(14, Weight::semibold, white(0.6)).height() + 2;
    h += textStyle(30, Weight::black, Qt::white).height();
    if (m_team)
        h += 2 + 5 + std::max<qreal>(m_teamLogo ? 22 : 0, textStyle(15, Weight::black, Qt::white).height());
    if (!m_caption.isEmpty())
        h += 2 + 3 + textStyle(10, Weight::black, white(0.45), 1).height();
    return h;
}

qreal CoachHeader::blockHeight(qreal) const
{
    // The 4-pixel top offset plus the taller of the 96-pixel circle and the text column, so a
    // short name still leaves room for the photo.
    return 4 + std::max<qreal>(96, nameBlockHeight());
}

void CoachHeader::paintBlock(QPainter &painter, qreal width)
{
    // The circle sits 20 in and 4 down, and the text column starts 16 to its right, at x 132.
    const QRectF circle(20, 4, 96, 96);
    painter.setPen(Qt::NoPen);
    painter.setBrush(white(0.06));
    painter.drawEllipse(circle);
    if (m_photo) {
        // Either image is centred in the circle: the 96 headshot fills it and the 54 logo sits
        // inside it.
        const qreal side = m_photoIsHeadshot ? 96 : 54;
        m_photo->paint(painter, circle.center() - QPointF(side / 2, side / 2), m_photoIsHeadshot);
    }

    const qreal x = circle.right() + 16;
    // The text room keeps a 20-pixel right margin, e.g. width 400 leaves 400 − 20 − 132 = 248.
    const qreal room = std::max<qreal>(0, width - 20 - x);
    qreal y = 4;
    if (!m_first.isEmpty()) {
        const PageTextStyle first = textStyle(14, Weight::semibold, white(0.6));
        PagePaint::drawLine(painter, QPointF(x, y), first, m_first, room);
        y += first.height() + 2;
    }
    const PageTextStyle name = textStyle(30, Weight::black, Qt::white);
    // The surname line may shrink to 0.6 of its size to fit the room.
    PagePaint::drawLine(painter, QPointF(x, y), name, m_second, room, 0.6);
    y += name.height();
    if (m_team) {
        y += 2 + 5;
        const PageTextStyle teamName = textStyle(15, Weight::black, Qt::white);
        const qreal lineHeight = std::max<qreal>(m_teamLogo ? 22 : 0, teamName.height());
        qreal tx = x;
        if (m_teamLogo) {
            // The logo and the team name are each centred in the line height; the name starts 29
            // pixels after the logo.
            m_teamLogo->paint(painter, QPointF(tx, y + (lineHeight - 22) / 2));
            tx += 22 + 7;
        }
        // The name's room runs from its own start to the same right edge, x + room.
        PagePaint::drawLine(painter, QPointF(tx, y + (lineHeight - teamName.height()) / 2), teamName,
                            teamDisplayName(*m_team), std::max<qreal>(0, x + room - tx));
        y += lineHeight;
    }
    if (!m_caption.isEmpty()) {
        y += 2 + 3;
        PagePaint::drawLine(painter, QPointF(x, y), textStyle(10, Weight::black, white(0.45), 1), m_caption, room);
    }
}

CoachRecordBlock::CoachRecordBlock(QList<CoachRecordRow> rows, QColor accent, QWidget *parent)
    : PaintedBlock(parent)
    , m_rows(std::move(rows))
    , m_accent(accent)
{
}

qreal CoachRecordBlock::blockHeight(qreal) const
{
    // Heading, a 10-pixel gap, then the rows, the same offset paintBlock uses to start them.
    return headingStyle().height() + 10 + recordRowsHeight(m_rows, RecordTableStyle::recordBlock());
}

void CoachRecordBlock::paintBlock(QPainter &painter, qreal width)
{
    PagePaint::drawLine(painter, QPointF(0, 0), headingStyle(), QStringLiteral("RECORD"));
    paintRecordRows(painter, headingStyle().height() + 10, width, m_rows, RecordTableStyle::recordBlock(), m_accent);
}

namespace {
PageTextStyle infoLabel() { return textStyle(10, Weight::black, white(0.40), 1.1); }
PageTextStyle infoValue() { return textStyle(14, Weight::black, Qt::white); }
// The label column is 92 wide, followed by a 12-pixel gap, so values start at x 104.
constexpr qreal infoLabelWidth = 92;
constexpr qreal infoGap = 12;
} // namespace

CoachInfoBlock::CoachInfoBlock(QList<CoachInfoItem> items, QWidget *parent)
    : PaintedBlock(parent)
    , m_items(std::move(items))
{
}

qreal CoachInfoBlock::rowHeight(const CoachInfoItem &item, qreal width) const
{
    // Floored at 1, so a very narrow block never measures wrapping in a zero or negative width.
    const qreal valueWidth = std::max<qreal>(1, width - infoLabelWidth - infoGap);
    const qreal valueHeight = PagePaint::wrappedHeight(infoValue(), item.value, valueWidth, 2);
    // The part of the label below its baseline. The label hangs from the value's first baseline,
    // so a one-line value can still be shorter than the label.
    const qreal labelBelowBaseline = infoLabel().height() - infoLabel().ascent();
    // First baselines aligned: the label hangs from the value's baseline.
    return 7 + std::max(valueHeight, infoValue().ascent() + labelBelowBaseline) + 7;
}

qreal CoachInfoBlock::blockHeight(qreal width) const
{
    qreal h = headingStyle().height() + 8;
    for (qsizetype i = 0; i < m_items.size(); ++i)
        h += (i > 0 ? 1 : 0) + rowHeight(m_items[i], width);
    return h;
}

void CoachInfoBlock::paintBlock(QPainter &painter, qreal width)
{
    PagePaint::drawLine(painter, QPointF(0, 0), headingStyle(), QStringLiteral("COACH INFO"));
    qreal y = headingStyle().height() + 8;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (i > 0) {
            painter.fillRect(QRectF(0, y, width, 1), white(0.06));
            y += 1;
        }
        const CoachInfoItem &item = m_items[i];
        // The first baseline of the value. The label's top is set so that its baseline matches,
        // and it is cut to the 92-pixel column.
        const qreal baseline = y + 7 + infoValue().ascent();
        PagePaint::drawLine(painter, QPointF(0, baseline - infoLabel().ascent()), infoLabel(), item.label,
                            infoLabelWidth);
        // The same 2-line limit as rowHeight, so the drawn value never exceeds the measured
        // height.
        PagePaint::drawWrapped(painter, QRectF(infoLabelWidth + infoGap, y + 7, width - infoLabelWidth - infoGap, 1000),
                               infoValue(), item.value, 2);
        y += rowHeight(item, width);
    }
}

namespace {
PageTextStyle seasonRecord() { return textStyle(14, Weight::black, Qt::white, 0, true); }
PageTextStyle seasonOutcome(bool highlighted, const QColor &accent)
{
    // A highlighted outcome is drawn in the accent colour at black weight; any other is bold at 45
    // % white.
    return highlighted ? textStyle(9, Weight::black, accent) : textStyle(9, Weight::bold, white(0.45));
}
} // namespace

CoachSeasonsList::CoachSeasonsList(const QList<CoachSeasonRow> &seasons, const std::optional<PlayerTeamRef> &pageTeam,
                                   QColor accent, QWidget *parent)
    : PaintedBlock(parent)
    , m_rows(seasons)
    , m_accent(accent)
{
    for (const CoachSeasonRow &row : m_rows) {
        // A row is current only when both teams exist and their ids match. Every row gets a logo,
        // even without a team, so m_logos keeps the same indices as m_rows.
        m_current.append(row.team && pageTeam && row.team->id == pageTeam->id);
        m_logos.push_back(std::make_unique<PaintedLogo>(this, teamLogoAddress(row.team),
                                                        row.team ? row.team->abbr : QString(), 22));
    }
}

std::optional<QString> CoachSeasonsList::outcomeLine(const CoachSeasonRow &row)
{
    // A sent result wins even when empty, so the conference line shows only when no result is
    // sent.
    if (row.result)
        return *row.result;
    if (row.conf)
        return *row.conf + QStringLiteral(" CONF");
    return std::nullopt;
}

qreal CoachSeasonsList::rowHeight(const CoachSeasonRow &row) const
{
    qreal trailing = 0;
    // The record and outcome stack counts only when a record exists; paintBlock draws no outcome
    // without a record.
    if (row.record)
        trailing = seasonRecord().height() + (outcomeLine(row) ? seasonOutcome(false, m_accent).height() : 0);
    // 4 pixels of padding above and below the tallest of the 22-pixel logo, the team name, the
    // trailing stack and the year cell.
    return 4 + std::max({qreal(22), textStyle(14, Weight::black, Qt::white).height(), trailing, yearCellHeight()}) + 4;
}

qreal CoachSeasonsList::blockHeight(qreal) const
{
    // 20 pixels above the heading, then the heading and an 8-pixel gap, the same offsets
    // paintBlock uses.
    qreal h = 20 + headingStyle().height() + 8;
    for (const CoachSeasonRow &row : m_rows)
        h += rowHeight(row);
    return h;
}

void CoachSeasonsList::paintBlock(QPainter &painter, qreal width)
{
    PagePaint::drawLine(painter, QPointF(0, 20), headingStyle(), QStringLiteral("SEASONS"));
    qreal y = 20 + headingStyle().height() + 8;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const CoachSeasonRow &row = m_rows[i];
        const qreal h = rowHeight(row);
        const qreal inner = h - 8;
        const qreal top = y + 4;
        paintYearCell(painter, QPointF(0, top), inner, row.year, row.div);
        // The year starts at x 0, the logo at 59 and the team name at 90, each centred in the
        // inner height.
        m_logos[size_t(i)]->paint(painter, QPointF(59, top + (inner - 22) / 2));

        qreal trailingWidth = 0;
        if (row.record) {
            const std::optional<QString> outcome = outcomeLine(row);
            // Only a sent result can be highlighted; a conference line never is.
            const bool highlighted = row.result && isSuperBowlWin(*row.result);
            const PageTextStyle outcomeStyle = seasonOutcome(highlighted, m_accent);
            const qreal stackHeight = seasonRecord().height() + (outcome ? outcomeStyle.height() : 0);
            const qreal stackTop = top + (inner - stackHeight) / 2;
            // The record is right-aligned at the top of a stack centred in the row.
            PagePaint::drawLineRight(painter, width, stackTop, seasonRecord(), *row.record);
            trailingWidth = seasonRecord().width(*row.record);
            if (outcome) {
                // The outcome may use half of the space right of the name column, e.g. width 390
                // gives (390 − 90) / 2 = 150.
                const qreal room = std::max<qreal>(0, (width - 90) / 2);
                // The fitted font gives the width the outcome will actually take, so the text
                // starts where its right edge lands on the block's edge.
                const QFont fitted = PagePaint::fittedFont(outcomeStyle.font, *outcome, room, 0.8);
                PageTextStyle shown = outcomeStyle;
                shown.font = fitted;
                const qreal outcomeWidth = std::min(shown.width(*outcome), room);
                PagePaint::drawLine(painter, QPointF(width - outcomeWidth, stackTop + seasonRecord().height()),
                                    outcomeStyle, *outcome, room, 0.8);
                trailingWidth = std::max(trailingWidth, outcomeWidth);
            }
        }
        const PageTextStyle name = m_current[i] ? textStyle(14, Weight::black, Qt::white)
                                                : textStyle(14, Weight::semibold, white(0.72));
        const QString text = row.team ? teamDisplayName(*row.team) : QStringLiteral("\u2014");
        // The name keeps clear of the trailing stack plus a 9-pixel gap, e.g. width 390 and
        // trailing 60 leave 390 − 90 − 60 − 9 = 231.
        const qreal nameRoom = std::max<qreal>(0, width - 90 - trailingWidth - (trailingWidth > 0 ? 9 : 0));
        PagePaint::drawLine(painter, QPointF(90, top + (inner - name.height()) / 2), name, text, nameRoom);
        y += h;
    }
}

CoachLeagueBlock::CoachLeagueBlock(CoachPrior prior, QColor accent, QWidget *parent)
    : PaintedBlock(parent)
    , m_prior(std::move(prior))
    , m_rows(priorRows(m_prior))
    , m_accent(accent)
{
}

std::optional<QString> CoachLeagueBlock::logOutcome(const CoachPriorSeason &season)
{
    // Unlike outcomeLine, an empty result is skipped here in favour of the postseason summary.
    if (season.result && !season.result->isEmpty())
        return *season.result;
    if (season.post && season.post->summary)
        return *season.post->summary + QStringLiteral(" POST");
    return std::nullopt;
}

QString CoachLeagueBlock::sourceLine() const
{
    // With no hand-entered sources the line is empty, and layout then draws no source text.
    const QStringList sources = m_prior.handEnteredSources();
    if (sources.isEmpty())
        return {};
    return QStringLiteral("ENTERED BY HAND \u00B7 ") + sources.join(QStringLiteral(", "));
}

qreal CoachLeagueBlock::blockHeight(qreal width) const
{
    // The height comes from the same layout run without a painter, so measuring and painting
    // cannot drift apart.
    return layout(nullptr, width);
}

void CoachLeagueBlock::paintBlock(QPainter &painter, qreal width)
{
    layout(&painter, width);
}

qreal CoachLeagueBlock::layout(QPainter *painter, qreal width) const
{
    const QString league = m_prior.league.toUpper();
    qreal y = 20;
    if (painter)
        PagePaint::drawLine(*painter, QPointF(0, y), headingStyle(), league + QStringLiteral(" CAREER"));
    y += headingStyle().height() + 8;
    if (painter)
        paintRecordRows(*painter, y, width, m_rows, RecordTableStyle::leagueBlock(), m_accent);
    y += recordRowsHeight(m_rows, RecordTableStyle::leagueBlock());

    const PageTextStyle stintTeam = textStyle(15, Weight::black, Qt::white);
    const PageTextStyle stintRecord = textStyle(15, Weight::black, white(0.85), 0, true);
    const PageTextStyle years = textStyle(11, Weight::bold, white(0.45), 0, true);
    const PageTextStyle post = textStyle(11, Weight::bold, white(0.42));
    const PageTextStyle titles = textStyle(11, Weight::black, m_accent, 0.6);
    // An absent stints list draws no stint rows.
    for (const CoachPriorStint &stint : m_prior.stints.value_or(QList<CoachPriorStint>())) {
        y += 5;
        const QString record = stint.regular && stint.regular->summary ? *stint.regular->summary
                                                                       : QStringLiteral("\u2014");
        if (painter) {
            // The record is right-aligned first, and the team name gets what remains less 8,
            // shrinking to 0.7.
            const qreal recordWidth = stintRecord.width(record);
            PagePaint::drawLineRight(*painter, width, y, stintRecord, record);
            PagePaint::drawLine(*painter, QPointF(0, y), stintTeam, stint.team.value_or(QStringLiteral("\u2014")),
                                std::max<qreal>(0, width - recordWidth - 8), 0.7);
        }
        y += stintTeam.height();
        QList<QPair<PageTextStyle, QString>> second;
        // The second line collects years, postseason summary and titles, in that order, when each
        // is present.
        if (const auto text = stint.yearsText())
            second.append({years, *text});
        if (stint.post && stint.post->summary)
            second.append({post, *stint.post->summary + QStringLiteral(" POST")});
        if (stint.titles && !stint.titles->isEmpty())
            second.append({titles, stint.titles->toUpper()});
        if (!second.isEmpty()) {
            y += 2;
            qreal lineHeight = 0;
            // The line is as tall as its tallest piece, and each piece is centred within it.
            for (const auto &piece : second)
                lineHeight = std::max(lineHeight, piece.first.height());
            qreal x = 0;
            for (const auto &[pieceStyle, text] : second) {
                if (painter) {
                    // Only the last piece, and only when it is in the accent colour, as the titles
                    // are, may shrink to 0.7.
                    const bool shrinks = &text == &second.last().second && pieceStyle.color == m_accent;
                    // Each piece advances x by its drawn width plus 8; without a painter x is
                    // unused, since only the height matters.
                    x += PagePaint::drawLine(*painter, QPointF(x, y + (lineHeight - pieceStyle.height()) / 2),
                                             pieceStyle, text, std::max<qreal>(0, width - x), shrinks ? 0.7 : 1.0)
                        + 8;
                }
            }
            y += lineHeight;
        }
        y += 5;
    }

    const QList<CoachPriorSeason> log = m_prior.log.value_or(QList<CoachPriorSeason>());
    if (!log.isEmpty()) {
        // 18 pixels of space separate the stints from the seasons heading.
        y += 18;
        if (painter)
            PagePaint::drawLine(*painter, QPointF(0, y), headingStyle(), league + QStringLiteral(" SEASONS"));
        y += headingStyle().height() + 6;
        const PageTextStyle abbr = textStyle(11, Weight::black, white(0.50));
        const PageTextStyle summary = textStyle(14, Weight::black, Qt::white, 0, true);
        for (const CoachPriorSeason &season : log) {
            y += 3;
            const qreal rowHeight = std::max(summary.height(), yearCellHeight());
            if (painter) {
                // Every text of the row stands on the summary's baseline.
                const qreal baseline = y + summary.ascent();
                paintYearCell(*painter, QPointF(0, y), rowHeight, season.year, season.div);
                // The abbreviation sits at x 59, at most 32 wide; the summary sits at x 100, at
                // most 50 wide; the outcome sits at x 159 and takes the rest.
                PagePaint::drawLine(*painter, QPointF(59, baseline - abbr.ascent()), abbr, season.abbr.value_or(QString()),
                                    32);
                PagePaint::drawLine(*painter, QPointF(100, y), summary, season.summary.value_or(QStringLiteral("\u2014")),
                                    50);
                if (const auto outcome = logOutcome(season)) {
                    const bool fromResult = season.result && !season.result->isEmpty();
                    // Outcomes from a result are a little brighter and may shrink to 0.75;
                    // postseason summaries keep full size.
                    PageTextStyle outcomeStyle = textStyle(11, Weight::semibold, white(fromResult ? 0.55 : 0.45));
                    if (fromResult && isSuperBowlWin(*season.result))
                        outcomeStyle = textStyle(11, Weight::black, m_accent);
                    PagePaint::drawLine(*painter, QPointF(159, baseline - outcomeStyle.ascent()), outcomeStyle, *outcome,
                                        std::max<qreal>(0, width - 159), fromResult ? 0.75 : 1.0);
                }
            }
            y += rowHeight + 3;
        }
    }

    const QString sources = sourceLine();
    if (!sources.isEmpty()) {
        const PageTextStyle source = textStyle(9, Weight::black, white(0.35), 0.9);
        y += 4;
        // The source text wraps across the full width, and the measured height is used both to
        // paint it and to advance y.
        const qreal h = PagePaint::wrappedHeight(source, sources, width);
        if (painter)
            PagePaint::drawWrapped(*painter, QRectF(0, y, width, h), source, sources);
        y += h;
    }
    // The block starts at 0, so the final y is its whole height.
    return y;
}

} // namespace orvanta
