/*
 * One football week is shown: seven days from m_weekStart, never a week earlier than the one
 * holding now. The constructor builds a stepper header and a stacked widget with a spinner page
 * (index 0) and a scroll area holding FootballWeekList (index 1); refresh pushes the view's state
 * into all of them. Showing starts the minute timer, and loadWeek puts any stored week on screen
 * before reading it. The timer calls reread, and the arrows go through shiftWeek and moveTo to
 * read. Each read is a numbered coroutine whose answer is applied only when it is newer than the
 * last applied one and the view still exists. FootballWeekList paints titles, games or an empty
 * note, at the height contentHeight computes from the same constants.
 */
#include "FootballWeekView.h"

#include "AccentSettings.h"
#include "CalendarParts.h"
#include "CalendarTexts.h"
#include "Clock.h"
#include "DarkTheme.h"
#include "Fonts.h"
#include "LogoCache.h"
#include "PageParts.h"
#include "ScoreLine.h"
#include "Shapes.h"
#include "StatusSlot.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>


namespace orvanta {

namespace {

// The section heights are: a title of 16 above and 18 of text plus 2, a game row of 36, and an
// empty note of 24. paintEvent and contentHeight both use these.
constexpr qreal kTitleHeight = 16 + 18 + 2;
constexpr qreal kRowHeight = 7 + 22 + 7;
constexpr qreal kEmptyHeight = 4 + 16 + 4;
constexpr qreal kSectionSpacing = 4;

QList<CalendarGame> gamesOf(const DayMap &byDay, const QDateTime &day)
{
    // A day absent from the map gives an empty list.
    return byDay.value(calendar::dayKey(day));
}

} // namespace

FootballWeekList::FootballWeekList(QWidget *parent)
    : QWidget(parent)
    , m_logos(new LogoImages(this))
{
    followThemeChanges(this);
}

void FootballWeekList::setWeek(const QDateTime &weekStart, const DayMap &byDay, bool unknown)
{
    // The minute's re-read mostly brings the week as it was: nothing to lay
    // out, unless the day has turned and "TODAY" must move.
    const QDate today = Clock::today();
    if (today == m_today && weekStart == m_weekStart && unknown == m_unknown
        && calendar::sameGames(byDay, m_byDay))
        return;
    m_today = today;
    m_weekStart = weekStart;
    m_byDay = byDay;
    m_unknown = unknown;
    // The height depends on how many games each day holds, so the scroll area must re-read the
    // size.
    updateGeometry();
    update();
}

qreal FootballWeekList::contentHeight() const
{
    qreal height = 0;
    for (int i = 0; i < 7; ++i) {
        const qsizetype games = gamesOf(m_byDay, calendar::addDays(m_weekStart, i)).size();
        height += kTitleHeight + kSectionSpacing;
        // Each day adds 40 for its title. An empty day adds 24, so it totals 64; a day with 2
        // games adds 2 × 36 + 4 = 76, so it totals 116. Seven empty days give 7 × 64 + 20 = 468.
        height += games == 0 ? kEmptyHeight : games * kRowHeight + (games - 1) * kSectionSpacing;
    }
    return height + 20;
}

QSize FootballWeekList::sizeHint() const
{
    // The width is fixed at 600, and the height is rounded up so the last section is not cut off.
    return {600, int(std::ceil(contentHeight()))};
}

void FootballWeekList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const AccentChoice accent = AccentSettings::instance().accent();
    const qreal right = width() - 16;
    qreal y = 0;
    for (int i = 0; i < 7; ++i) {
        const QDateTime day = calendar::addDays(m_weekStart, i);
        painter.setFont(Fonts::rounded(13, Fonts::Weight::black));
        painter.setPen(accent.color());
        painter.drawText(QRectF(16, y + 16, right - 16, 18), Qt::AlignLeft | Qt::AlignVCenter,
                         calendar::weekDayTitle(day));
        y += kTitleHeight + kSectionSpacing;

        const QList<CalendarGame> games = gamesOf(m_byDay, day);
        if (games.isEmpty()) {
            painter.setFont(Fonts::font(12));
            painter.setPen(DarkTheme::white(0.22));
            painter.drawText(QRectF(16, y + 4, right - 16, 16), Qt::AlignLeft | Qt::AlignVCenter,
                             m_unknown ? QStringLiteral("Games couldn't be loaded") : QStringLiteral("No games"));
            y += kEmptyHeight;
            continue;
        }
        for (const CalendarGame &game : games) {
            const QRectF row(0, y, width(), kRowHeight);
            Shapes::fillRoundedRect(painter, row.adjusted(10, 0, -10, 0), 8, QBrush(DarkTheme::white(0.035)));
            const qreal mid = row.center().y();
            qreal x = 16;
            painter.setFont(Fonts::font(9, Fonts::Weight::black));
            painter.setPen(DarkTheme::white(0.4));
            painter.drawText(QRectF(x, row.top(), 30, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                             game.sport.displayLabel());
            x += 30 + 8;
            // The lambda advances the shared x: 22 for the logo plus 8, then a 50-wide name box
            // plus 8, so each team takes 88. The away team starts at 16 + 38 = 54.
            const auto team = [&](const QString &logo, const QString &abbr) {
                m_logos->draw(painter, QRectF(x, mid - 11, 22, 22), calendar::calendarLogoURL(logo), abbr);
                x += 22 + 8;
                painter.setFont(Fonts::font(14, Fonts::Weight::bold));
                painter.setPen(Qt::white);
                painter.drawText(QRectF(x, row.top(), 50, row.height()), Qt::AlignLeft | Qt::AlignVCenter, abbr);
                x += 50 + 8;
            };
            team(game.awayLogoURL, game.awayAbbr);
            painter.setFont(Fonts::font(11));
            painter.setPen(DarkTheme::white(0.3));
            // The "@" is measured in the font just set, and the box gets one extra pixel so the
            // glyph is not clipped.
            const qreal atWidth = QFontMetricsF(painter.font()).horizontalAdvance(QStringLiteral("@"));
            painter.drawText(QRectF(x, row.top(), atWidth + 1, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("@"));
            x += atWidth + 8;
            team(game.homeLogoURL, game.homeAbbr);

            // From the right: the status in what the teams leave, then the
            // favoured side's line.
            const ScoreLine status = fitScoreLine(Fonts::font(13, Fonts::Weight::bold),
                                                  QRectF(x, row.top(), right - x, row.height()),
                                                  calendar::weekStatus(game));
            // The line's position depends on how wide the fitted status came out.
            const qreal statusWidth = status.rect.width();
            // Finished games ("post") are dimmed and all others take the accent, the reverse of
            // the day sheet.
            painter.setPen(game.state == QLatin1String("post") ? DarkTheme::white(0.6) : accent.color());
            status.draw(painter);
            if (const auto favorite = calendar::spreadFavorite(game)) {
                const QFont lineFont = Fonts::rounded(15, Fonts::Weight::heavy);
                const qreal lineWidth = QFontMetricsF(lineFont).horizontalAdvance(favorite->line);
                // The line ends 12 left of the status, plus 8 more when the status has any width.
                // For example, at 600 wide with right = 584 and a 60-wide status, it ends at 584 −
                // 60 − 8 − 12 = 504, and its 20-wide logo sits 5 further left of the text.
                const qreal lineRight = right - statusWidth - (statusWidth > 0 ? 8 : 0) - 12;
                painter.setFont(lineFont);
                painter.setPen(Qt::white);
                painter.drawText(QRectF(lineRight - lineWidth - 1, row.top(), lineWidth + 1, row.height()),
                                 Qt::AlignRight | Qt::AlignVCenter, favorite->line);
                m_logos->draw(painter, QRectF(lineRight - lineWidth - 5 - 20, mid - 10, 20, 20),
                              calendar::calendarLogoURL(favorite->logoURL), favorite->abbr);
            }
            y += kRowHeight + kSectionSpacing;
        }
        // This drops the spacing after a day's last row, matching (games − 1) in contentHeight.
        y -= kSectionSpacing;
    }
}

FootballWeekView::FootballWeekView(QWidget *parent)
    : QWidget(parent)
    , m_weekStart(calendar::footballWeekStart(Clock::now()))
    , m_target(m_weekStart)
{
    setAccessibleName(QStringLiteral("This Week's Football"));
    followThemeChanges(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const StepperHeader header = makeStepperHeader(this, QStringLiteral("\U0001F3C8  This Week's Football"), 20, 0.7,
                                                   14, 170, QStringLiteral("week"));
    connect(header.back, &QAbstractButton::clicked, this, &FootballWeekView::dismissRequested);
    m_status = header.status;
    m_previous = header.previous;
    // The back arrow is disabled by refresh whenever canShiftBack is false.
    connect(m_previous, &QAbstractButton::clicked, this, [this] { shiftWeek(-1); });
    m_range = header.range;
    connect(header.next, &QAbstractButton::clicked, this, [this] { shiftWeek(1); });
    column->addLayout(header.layout);
    column->addWidget(header.statusBar);
    column->addSpacing(1);

    m_content = new QStackedWidget(this);
    // The spinner must be index 0 and the scroll area index 1, because refresh picks the page by
    // that order.
    m_content->addWidget(makeSpinnerPage(1.6, m_content));
    auto *scroll = makeClearScrollArea(m_content);
    m_list = new FootballWeekList(scroll);
    setClearWidget(scroll, m_list);
    m_content->addWidget(scroll);
    column->addWidget(m_content, 1);

    // The interval is set here, but the timer only runs between showEvent and hideEvent.
    m_rereadTimer.setInterval(rereadInterval);
    connect(&m_rereadTimer, &QTimer::timeout, this, &FootballWeekView::reread);

    // Before any read, m_loading is true, so the spinner shows.
    refresh();
}

bool FootballWeekView::canShiftBack() const
{
    // Only a week strictly after the current football week can step back.
    return m_weekStart > calendar::footballWeekStart(Clock::now());
}

QString FootballWeekView::offlineStatus() const
{
    // While loading, or when the newest applied read succeeded, no offline text is shown.
    if (!m_failed || m_loading)
        return QString();
    return failureStatusText(m_failure, m_updatedAt);
}

void FootballWeekView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_rereadTimer.start();
    loadWeek();
}

void FootballWeekView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_rereadTimer.stop();
}

void FootballWeekView::loadWeek()
{
    // Only before any read has been requested, that is on the first show, does the store fill the
    // screen. Without a stored week the spinner stays until the read answers.
    if (m_requested == 0) {
        // What the store has goes on screen at once, and is replaced when
        // the week has been read again.
        const std::optional<DayMap> stored = CalendarCache::shared().cached(calendar::footballWeekKey(m_weekStart));
        m_loading = !stored;
        if (stored)
            m_byDay = *stored;
        refresh();
    }
    // A step on its way brings its own week.
    if (m_target == m_weekStart)
        read(m_weekStart, true);
}

void FootballWeekView::reread()
{
    // While a step is on its way, the tick is skipped so the old week is not read over it. Ticks
    // never prefetch.
    if (m_target == m_weekStart)
        read(m_weekStart, false);
}

void FootballWeekView::shiftWeek(int step)
{
    const QDateTime target = calendar::addDays(m_weekStart, 7 * step);
    // Stepping back from the current week gives a target before it and is refused.
    if (target < calendar::footballWeekStart(Clock::now()))
        return;
    moveTo(target);
}

void FootballWeekView::moveTo(const QDateTime &target)
{
    // m_weekStart changes only when the answer is applied; until then m_target marks the pending
    // step for loadWeek and reread.
    m_target = target;
    read(target, true);
}

QCoro::Task<> FootballWeekView::read(QDateTime start, bool prefetchNext)
{
    // The coroutine may resume after the view is gone. Members are touched only when self is still
    // set; the prefetch functions are static and need no view.
    QPointer<FootballWeekView> self(this);
    // For example, stepping to week A (read 1) and then to week B (read 2): if B answers first,
    // m_applied becomes 2 and A's later answer is dropped.
    const quint64 number = ++m_requested;
    const QString key = calendar::footballWeekKey(start);
    DayMap map = co_await CalendarCache::shared().footballWeek(key, start, calendar::addDays(start, 6),
                                                                CalendarCache::Reading::current);
    // The week is fetched into the store even when the window has closed.
    if (self && number > m_applied) {
        m_applied = number;
        m_weekStart = start;
        m_byDay = std::move(map);
        m_loading = false;
        // The failure state is taken from the store for the same key once the map has come.
        m_failed = CalendarCache::shared().loadFailed(key);
        m_failure = CalendarCache::shared().loadFailure(key);
        m_updatedAt = CalendarCache::shared().updatedAt(key);
        refresh();
        emit weekShown();
    }
    // The following week is prefetched whether or not this answer was applied.
    if (prefetchNext)
        startPrefetchAfter(start);
}

void FootballWeekView::startPrefetchAfter(const QDateTime &weekStart)
{
    const QDateTime next = calendar::addDays(weekStart, 7);
    prefetchWeek(next, calendar::addDays(next, 6));
}

QCoro::Task<> FootballWeekView::prefetchWeek(QDateTime from, QDateTime to)
{
    // The week it returns is discarded; the awaited read serves only to fill the store.
    co_await CalendarCache::shared().footballWeek(calendar::footballWeekKey(from), from, to);
}

void FootballWeekView::refresh()
{
    m_previous->setEnabled(canShiftBack());
    m_range->setText(calendar::weekRangeText(m_weekStart));
    showCalendarStatus(m_status, offlineStatus());
    // Without any answer of the week a day without games is not known to
    // have none.
    m_list->setWeek(m_weekStart, m_byDay, m_failed && !m_updatedAt.isValid());
    // Index 0 is the spinner and index 1 the list.
    m_content->setCurrentIndex(m_loading ? 0 : 1);
}

void FootballWeekView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintCalendarBackground(this, painter);
    // A one-pixel line is drawn just above the content, under the header and status bar.
    painter.fillRect(QRectF(0, m_content->geometry().top() - 1, width(), 1), DarkTheme::white(0.08));
}

} // namespace orvanta
