#include "DaySheet.h"

#include "AccentSettings.h"
#include "CalendarCache.h"
#include "CalendarParts.h"
#include "CalendarTexts.h"
#include "DarkTheme.h"
#include "Fonts.h"
#include "LogoCache.h"
#include "PageParts.h"
#include "Shapes.h"
#include "StatusSlot.h"
#include "WindowBackground.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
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
    updateGeometry();
    update();
}

QSize DayGameList::sizeHint() const
{
    const qsizetype rows = m_games.size();
    const qreal height = rows == 0 ? 0 : rows * rowHeight + (rows - 1) * rowSpacing + 16;
    return {348, int(std::ceil(height))};
}

QRectF DayGameList::rowRect(qsizetype index) const
{
    return QRectF(16, qreal(index) * (rowHeight + rowSpacing), width() - 32, rowHeight);
}

void DayGameList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const AccentChoice accent = AccentSettings::instance().accent();
    for (qsizetype i = 0; i < m_games.size(); ++i) {
        const CalendarGame &game = m_games.at(i);
        const QRectF row = rowRect(i);
        Shapes::fillRoundedRect(painter, row, 10, QBrush(DarkTheme::white(0.05)));
        const QRectF inner = row.adjusted(14, 10, -14, -10);
        qreal x = inner.left();
        const qreal mid = inner.center().y();

        painter.setFont(Fonts::font(10, Fonts::Weight::black));
        painter.setPen(accent.color());
        painter.drawText(QRectF(x, inner.top(), 42, inner.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         game.sport.displayLabel());
        x += 42 + 10;
        m_logos->draw(painter, QRectF(x, mid - 10, 20, 20), calendar::calendarLogoURL(game.awayLogoURL), game.awayAbbr);
        x += 20 + 10;
        const QFont teamsFont = Fonts::font(14, Fonts::Weight::semibold);
        const QString teams = game.awayAbbr + QStringLiteral(" @ ") + game.homeAbbr;
        painter.setFont(teamsFont);
        painter.setPen(Qt::white);
        const qreal teamsWidth = QFontMetricsF(teamsFont).horizontalAdvance(teams);
        painter.drawText(QRectF(x, inner.top(), teamsWidth + 1, inner.height()), Qt::AlignLeft | Qt::AlignVCenter, teams);
        x += teamsWidth + 10;
        m_logos->draw(painter, QRectF(x, mid - 10, 20, 20), calendar::calendarLogoURL(game.homeLogoURL), game.homeAbbr);
        x += 20 + 10;

        painter.setFont(Fonts::font(13, Fonts::Weight::bold));
        painter.setPen(game.state == QLatin1String("in") ? accent.color() : DarkTheme::white(0.6));
        painter.drawText(QRectF(x, inner.top(), inner.right() - x, inner.height()), Qt::AlignRight | Qt::AlignVCenter,
                         calendar::dayStatusText(game));
    }
}

DaySheet::DaySheet(const QString &dayKey, QWidget *parent)
    : QDialog(parent)
    , m_dayKey(dayKey)
    , m_list(new DayGameList(this))
{
    setWindowTitle(calendar::daySheetTitle(dayKey));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(380, 300);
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
    connect(close, &QAbstractButton::clicked, this, &DaySheet::closeRequested);
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(makeStatusBar(this, &m_status));

    auto *scroll = makeClearScrollArea(this);
    setClearWidget(scroll, m_list);
    column->addWidget(scroll, 1);
    // Escape and the window's own close ask the calendar to close the sheet.
    connect(this, &QDialog::rejected, this, &DaySheet::closeRequested);
}

void DaySheet::setGames(const QList<CalendarGame> &games)
{
    m_list->setGames(games);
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
