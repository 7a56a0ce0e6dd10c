/*
 * A modal dialog lists the games of one calendar day. DaySheet builds a title row with a close
 * button, a status bar and a scroll area holding a DayGameList, which paints each game as one
 * rounded row. Games reach the list through DaySheet::setGames, which then renews the preferred
 * size that ScreenFit applies. The list's size hints measure rows with the same fonts and widths
 * that rowLayout uses to place them, and paintEvent draws each row from rowLayout, so measuring
 * and painting stay in step. The close button, Escape and the window's own close all end in
 * closeRequested.
 */
#include "DaySheet.h"

#include "AccentSettings.h"
#include "CalendarCache.h"
#include "CalendarParts.h"
#include "CalendarTexts.h"
#include "DarkTheme.h"
#include "Fonts.h"
#include "LogoCache.h"
#include "PageParts.h"
#include "ScreenFit.h"
#include "Shapes.h"
#include "StatusSlot.h"
#include "WindowBackground.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvanta {

DayGameList::DayGameList(QWidget *parent)
    : QWidget(parent)
    , m_logos(new LogoImages(this))
{
    followThemeChanges(this);
}

void DayGameList::setGames(const QList<CalendarGame> &games)
{
    // The month's re-read mostly brings the day as it was.
    if (calendar::sameGames(games, m_games))
        return;
    m_games = games;
    // The list's height follows the number of games and its width follows the longest names, so
    // the scroll area must ask for the size again.
    updateGeometry();
    update();
}


QRectF DayGameList::rowRect(qsizetype index) const
{
    // Rows are stacked with no top margin and a pitch of 40 + 8 = 48, inset 16 on each side: the
    // row at index 2 starts at y 96.
    return QRectF(16, qreal(index) * (rowHeight + rowSpacing), width() - 32, rowHeight);
}

namespace {

QFont leagueFont()
{
    return Fonts::font(10, Fonts::Weight::black);
}

QFont teamsFont()
{
    return Fonts::font(14, Fonts::Weight::semibold);
}

QFont statusFont()
{
    return Fonts::font(13, Fonts::Weight::bold);
}

// A row's pieces: the league's column, a logo, and the gap after each piece.
constexpr qreal kLeagueWidth = 42;
constexpr qreal kLogoSide = 20;
constexpr qreal kGap = 10;
// The row's side margins and its pieces besides the names and the status:
// league, away logo, home logo and the gaps between them.
constexpr qreal kRowMargins = 2 * 16 + 2 * 14;
// Together these match rowLayout: the 16 inset of rowRect and the 14 inner inset on both sides
// give 60, and league 42, away logo 20, home logo 20 and four gaps of 10 give 122.
constexpr qreal kRowPieces = kLeagueWidth + kGap + kLogoSide + kGap + kGap + kLogoSide + kGap;

} // namespace

int DayGameList::listHeight() const
{
    const qsizetype rows = m_games.size();
    // The 16 after the last row is the bottom margin. For example, 3 games give 3 × 40 + 2 × 8 +
    // 16 = 152, and no games give 0.
    return rows == 0 ? 0 : int(std::ceil(rows * rowHeight + (rows - 1) * rowSpacing + 16));
}

QSize DayGameList::sizeHint() const
{
    // Each row with its names and its whole status, its clock too.
    qreal width = leastWidth;
    const QFontMetricsF teams(teamsFont());
    const QFontMetricsF status(statusFont());
    // The width is 60 + 122 plus the names plus the status's full text, never below leastWidth
    // 348. rowLayout may shorten that status when the row is narrower.
    for (const CalendarGame &game : m_games) {
        const QString names = game.awayAbbr + QStringLiteral(" @ ") + game.homeAbbr;
        width = std::max(width, kRowMargins + kRowPieces + teams.horizontalAdvance(names)
                                    + status.horizontalAdvance(calendar::dayStatus(game).text()));
    }
    // Rounding up keeps a fractional width from cutting off the row's last pixel.
    return {int(std::ceil(width)), listHeight()};
}

QSize DayGameList::minimumSizeHint() const
{
    return {leastWidth, listHeight()};
}

DayRowLayout DayGameList::rowLayout(qsizetype index) const
{
    const CalendarGame &game = m_games.at(index);
    // The inner box is inset 14 on each side and 10 at top and bottom, leaving 20 of height, the
    // logo's side.
    const QRectF inner = rowRect(index).adjusted(14, 10, -14, -10);
    const qreal mid = inner.center().y();
    const StatusParts status = calendar::dayStatus(game);
    DayRowLayout row;
    qreal x = inner.left();
    row.league = QRectF(x, inner.top(), kLeagueWidth, inner.height());
    row.leagueText =
        QFontMetricsF(leagueFont()).elidedText(game.sport.displayLabel(), Qt::ElideRight, row.league.width());
    x += kLeagueWidth + kGap;
    row.awayLogo = QRectF(x, mid - kLogoSide / 2, kLogoSide, kLogoSide);
    x += kLogoSide + kGap;
    // The names leave the score its room; the home logo follows them.
    const QString teams = game.awayAbbr + QStringLiteral(" @ ") + game.homeAbbr;
    const QFontMetricsF teamsMetrics(teamsFont());
    const qreal scoreWidth = QFontMetricsF(statusFont()).horizontalAdvance(status.score);
    // The room for the names subtracts the home logo with its two gaps and the score's width, and
    // is clamped at 0 for a very narrow row. For example, at 348 wide the inner box runs from 30
    // to 318, the names start at 112, and a 30-wide score leaves 318 − 112 − 40 − 30 = 136.
    const qreal teamsRoom = std::max<qreal>(inner.right() - x - (kGap + kLogoSide + kGap) - scoreWidth, 0);
    row.teamsText = teamsMetrics.elidedText(teams, Qt::ElideRight, teamsRoom);
    const qreal teamsWidth = teamsMetrics.horizontalAdvance(row.teamsText);
    row.teams = QRectF(x, inner.top(), teamsWidth, inner.height());
    // The home logo follows the elided names' actual width rather than their room, so short names
    // pull it and the status leftward.
    x += teamsWidth + kGap;
    row.homeLogo = QRectF(x, mid - kLogoSide / 2, kLogoSide, kLogoSide);
    x += kLogoSide + kGap;
    // The status gets whatever is left up to the inner right edge.
    row.status = fitScoreLine(statusFont(), QRectF(x, inner.top(), inner.right() - x, inner.height()), status);
    return row;
}

void DayGameList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const AccentChoice accent = AccentSettings::instance().accent();
    for (qsizetype i = 0; i < m_games.size(); ++i) {
        const CalendarGame &game = m_games.at(i);
        const DayRowLayout row = rowLayout(i);
        Shapes::fillRoundedRect(painter, rowRect(i), 10, QBrush(DarkTheme::white(0.05)));

        painter.setFont(leagueFont());
        painter.setPen(accent.color());
        painter.drawText(row.league, Qt::AlignLeft | Qt::AlignVCenter, row.leagueText);
        m_logos->draw(painter, row.awayLogo, calendar::calendarLogoURL(game.awayLogoURL), game.awayAbbr);
        painter.setFont(teamsFont());
        painter.setPen(Qt::white);
        // The rectangle is exactly the elided text's advance, so clipping to it could cut off
        // glyph overhang.
        painter.drawText(row.teams, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, row.teamsText);
        m_logos->draw(painter, row.homeLogo, calendar::calendarLogoURL(game.homeLogoURL), game.homeAbbr);
        // Live games ("in") take the accent colour and all others are dimmed. This pen is in force
        // when the status draws.
        painter.setPen(game.state == QLatin1String("in") ? accent.color() : DarkTheme::white(0.6));
        row.status.draw(painter);
    }
}

DaySheet::DaySheet(const QString &dayKey, QWidget *parent)
    : QDialog(parent)
    , m_dayKey(dayKey)
    , m_list(new DayGameList(this))
{
    setWindowTitle(calendar::daySheetTitle(dayKey));
    setWindowModality(Qt::WindowModal);
    // The sheet is at least 380 by 300.
    setMinimumSize(leastWidth, 300);
    WindowBackground::prepareWindow(this);
    followThemeChanges(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout();
    header->setContentsMargins(16, 16, 16, 16);
    auto *title = new QLabel(calendar::daySheetTitle(dayKey), this);
    title->setFont(Fonts::rounded(18, Fonts::Weight::heavy));
    DarkTheme::setTextColor(title, Qt::white);
    header->addWidget(title);
    header->addStretch(1);
    auto *close = new SymbolButton(QStringLiteral("xmark.circle.fill"), 18, QSize(24, 24), 0.4, this);
    close->setAccessibleName(QStringLiteral("Close"));
    // The button only signals; closing the sheet is left to whoever listens.
    connect(close, &QAbstractButton::clicked, this, &DaySheet::closeRequested);
    header->addWidget(close);
    column->addLayout(header);
    // m_status is passed by address to the bar's builder, and setOfflineStatus and offlineStatus
    // use that slot afterwards.
    column->addWidget(makeStatusBar(this, &m_status));

    auto *scroll = makeClearScrollArea(this);
    setClearWidget(scroll, m_list);
    // Stretch 1 gives the scroll area all height beyond the header and status bar.
    column->addWidget(scroll, 1);
    // Escape and the window's own close ask the calendar to close the sheet.
    connect(this, &QDialog::rejected, this, &DaySheet::closeRequested);
    // Sized and centred over the calendar before it is shown, as every sheet.
    m_screenFit = new ScreenFit(this, preferredSize(), ScreenFit::Sizing::window);
}

void DaySheet::setGames(const QList<CalendarGame> &games)
{
    m_list->setGames(games);
    // Taken when the sheet opens: once open, it keeps its size.
    m_screenFit->setPreferred(preferredSize());
}

QSize DaySheet::preferredSize() const
{
    // Room for the scroll bar of a long day beside the widest row.
    const auto *scroll = findChild<const QScrollArea *>();
    // The scroll area made in the constructor is found among the children; without one the bar
    // counts as 0.
    const int bar = scroll ? scroll->verticalScrollBar()->sizeHint().width() : 0;
    // For example, a list hint of 400 and a 12-wide bar give 412, and anything under 380 becomes
    // 380. The height comes from the dialog's own hint.
    return QSize(std::max(leastWidth, m_list->sizeHint().width() + bar), sizeHint().height());
}

void DaySheet::setOfflineStatus(const QString &text)
{
    showCalendarStatus(m_status, text);
}

QString DaySheet::offlineStatus() const
{
    return m_status->offlineText();
}

void DaySheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintCalendarBackground(this, painter);
}

} // namespace orvanta
