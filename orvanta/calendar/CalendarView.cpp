/*
 * Shows a month of games as a painted calendar grid, with a header, league pills and a note laid
 * over the grid when a load fails. CalendarView builds a stack whose page 0 is a spinner and page
 * 1 holds the MonthGrid with the FailureNote in the same layout cell. Loads begin in startLoad or
 * reread and run in the load coroutine, which awaits CalendarCache, drops any answer that a newer
 * load has overtaken, and keeps old days when a reload of the same selection fails. refresh then
 * pushes the state to the pills, grid, note, status and any open DaySheet. MonthGrid emits
 * dayChosen only for days that have games, and the view answers by opening one DaySheet over the
 * window.
 */
#include "CalendarView.h"

#include "AccentSettings.h"
#include "CalendarParts.h"
#include "CalendarTexts.h"
#include "Clock.h"
#include "DarkTheme.h"
#include "DaySheet.h"
#include "FavoritesStore.h"
#include "Fonts.h"
#include "Icons.h"
#include "LogoCache.h"
#include "PageParts.h"
#include "Shapes.h"
#include "StatusSlot.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvanta {

namespace {

// Grid metrics shared by cellRect, minimumGridHeight and paintEvent; kMinimumCell is the 92-pixel
// floor the header promises.
constexpr qreal kHeaderHeight = 22;
constexpr qreal kSpacing = 6;
constexpr qreal kSide = 10;
constexpr qreal kBottom = 10;
constexpr qreal kMinimumCell = 92;

// Laid over the grid when the month's games could not be had: a failed
// load is not a month without games.
class FailureNote : public QWidget
{
public:
    // Mouse events pass through the note, so clicks still reach the grid under it; refresh decides
    // when it shows.
    explicit FailureNote(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    // Only a failure with no answer sends the user to their connection.
    void setFailure(bool partial, const FetchFailure &failure)
    {
        // A partial failure takes precedence over the failure kind, so partial=true with an
        // unreadable answer still reads "Some games couldn't be loaded".
        const QString text = partial ? QStringLiteral("Some games couldn't be loaded")
            : failure.isUnreadable() ? QStringLiteral("Couldn't read the calendar")
                                     : QStringLiteral("Couldn't load the calendar");
        // The minute's reread usually repeats the same failure, so returning here avoids a
        // relayout and repaint.
        if (text == m_title && failure == m_failure)
            return;
        m_title = text;
        m_failure = failure;
        // sizeHint depends on both text widths, and the layout centres the note by its size hint.
        updateGeometry();
        update();
    }
    QString title() const { return m_title; }
    QString subtitle() const
    {
        const QString retry = QStringLiteral("Change the month or reopen to try again.");
        // The none and noAnswer kinds both fall through to the connection message.
        switch (m_failure.kind) {
        case FetchFailure::Kind::unreadable:
            return QStringLiteral("The server's answer could not be read. ") + retry;
        case FetchFailure::Kind::errorStatus:
            return failureName(m_failure) + QStringLiteral(". ") + retry;
        case FetchFailure::Kind::none:
        case FetchFailure::Kind::noAnswer:
            break;
        }
        return QStringLiteral("Check your connection. ") + retry;
    }

    QSize sizeHint() const override
    {
        // Width is the wider of the two lines plus padding on each side; a 280-pixel subtitle
        // under a 200-pixel title gives 280 + 44 = 324.
        const qreal width = std::max(QFontMetricsF(titleFont()).horizontalAdvance(m_title),
                                     QFontMetricsF(subtitleFont()).horizontalAdvance(subtitle()));
        return {int(std::ceil(width)) + 2 * kPad, int(std::ceil(contentHeight())) + 2 * kPad};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        // The half-pixel inset keeps the 1-pixel stroke on pixel centres and inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        Shapes::fillRoundedRect(painter, box, 14, QColor(0, 0, 0, 200));
        Shapes::strokeRoundedRect(painter, box, 14, DarkTheme::white(0.12), 1);
        qreal y = kPad;
        // Only noAnswer gets the crossed-out wifi symbol; every other kind shows the retry arrow.
        Icons::draw(painter, QRectF(0, y, width(), kSymbol),
                    m_failure.kind == FetchFailure::Kind::noAnswer ? QStringLiteral("wifi.slash")
                                                                   : QStringLiteral("arrow.clockwise"),
                    DarkTheme::white(0.35), kSymbol);
        // The paint steps (symbol, 10, title, 6, subtitle) must add up to the same total as
        // contentHeight, or the text overflows the sized box.
        y += kSymbol + 10;
        const qreal titleHeight = QFontMetricsF(titleFont()).height();
        painter.setFont(titleFont());
        painter.setPen(DarkTheme::white(0.7));
        painter.drawText(QRectF(0, y, width(), titleHeight), Qt::AlignCenter, m_title);
        y += titleHeight + 6;
        painter.setFont(subtitleFont());
        painter.setPen(DarkTheme::white(0.4));
        painter.drawText(QRectF(0, y, width(), QFontMetricsF(subtitleFont()).height()), Qt::AlignCenter, subtitle());
    }

private:
    static constexpr int kPad = 22;
    static constexpr qreal kSymbol = 30;
    static QFont titleFont() { return Fonts::rounded(16, Fonts::Weight::semibold); }
    static QFont subtitleFont() { return Fonts::rounded(12); }
    qreal contentHeight() const
    {
        return kSymbol + 10 + QFontMetricsF(titleFont()).height() + 6 + QFontMetricsF(subtitleFont()).height();
    }

    QString m_title;
    // Until setFailure runs, the subtitle defaults to the connection message.
    FetchFailure m_failure = FetchFailure::noAnswer();
};

} // namespace

MonthGrid::MonthGrid(QWidget *parent)
    : QWidget(parent)
    , m_logos(new LogoImages(this))
{
    // Strong focus lets arrow, Enter and Space keys reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    followThemeChanges(this);
}

void MonthGrid::setMonth(const QDateTime &monthStart, const DayMap &byDay, const QMap<Sport, QStringList> &favorites)
{
    // The minute's re-read mostly brings the month as it was: nothing to
    // paint, unless the day has turned and today's ring must move.
    const QDate today = Clock::today();
    // Every input is compared, and the game maps through sameGames, so an unchanged reread costs
    // no repaint.
    if (today == m_today && monthStart == m_month && favorites == m_favorites
        && calendar::sameGames(byDay, m_byDay))
        return;
    m_today = today;
    const bool monthChanged = m_month != monthStart;
    m_month = monthStart;
    m_byDay = byDay;
    m_favorites = favorites;
    // Weeks and keyboard focus reset only on a new month, so a reread of the same month keeps the
    // focused day.
    if (monthChanged) {
        m_weeks = calendar::monthWeeks(monthStart);
        m_focused = monthStart.toTimeZone(Clock::timeZone()).date();
        // The minimum height is what makes the enclosing scroll area scroll once cells would drop
        // below 92 pixels.
        setMinimumHeight(minimumGridHeight());
    }
    update();
}

int MonthGrid::minimumGridHeight() const
{
    const qsizetype rows = std::max<qsizetype>(m_weeks.size(), 1);
    // Five rows give 22 + 10 + 6·6 + 92·5 = 528; an empty week list counts as one row (136) so the
    // grid never asks for nothing.
    return int(std::ceil(kHeaderHeight + kBottom + kSpacing * (rows + 1) + kMinimumCell * rows));
}

qreal MonthGrid::cellHeight() const
{
    return calendar::gridSizing(height(), int(m_weeks.size())).cellHeight;
}

QRectF MonthGrid::cellRect(int row, int column) const
{
    // Seven columns share the width left after two side margins and six gaps; at a width of 720
    // each is (720 − 20 − 36) / 7 ≈ 94.9.
    const qreal width = (this->width() - 2 * kSide - 6 * kSpacing) / 7;
    const qreal height = cellHeight();
    // Row 0 starts at 28, below the weekday header and one gap.
    const qreal top = kHeaderHeight + kSpacing + row * (height + kSpacing);
    return QRectF(kSide + column * (width + kSpacing), top, width, height);
}

bool MonthGrid::marksFavorite(const CalendarGame &game) const
{
    // A favourite is matched only within the game's own sport, so the same team ID in another
    // league does not count.
    return isFavoriteTeam(m_favorites, game.sport, game.homeID) || isFavoriteTeam(m_favorites, game.sport, game.awayID);
}

std::optional<QDate> MonthGrid::dayAt(const QPointF &point) const
{
    // Points in gaps or margins find no cell and return nullopt; padding cells return their empty
    // optional, which callers reject the same way.
    for (int row = 0; row < m_weeks.size(); ++row) {
        for (int column = 0; column < 7; ++column) {
            if (cellRect(row, column).contains(point))
                return m_weeks.at(row).at(column);
        }
    }
    return std::nullopt;
}

void MonthGrid::choose(const QDate &day)
{
    // The key is built from noon of that day in the clock's zone, the same way paintEvent builds
    // it, so a click finds exactly the games drawn in that cell.
    const QString key = calendar::dayKey(QDateTime(day, QTime(12, 0), Clock::timeZone()));
    if (!m_byDay.value(key).isEmpty())
        emit dayChosen(key);
}

void MonthGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A click moves focus even to a day without games; choose then ignores that day.
    if (const auto day = dayAt(event->position())) {
        m_focused = *day;
        choose(*day);
        update();
    }
}

void MonthGrid::keyPressEvent(QKeyEvent *event)
{
    // Arrow moves stay inside the month instead of wrapping: from the 3rd, Up gives the 4th of the
    // previous month, which is rejected, so focus stays put.
    const QDate first = m_month.toTimeZone(Clock::timeZone()).date();
    const QDate last = first.addDays(first.daysInMonth() - 1);
    int move = 0;
    switch (event->key()) {
    case Qt::Key_Left: move = -1; break;
    case Qt::Key_Right: move = 1; break;
    case Qt::Key_Up: move = -7; break;
    case Qt::Key_Down: move = 7; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Enter, Return and Space act on the focused day just as a click would; any other key goes to
    // QWidget's handler.
    case Qt::Key_Space:
        choose(m_focused);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    const QDate next = m_focused.addDays(move);
    if (next >= first && next <= last) {
        m_focused = next;
        update();
    }
}

void MonthGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const AccentChoice accent = AccentSettings::instance().accent();

    // Sunday comes first to match the column order of monthWeeks.
    static const QStringList weekdays{QStringLiteral("SUN"), QStringLiteral("MON"), QStringLiteral("TUE"),
                                      QStringLiteral("WED"), QStringLiteral("THU"), QStringLiteral("FRI"),
                                      QStringLiteral("SAT")};
    painter.setFont(Fonts::font(10, Fonts::Weight::bold));
    painter.setPen(DarkTheme::white(0.35));
    for (int column = 0; column < 7; ++column) {
        // Labels take their x positions from row 0, so they line up with the cells below at any
        // width.
        const QRectF cell = cellRect(0, column);
        painter.drawText(QRectF(cell.left(), 0, cell.width(), kHeaderHeight), Qt::AlignCenter, weekdays.at(column));
    }

    const qreal height = cellHeight();
    // Font and chip sizes follow the current cell height, which varies with the available height.
    const calendar::DayCellSizes sizes = calendar::dayCellSizes(height);
    const QDate today = Clock::today();
    for (int row = 0; row < m_weeks.size(); ++row) {
        for (int column = 0; column < 7; ++column) {
            const std::optional<QDate> &day = m_weeks.at(row).at(column);
            if (!day)
                continue;
            const QRectF cell = cellRect(row, column);
            const QPainterPath shape = Shapes::roundedRect(cell, 8);
            Shapes::fill(painter, shape, QBrush(DarkTheme::white(0.04)));

            const QFont numberFont = Fonts::font(sizes.dayFont, Fonts::Weight::bold);
            painter.setFont(numberFont);
            painter.setPen(DarkTheme::white(0.85));
            const qreal numberHeight = QFontMetricsF(numberFont).height();
            const QRectF inner = cell.adjusted(6, 6, -6, -6);
            painter.drawText(QRectF(inner.left(), inner.top(), inner.width(), numberHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, QString::number(day->day()));

            const QString key = calendar::dayKey(QDateTime(*day, QTime(12, 0), Clock::timeZone()));
            const QList<CalendarGame> games = m_byDay.value(key);
            // At most four games are drawn; the loop can stop sooner when the next chip would pass
            // the cell's inner bottom by more than half a pixel.
            const qsizetype shown = std::min<qsizetype>(games.size(), 4);
            qreal y = inner.top() + numberHeight + 2;
            const qreal chip = sizes.chip;
            for (qsizetype i = 0; i < shown; ++i) {
                const CalendarGame &game = games.at(i);
                if (y + chip > inner.bottom() + 0.5)
                    break;
                // The away logo sits left and the home logo right, then the star, which is half a
                // chip tall and centred on the row.
                m_logos->draw(painter, QRectF(inner.left(), y, chip, chip), calendar::calendarLogoURL(game.awayLogoURL),
                              game.awayAbbr);
                m_logos->draw(painter, QRectF(inner.left() + chip + 2, y, chip, chip),
                              calendar::calendarLogoURL(game.homeLogoURL), game.homeAbbr);
                if (marksFavorite(game)) {
                    const qreal star = chip * 0.5;
                    Icons::draw(painter, QRectF(inner.left() + 2 * chip + 4, y + (chip - star) / 2, star + 2, star),
                                QStringLiteral("star.fill"), accent.color(), star);
                }
                y += chip + 2;
            }
            // The count covers the games beyond the first four; six games show "+2".
            if (games.size() > shown) {
                painter.setFont(Fonts::font(sizes.dayFont, Fonts::Weight::heavy));
                painter.setPen(accent.color());
                painter.drawText(inner, Qt::AlignRight | Qt::AlignBottom,
                                 QStringLiteral("+") + QString::number(games.size() - shown));
            }
            if (*day == today)
                Shapes::stroke(painter, shape, accent.shapeStyle(), 2);
            // The focus ring shows only after keyboard navigation, so mouse users see just today's
            // accent ring.
            if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange) && *day == m_focused)
                Shapes::stroke(painter, Shapes::roundedRect(cell.adjusted(2, 2, -2, -2), 6),
                               QBrush(DarkTheme::white(0.5)), 1);
        }
    }
}

// m_myTeams is initialised from m_favSports, which works because m_favSports is declared before
// it; a view with favourites opens on My Teams for the current month.
CalendarView::CalendarView(QMap<Sport, QStringList> favSports, QWidget *parent)
    : QWidget(parent)
    , m_favSports(std::move(favSports))
    , m_myTeams(!m_favSports.isEmpty())
    , m_month(calendar::startOfMonth(Clock::now()))
{
    setAccessibleName(QStringLiteral("Calendar"));
    followThemeChanges(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const StepperHeader header =
        makeStepperHeader(this, QStringLiteral("Calendar"), 22, 1.0, 15, 150, QStringLiteral("month"));
    connect(header.back, &QAbstractButton::clicked, this, &CalendarView::dismissRequested);
    m_status = header.status;
    m_previous = header.previous;
    connect(m_previous, &QAbstractButton::clicked, this, [this] { step(-1); });
    m_monthTitle = header.range;
    m_next = header.next;
    connect(m_next, &QAbstractButton::clicked, this, [this] { step(1); });
    column->addLayout(header.layout);
    column->addWidget(header.statusBar);

    auto *pillScroll = makeClearScrollArea(this);
    pillScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *pills = new QWidget(pillScroll);
    pills->setAttribute(Qt::WA_NoSystemBackground);
    auto *pillRow = new QHBoxLayout(pills);
    pillRow->setContentsMargins(14, 8, 14, 8);
    pillRow->setSpacing(8);
    // The My Teams pill exists only when there are favourites; refresh tests the pointer for null.
    if (!m_favSports.isEmpty()) {
        m_myTeamsPill = new PillButton(QStringLiteral("\u2B50 My Teams"), pills);
        connect(m_myTeamsPill, &QAbstractButton::clicked, this, &CalendarView::selectMyTeams);
        pillRow->addWidget(m_myTeamsPill);
    }
    for (const Sport league : pillLeagues()) {
        auto *pill = new PillButton(league.displayLabel(), pills);
        connect(pill, &QAbstractButton::clicked, this, [this, league] { selectLeague(league); });
        pillRow->addWidget(pill);
        m_leaguePills.append({league, pill});
    }
    pillRow->addStretch(1);
    setClearWidget(pillScroll, pills);
    // The strip is fixed at its content height; pills that overflow scroll sideways.
    pillScroll->setFixedHeight(pills->sizeHint().height());
    column->addWidget(pillScroll);
    // The divider under the pills is painted by the view.
    column->addSpacing(1);

    m_content = new QStackedWidget(this);
    // Page 0 is the spinner and page 1 the grid; refresh switches between them by these indices.
    m_content->addWidget(makeSpinnerPage(1.6, m_content));
    // The failure note lies over the grid, in the same cell.
    auto *gridPage = new QWidget(m_content);
    auto *gridCell = new QGridLayout(gridPage);
    gridCell->setContentsMargins(0, 0, 0, 0);
    m_gridScroll = makeClearScrollArea(gridPage);
    m_grid = new MonthGrid(m_gridScroll);
    connect(m_grid, &MonthGrid::dayChosen, this, &CalendarView::openDay);
    setClearWidget(m_gridScroll, m_grid);
    gridCell->addWidget(m_gridScroll, 0, 0);
    m_failureNote = new FailureNote(gridPage);
    // Both sit in cell (0, 0), so the centred note lies over the scrolling grid.
    gridCell->addWidget(m_failureNote, 0, 0, Qt::AlignCenter);
    m_content->addWidget(gridPage);
    column->addWidget(m_content, 1);

    m_rereadTimer.setInterval(rereadInterval);
    connect(&m_rereadTimer, &QTimer::timeout, this, &CalendarView::reread);

    // m_loading starts true, so this first refresh shows the spinner; the first load waits for
    // showEvent.
    refresh();
}

CalendarView::~CalendarView()
{
    // The sheet is parented to the window, not to this view, so the view deletes it itself; the
    // QPointer is null if the sheet is already gone.
    if (m_daySheet)
        delete m_daySheet.data();
}

const QList<Sport> &CalendarView::pillLeagues()
{
    static const QList<Sport> leagues{Sport::mlb, Sport::nfl, Sport::cfb, Sport::nba, Sport::nhl,
                                      Sport::mls, Sport::ncaam, Sport::ncaaw, Sport::cbase};
    return leagues;
}

QString CalendarView::selectionKey() const
{
    // My Teams uses one key for every month, while league keys include the month, as in
    // "mlb-2026-7".
    if (m_myTeams)
        return QStringLiteral("myteams");
    return calendar::leagueMonthKey(m_league.rawValue(), m_month);
}

bool CalendarView::canStepBack() const
{
    return m_month > calendar::startOfMonth(Clock::now());
}

void CalendarView::selectMyTeams()
{
    m_myTeams = true;
    startLoad();
}

void CalendarView::selectLeague(Sport league)
{
    m_myTeams = false;
    m_league = league;
    startLoad();
}

void CalendarView::step(int delta)
{
    const QDateTime next = calendar::addMonths(m_month, delta);
    // The current month is the earliest one shown, matching canStepBack.
    if (next < calendar::startOfMonth(Clock::now()))
        return;
    m_month = next;
    // The favourite teams' map covers every month already, unless it failed.
    if (!m_myTeams || m_failed)
        startLoad();
    else
        refresh();
}

void CalendarView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The timer runs only while the view is shown.
    m_rereadTimer.start();
    // The first show loads behind the spinner; later shows reread while the grid stays visible.
    if (!m_started) {
        m_started = true;
        startLoad();
    } else {
        reread();
    }
}

void CalendarView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_rereadTimer.stop();
}

void CalendarView::reread()
{
    // A load on its way is current already.
    if (m_loading)
        return;
    // reread leaves m_loading false, so the old days stay on screen until the answer arrives.
    const calendar::MonthRange range = calendar::monthRange(m_month);
    // Raising the load number also makes any earlier load still in flight discard its answer.
    load(++m_loadNumber, selectionKey(), m_myTeams, m_league, range.from, range.to);
}

void CalendarView::startLoad()
{
    const calendar::MonthRange range = calendar::monthRange(m_month);
    // The flag is set before refresh so the spinner page shows at once.
    m_loading = true;
    refresh();
    load(++m_loadNumber, selectionKey(), m_myTeams, m_league, range.from, range.to);
}

QCoro::Task<> CalendarView::load(quint64 number, QString key, bool myTeams, Sport league, QDateTime from,
                                 QDateTime to)
{
    // The view may be destroyed while the coroutine waits; the guard catches that before any
    // member is touched.
    QPointer<CalendarView> self(this);
    DayMap map =
        co_await CalendarCache::shared().calendarDays(key, myTeams, league, from, to, CalendarCache::Reading::current);
    // Only the newest load is shown, so quick clicks never leave one
    // selection's games under another's pill.
    if (!self || number != m_loadNumber)
        co_return;
    // The failure state, reason and age are taken from the cache for the key just read.
    m_failed = CalendarCache::shared().loadFailed(key);
    m_failure = CalendarCache::shared().loadFailure(key);
    m_updatedAt = CalendarCache::shared().updatedAt(key);
    // A failed load of what is shown keeps the days it had and could not
    // have again.
    if (m_failed && key == m_shownKey) {
        // Days in the new answer win; only days it lacks are kept. If Sep 3 and Sep 10 were shown
        // and the failed answer holds only Sep 3, Sep 10 stays.
        for (auto it = m_byDay.cbegin(); it != m_byDay.cend(); ++it) {
            if (!map.contains(it.key()))
                map.insert(it.key(), it.value());
        }
    }
    m_byDay = std::move(map);
    // Recording the key limits that merge to the same selection, so switching pills never inherits
    // another selection's days.
    m_shownKey = key;
    m_loading = false;
    refresh();
    emit loaded();
}

void CalendarView::refresh()
{
    m_previous->setEnabled(canStepBack());
    m_monthTitle->setText(calendar::monthTitle(m_month));
    if (m_myTeamsPill)
        m_myTeamsPill->setSelected(m_myTeams);
    for (const auto &[league, pill] : std::as_const(m_leaguePills))
        pill->setSelected(!m_myTeams && league == m_league);
    m_grid->setMonth(m_month, m_byDay, m_favSports);
    // The flag decides between the spinner page and the grid page, by the stack's indices.
    m_content->setCurrentIndex(m_loading ? 0 : 1);
    if (!m_loading) {
        auto *note = static_cast<FailureNote *>(m_failureNote);
        // The note reads as partial when the month shown has any games at all.
        note->setFailure(!monthGames().isEmpty(), m_failure);
        // An earlier answer stands whole; the header gives its age.
        note->setVisible(m_failed && !m_updatedAt.isValid());
    }
    showCalendarStatus(m_status, offlineStatus());
    if (m_daySheet) {
        // An open sheet follows the new map; a day that lost its games gets an empty list.
        m_daySheet->setGames(m_byDay.value(m_daySheet->dayKey()));
        m_daySheet->setOfflineStatus(offlineStatus());
    }
}

QString CalendarView::offlineStatus() const
{
    // Without an earlier answer the note over the grid says it all.
    if (!m_failed || m_loading || !m_updatedAt.isValid())
        return QString();
    return failureStatusText(m_failure, m_updatedAt);
}

bool CalendarView::failureShown() const
{
    // isVisibleTo checks the note's own visibility up to the stack, whether or not the view itself
    // is on screen.
    return !m_loading && m_failureNote->isVisibleTo(m_content);
}

QString CalendarView::failureTitle() const
{
    return static_cast<FailureNote *>(m_failureNote)->title();
}

DayMap CalendarView::monthGames() const
{
    // The slice runs from this month's first day key up to next month's, which is correct only
    // while day keys sort in date order; for My Teams m_byDay can hold other months too.
    const QString first = calendar::dayKey(m_month);
    const QString next = calendar::dayKey(calendar::addMonths(m_month, 1));
    DayMap days;
    for (auto it = m_byDay.lowerBound(first); it != m_byDay.cend() && it.key() < next; ++it)
        days.insert(it.key(), it.value());
    return days;
}

void CalendarView::openDay(const QString &dayKey)
{
    if (m_byDay.value(dayKey).isEmpty())
        return;
    // Any open sheet closes first, so at most one exists.
    closeDay();
    m_sheetKey = dayKey;
    auto *sheet = new DaySheet(dayKey, window());
    sheet->setGames(m_byDay.value(dayKey));
    sheet->setOfflineStatus(offlineStatus());
    connect(sheet, &DaySheet::closeRequested, this, &CalendarView::closeDay);
    m_daySheet = sheet;
    sheet->show();
}

void CalendarView::closeDay()
{
    m_sheetKey.reset();
    if (m_daySheet) {
        // The pointer is cleared and the signals cut before hiding; deleteLater avoids deleting
        // the sheet in the middle of its own closeRequested emission.
        DaySheet *sheet = m_daySheet.data();
        m_daySheet.clear();
        sheet->disconnect(this);
        sheet->hide();
        sheet->deleteLater();
    }
}

void CalendarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintCalendarBackground(this, painter);
    // The divider fills the 1-pixel gap the layout leaves under the pills.
    const qreal dividerY = m_content->geometry().top() - 1;
    painter.fillRect(QRectF(0, dividerY, width(), 1), DarkTheme::white(0.08));
}

} // namespace orvanta
