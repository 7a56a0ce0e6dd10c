/*
 * Paints the crew page's blocks: a name header, titled cards for tendencies, flags per quarter and
 * counted lists, a games list, a fixed disclaimer, and a clickable crew row. Each PaintedBlock
 * subclass pairs blockHeight with paintBlock, and both walk the same vertical offsets, so changing
 * a gap in one needs the same change in the other. CrewCard draws the rounded background and
 * title, then hands the inner area, inset by cardPadding on each side, to a subclass's
 * contentHeight and paintContent. Text metrics come from PageTextStyle values built on rounded
 * fonts. CrewRow is a button that re-emits clicked as tapped.
 */
#include "CrewBlocks.h"

#include "FocusRing.h"
#include "Fonts.h"
#include "GameCrew.h"
#include "Icons.h"
#include "NameLines.h"
#include "PageDates.h"
#include "PagePaint.h"
#include "Shapes.h"

#include <QPainter>

#include <algorithm>

namespace orvanta {

using Fonts::Weight;
using PagePaint::white;

namespace {

// Tracking and the tabular flag default off. The tabular flag is passed through for number
// columns.
PageTextStyle textStyle(qreal size, Weight weight, QColor color, qreal tracking = 0, bool tabular = false)
{
    return PageTextStyle{Fonts::rounded(size, weight, tracking), color, tabular};
}

constexpr qreal cardPadding = 14;

} // namespace

CrewHeader::CrewHeader(const CrewDetail &crew, QColor accent, QWidget *parent)
    : PaintedBlock(parent)
    , m_accent(accent)
{
    // The name is split into a smaller first line and a large second line, both uppercased. A
    // missing game count reads "CREW  ·  0 GAMES".
    const NameLines lines = splitNameLines(crew.name);
    m_first = lines.first.toUpper();
    m_second = lines.second.toUpper();
    m_games = QStringLiteral("CREW  \u00B7  %1 GAMES").arg(crew.games.value_or(0));
}

namespace {
PageTextStyle headerFirst() { return textStyle(17, Weight::semibold, white(0.62), 0.9); }
PageTextStyle headerName() { return textStyle(40, Weight::black, Qt::white); }
} // namespace

qreal CrewHeader::blockHeight(qreal) const
{
    // The first line's height counts only when it has text, mirroring paintBlock. The name and
    // games lines are separated by 4.
    return (m_first.isEmpty() ? 0 : headerFirst().height()) + headerName().height() + 4
        + textStyle(14, Weight::black, m_accent, 1.2).height();
}

void CrewHeader::paintBlock(QPainter &painter, qreal width)
{
    // A 20 margin sits on each side, and the room is clamped at 0 so a very narrow block passes no
    // negative width.
    const qreal room = std::max<qreal>(0, width - 40);
    qreal y = 0;
    if (!m_first.isEmpty()) {
        PagePaint::drawLine(painter, QPointF(20, y), headerFirst(), m_first, room);
        y += headerFirst().height();
    }
    PagePaint::drawDecorated(painter, QPointF(20, y), headerName(), m_second, DizazodeVevu{1.6, true, 2}, room);
    y += headerName().height() + 4;
    PagePaint::drawLine(painter, QPointF(20, y), textStyle(14, Weight::black, m_accent, 1.2), m_games, room);
}

CrewCard::CrewCard(QString title, QColor accent, QWidget *parent)
    : PaintedBlock(parent)
    , m_accent(accent)
    , m_title(std::move(title))
{
}

namespace {
PageTextStyle cardTitle(const QColor &accent) { return textStyle(10, Weight::black, accent, 1.2); }
} // namespace

qreal CrewCard::blockHeight(qreal width) const
{
    // Padding, title, an 8 gap, content, then padding. The content width excludes both side
    // paddings, the same width paintContent receives.
    return cardPadding + cardTitle(m_accent).height() + 8 + contentHeight(width - 2 * cardPadding) + cardPadding;
}

void CrewCard::paintBlock(QPainter &painter, qreal width)
{
    // The background fills the widget's current height, not a recomputed blockHeight.
    Shapes::fillRoundedRect(painter, QRectF(0, 0, width, height()), 14, white(0.035));
    PagePaint::drawLine(painter, QPointF(cardPadding, cardPadding), cardTitle(m_accent), m_title,
                        width - 2 * cardPadding);
    paintContent(painter, QPointF(cardPadding, cardPadding + cardTitle(m_accent).height() + 8),
                 width - 2 * cardPadding);
}

namespace {
PageTextStyle tendencyTitle() { return textStyle(11, Weight::black, white(0.45), 1.1); }
PageTextStyle tendencyVerdict(const QColor &accent)
{
    QColor color = accent;
    // The verdict keeps the accent's colour at 85% of its alpha.
    color.setAlphaF(accent.alphaF() * 0.85);
    return textStyle(10, Weight::black, color, 0.7);
}
PageTextStyle tendencyLeague() { return textStyle(11, Weight::black, white(0.30), 0, true); }
PageTextStyle tendencyValue() { return textStyle(24, Weight::black, Qt::white, 0, true); }
} // namespace

CrewTendenciesCard::CrewTendenciesCard(const CrewPage &page, QColor accent, QWidget *parent)
    : CrewCard(QStringLiteral("TENDENCIES"), accent, parent)
    , m_rows(tendencyRows(page))
{
}

qreal CrewTendenciesCard::rowHeight(const CrewTendencyRow &row) const
{
    // The left column is the title plus, when a verdict exists, a 2 gap and the verdict. The row
    // is the taller of that column and the value, with 7 above and below.
    const qreal left = tendencyTitle().height() + (row.verdict ? 2 + tendencyVerdict(m_accent).height() : 0);
    return 7 + std::max(left, tendencyValue().height()) + 7;
}

qreal CrewTendenciesCard::contentHeight(qreal) const
{
    qreal h = 0;
    for (const CrewTendencyRow &row : m_rows)
        h += rowHeight(row);
    return h;
}

void CrewTendenciesCard::paintContent(QPainter &painter, QPointF topLeft, qreal width)
{
    qreal y = topLeft.y();
    const qreal right = topLeft.x() + width;
    for (const CrewTendencyRow &row : m_rows) {
        const qreal h = rowHeight(row);
        // inner excludes the 14 points of padding, so the value, league and left column each
        // centre within it.
        const qreal inner = h - 14;
        const qreal valueWidth = tendencyValue().width(row.value);
        PagePaint::drawLineRight(painter, right, y + 7 + (inner - tendencyValue().height()) / 2, tendencyValue(),
                                 row.value);
        // used counts the width taken from the right by the value and, if present, the league and
        // its 10 gap. The title and verdict get what remains minus a 6 gap.
        qreal used = valueWidth;
        if (row.league) {
            const qreal leagueRight = right - valueWidth - 10;
            PagePaint::drawLineRight(painter, leagueRight, y + 7 + (inner - tendencyLeague().height()) / 2,
                                     tendencyLeague(), *row.league);
            used += 10 + tendencyLeague().width(*row.league);
        }
        const qreal room = std::max<qreal>(0, width - used - 6);
        const qreal leftHeight = tendencyTitle().height() + (row.verdict ? 2 + tendencyVerdict(m_accent).height() : 0);
        qreal ly = y + 7 + (inner - leftHeight) / 2;
        PagePaint::drawLine(painter, QPointF(topLeft.x(), ly), tendencyTitle(), row.title, room);
        if (row.verdict) {
            ly += tendencyTitle().height() + 2;
            PagePaint::drawLine(painter, QPointF(topLeft.x(), ly), tendencyVerdict(m_accent), *row.verdict, room);
        }
        y += h;
    }
}

namespace {
PageTextStyle quarterValue() { return textStyle(15, Weight::heavy, Qt::white, 0, true); }
PageTextStyle quarterLabel() { return textStyle(11, Weight::black, white(0.40)); }
} // namespace

CrewQuarterCard::CrewQuarterCard(QList<double> quarters, QColor accent, QWidget *parent)
    : CrewCard(QStringLiteral("FLAGS BY QUARTER, PER GAME"), accent, parent)
    , m_quarters(std::move(quarters))
{
}

qreal CrewQuarterCard::contentHeight(qreal) const
{
    // The height is fixed regardless of the data: 4, value, 6, the maximum bar, 6, label. Bars of
    // any size then fit.
    return 4 + quarterValue().height() + 6 + quarterBarMaxHeight + 6 + quarterLabel().height();
}

void CrewQuarterCard::paintContent(QPainter &painter, QPointF topLeft, qreal width)
{
    // One scale is computed from all quarters and passed to every bar, so bar heights share a
    // common basis.
    const qreal scale = quarterScale(m_quarters);
    // Four columns with three 12-point gaps. For example, a width of 300 gives (300 - 36) / 4 = 66
    // per column.
    const qreal columnWidth = std::max<qreal>(0, (width - 3 * 12) / 4);
    const qreal bottom = topLeft.y() + contentHeight(width);
    // At most four quarters are drawn; extra values are ignored, and fewer leave the later columns
    // empty.
    for (qsizetype i = 0; i < m_quarters.size() && i < 4; ++i) {
        const qreal x = topLeft.x() + i * (columnWidth + 12);
        // Each column is laid out upward from the label at the block's bottom. The bar sits 6
        // above the label, and the value 6 above the bar.
        const qreal labelTop = bottom - quarterLabel().height();
        const QString label = QStringLiteral("Q%1").arg(i + 1);
        PagePaint::drawLine(painter, QPointF(x + (columnWidth - quarterLabel().width(label)) / 2, labelTop),
                            quarterLabel(), label);
        const qreal barHeight = quarterBarHeight(m_quarters[i], scale);
        const qreal barTop = labelTop - 6 - barHeight;
        Shapes::fillRoundedRect(painter, QRectF(x, barTop, columnWidth, barHeight), 4,
                                i == 3 ? m_accent : white(0.22));
        // One decimal place, so 2.04 prints "2.0".
        const QString value = QString::asprintf("%.1f", m_quarters[i]);
        PagePaint::drawLine(painter,
                            QPointF(x + (columnWidth - quarterValue().width(value)) / 2,
                                    barTop - 6 - quarterValue().height()),
                            quarterValue(), value, columnWidth);
    }
}

struct CrewCountCard::Look
{
    PageTextStyle name, count;
    qreal padding;
};

namespace {
CrewCountCard::Look countLook(bool mostCalled, const QColor &accent);
}

CrewCountCard::CrewCountCard(QString title, QColor accent, bool mostCalled, QWidget *parent)
    : CrewCard(std::move(title), accent, parent)
    , m_mostCalled(mostCalled)
{
}

CrewCountCard *CrewCountCard::mostCalled(const QList<CrewTypeCount> &types, QColor accent, QWidget *parent)
{
    auto *card = new CrewCountCard(QStringLiteral("MOST CALLED"), accent, true, parent);
    // Type names are uppercased, and each count is shown as a plain number.
    for (const CrewTypeCount &type : types)
        card->m_rows.append({type.type.toUpper(), QString::number(type.n)});
    return card;
}

CrewCountCard *CrewCountCard::worksWith(const QList<CrewMate> &mates, QColor accent, QWidget *parent)
{
    auto *card = new CrewCountCard(QStringLiteral("WORKS WITH"), accent, false, parent);
    // Only the first maxShownCrewmates mates are kept. The min keeps the count no larger than the
    // list, which QList::first requires.
    for (const CrewMate &mate : mates.first(std::min(mates.size(), maxShownCrewmates)))
        card->m_rows.append({mate.name, QString::number(mate.games) + QStringLiteral(" G")});
    return card;
}

namespace {
CrewCountCard::Look countLook(bool mostCalled, const QColor &accent)
{
    // Most-called rows use a larger accent count and padding 5. Works-with rows use a larger name,
    // a dim count and padding 4.
    if (mostCalled)
        return {textStyle(13, Weight::black, white(0.90)), textStyle(18, Weight::heavy, accent, 0, true), 5};
    return {textStyle(14, Weight::heavy, white(0.92)), textStyle(12, Weight::black, white(0.35), 0, true), 4};
}
} // namespace

qreal CrewCountCard::contentHeight(qreal) const
{
    const Look look = countLook(m_mostCalled, m_accent);
    // Every row has the same height: twice the padding plus the taller of name and count.
    return m_rows.size() * (2 * look.padding + std::max(look.name.height(), look.count.height()));
}

void CrewCountCard::paintContent(QPainter &painter, QPointF topLeft, qreal width)
{
    const Look look = countLook(m_mostCalled, m_accent);
    const qreal inner = std::max(look.name.height(), look.count.height());
    qreal y = topLeft.y();
    for (const auto &[name, count] : m_rows) {
        const qreal top = y + look.padding;
        const qreal countWidth = look.count.width(count);
        // The count is placed first at the right edge, so the name's room is the width minus the
        // count's width and an 8 gap.
        PagePaint::drawLineRight(painter, topLeft.x() + width, top + (inner - look.count.height()) / 2, look.count,
                                 count);
        PagePaint::drawLine(painter, QPointF(topLeft.x(), top + (inner - look.name.height()) / 2), look.name, name,
                            std::max<qreal>(0, width - countWidth - 8));
        y += inner + 2 * look.padding;
    }
}

namespace {
PageTextStyle gamesTitle() { return textStyle(11, Weight::black, white(0.40), 1.4); }
PageTextStyle gameDate() { return textStyle(13, Weight::heavy, Qt::white, 0, true); }
PageTextStyle gameMatch() { return textStyle(14, Weight::black, white(0.92)); }
PageTextStyle gameSplit() { return textStyle(13, Weight::black, white(0.35), 0, true); }
PageTextStyle gameTotal(const QColor &accent) { return textStyle(18, Weight::heavy, accent, 0, true); }
} // namespace

CrewGamesList::CrewGamesList(const QList<CrewGame> &games, QColor accent, QWidget *parent)
    : PaintedBlock(parent)
    , m_games(games.first(std::min(games.size(), maxShownCrewGames)))
    , m_accent(accent)
{
}

qreal CrewGamesList::rowHeight() const
{
    return 8 + std::max({gameDate().height(), gameMatch().height(), gameTotal(m_accent).height()}) + 8;
}

qreal CrewGamesList::blockHeight(qreal) const
{
    // A 26 top margin, the title, a 6 gap, the rows, and a 1-point divider between each pair.
    // Three games add 2 points, and the max keeps an empty list from subtracting.
    return 26 + gamesTitle().height() + 6 + m_games.size() * rowHeight() + std::max<qsizetype>(0, m_games.size() - 1);
}

void CrewGamesList::paintBlock(QPainter &painter, qreal width)
{
    PagePaint::drawLine(painter, QPointF(20, 26), gamesTitle(), QStringLiteral("GAMES"), width - 40);
    qreal y = 26 + gamesTitle().height() + 6;
    const qreal inner = rowHeight() - 16;
    for (qsizetype i = 0; i < m_games.size(); ++i) {
        const CrewGame &game = m_games[i];
        if (i > 0) {
            // A divider comes before every row but the first, matching the count in blockHeight.
            painter.fillRect(QRectF(0, y, width, 1), white(0.05));
            y += 1;
        }
        const qreal top = y + 8;
        auto centred = [&](const PageTextStyle &s) { return top + (inner - s.height()) / 2; };
        // The date gets a fixed 54-wide column, and an absent date passes an empty string to
        // shortDate.
        PagePaint::drawLine(painter, QPointF(20, centred(gameDate())), gameDate(), pagedates::shortDate(game.date.value_or(QString())),
                            54);
        const QString total = QString::number(game.flags.value_or(0));
        const PageTextStyle totalStyle = gameTotal(m_accent);
        PagePaint::drawLineRight(painter, width - 20, centred(totalStyle), totalStyle, total);
        const QString split = flagSplitText(game);
        // The split text ends 32 plus a 10 gap left of the right margin, leaving that space for
        // the total.
        const qreal splitRight = width - 20 - 32 - 10;
        PagePaint::drawLineRight(painter, splitRight, centred(gameSplit()), gameSplit(), split);
        // Reads "away  @  home", and an absent side becomes empty.
        const QString match = game.away.value_or(QString()) + QStringLiteral("  @  ") + game.home.value_or(QString());
        const qreal matchLeft = 20 + 54 + 10;
        // The match gets the space between the date column and the split text, less a 6 gap,
        // clamped at 0.
        PagePaint::drawLine(painter, QPointF(matchLeft, centred(gameMatch())), gameMatch(), match,
                            std::max<qreal>(0, splitRight - gameSplit().width(split) - 6 - matchLeft));
        y += rowHeight();
    }
}

CrewDisclaimer::CrewDisclaimer(QWidget *parent)
    : PaintedBlock(parent)
{
}

QString CrewDisclaimer::text()
{
    return QStringLiteral("Crew totals, not one official's calls \u2014 the feed never says who threw a flag, so "
                          "everything here is filed under the referee as crew chief. These are tendencies, not "
                          "grades: no public data says whether a call was correct.");
}

namespace {
PageTextStyle disclaimerStyle() { return textStyle(12, Weight::medium, white(0.32)); }
} // namespace

qreal CrewDisclaimer::blockHeight(qreal width) const
{
    // A 22 top margin over the wrapped text. The wrap width is at least 1, and the last two
    // arguments match drawWrapped so the measured and painted text agree.
    return 22 + PagePaint::wrappedHeight(disclaimerStyle(), text(), std::max<qreal>(1, width - 40), 0, 2);
}

void CrewDisclaimer::paintBlock(QPainter &painter, qreal width)
{
    PagePaint::drawWrapped(painter, QRectF(20, 22, std::max<qreal>(1, width - 40), height()), disclaimerStyle(), text(),
                           0, 2);
}

namespace {
PageTextStyle rowLabel() { return textStyle(11, Weight::black, white(0.45), 1.3); }
PageTextStyle rowName() { return textStyle(16, Weight::black, Qt::white, 0.5); }
} // namespace

CrewRow::CrewRow(const CrewChief &chief, const QColor &accent, QWidget *parent)
    : QAbstractButton(parent)
    , m_name(chief.name)
    , m_accent(accent)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Crew ") + chief.name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The focus ring uses radius 12, the same as the painted background.
    FocusRing::follow(this, 12);
    connect(this, &QAbstractButton::clicked, this, &CrewRow::tapped);
}

QSize CrewRow::sizeHint() const
{
    // The row height is 11 above and below the tallest of a 12-point icon allowance, the label and
    // the name.
    const qreal inner = std::max({qreal(12), rowLabel().height(), rowName().height()});
    // The preferred width sums the margins, icon, gaps, label, uppercased name and chevron, so a
    // longer name widens the hint.
    const qreal width = 14 + 12 + 9 + rowLabel().width(QStringLiteral("CREW")) + 9 + rowName().width(m_name.toUpper())
        + 6 + 11 + 14;
    return QSize(int(std::ceil(width)), int(std::ceil(11 + inner + 11)));
}

QSize CrewRow::minimumSizeHint() const
{
    // The row may shrink to 120 wide. paintEvent then limits the name to the room before the
    // chevron.
    return QSize(120, sizeHint().height());
}

void CrewRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF frame = rect();
    // A pressed row uses a brighter fill.
    Shapes::fillRoundedRect(painter, frame, 12, white(isDown() ? 0.07 : 0.04));
    const qreal mid = frame.center().y();
    qreal x = 14;
    Icons::draw(painter, QRectF(x, mid - 8, 14, 16), QStringLiteral("flag.checkered"), white(0.45), 12);
    x += 14 + 9;
    // drawLine's return value is added to x, so the name starts 9 after the label's drawn width.
    x += PagePaint::drawLine(painter, QPointF(x, mid - rowLabel().height() / 2), rowLabel(), QStringLiteral("CREW")) + 9;
    // The chevron is placed from the right edge first, so the name's room ends 6 before it and
    // never overlaps.
    const qreal chevronLeft = frame.right() - 14 - 11;
    Icons::draw(painter, QRectF(chevronLeft, mid - 8, 11, 16), QStringLiteral("chevron.right"), m_accent, 11);
    PagePaint::drawDecorated(painter, QPointF(x, mid - rowName().height() / 2), rowName(), m_name.toUpper(),
                             DizazodeVevu{1.0, true, 1}, std::max<qreal>(0, chevronLeft - 6 - x));
}

} // namespace orvanta
