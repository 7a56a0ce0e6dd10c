#pragma once

#include "CalendarCache.h"
#include "Sport.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <chrono>

#include <QCoroTask>

#include <optional>

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace orvanta {

class DaySheet;
class LogoImages;
class PillButton;
class StatusSlot;
class SymbolButton;

// The month grid: a weekday header and one painted cell per day, each with
// up to four games as logo pairs and "+N" for the rest. Cells never get
// shorter than 92 pixels; below that the grid asks its scroll area for room.
class MonthGrid : public QWidget
{
    Q_OBJECT

public:
    explicit MonthGrid(QWidget *parent = nullptr);

    void setMonth(const QDateTime &monthStart, const DayMap &byDay, const QMap<Sport, QStringList> &favorites);
    // Whether a game's chip carries the star: one of its teams is a
    // favourite of the game's own league.
    bool marksFavorite(const CalendarGame &game) const;
    // The height the grid needs with cells of 92 pixels.
    int minimumGridHeight() const;
    // The cell of a point, and where a day's cell lies.
    std::optional<QDate> dayAt(const QPointF &point) const;
    QRectF cellRect(int row, int column) const;
    QDate focusedDay() const { return m_focused; }

signals:
    // A day with games was clicked (or chosen with the keyboard).
    void dayChosen(const QString &dayKey);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    qreal cellHeight() const;
    void choose(const QDate &day);

    QDateTime m_month;
    QList<QList<std::optional<QDate>>> m_weeks;
    DayMap m_byDay;
    QMap<Sport, QStringList> m_favorites;
    QDate m_focused;
    // Today as of the last change: the ring moves when the day turns.
    QDate m_today;
    LogoImages *m_logos;
};

// The month calendar: one league's games per month, or the favourite teams'
// games across leagues ("⭐ My Teams"), by day; a day opens its day sheet.
// A selection that holds today is read again on every show and every minute
// while shown; when a read fails the days shown stay, with their age.
class CalendarView : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds rereadInterval{60000};

    explicit CalendarView(QMap<Sport, QStringList> favSports, QWidget *parent = nullptr);
    ~CalendarView() override;

    bool myTeams() const { return m_myTeams; }
    Sport league() const { return m_league; }
    QDateTime month() const { return m_month; }
    bool isLoading() const { return m_loading; }
    const DayMap &byDay() const { return m_byDay; }
    // The days of the month shown that have games.
    DayMap monthGames() const;
    // The newest load failed. With an earlier answer of the selection the
    // header gives its age; without one a note over the grid says so, over
    // the days that did load.
    bool loadFailed() const { return m_failed; }
    // "Offline · updated 4:05 PM" while the newest read failed and an
    // earlier answer stands, named as every face names the failure; else
    // empty.
    QString offlineStatus() const;
    bool failureShown() const;
    QString failureTitle() const;
    std::optional<QString> sheetKey() const { return m_sheetKey; }
    // The cache key of the current selection.
    QString selectionKey() const;
    bool canStepBack() const;

    // The pills and month buttons.
    void selectMyTeams();
    void selectLeague(Sport league);
    void step(int delta);
    void openDay(const QString &dayKey);
    void closeDay();
    // Reads the selection again (the timer's tick) unless a load runs; one
    // that cannot change is served from the store.
    void reread();
    QTimer *rereadTimer() { return &m_rereadTimer; }

    // The leagues offered as pills, in order.
    static const QList<Sport> &pillLeagues();

signals:
    void dismissRequested();
    // A load ended and its map is shown.
    void loaded();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void startLoad();
    QCoro::Task<> load(quint64 number, QString key, bool myTeams, Sport league, QDateTime from, QDateTime to);
    void refresh();

    QMap<Sport, QStringList> m_favSports;
    bool m_myTeams;
    Sport m_league = Sport::mlb;
    QDateTime m_month;
    DayMap m_byDay;
    bool m_loading = true;
    bool m_failed = false;
    // Why the newest load failed.
    FetchFailure m_failure;
    QDateTime m_updatedAt;
    QTimer m_rereadTimer;
    // The selection whose days m_byDay holds.
    QString m_shownKey;
    bool m_started = false;
    quint64 m_loadNumber = 0;
    std::optional<QString> m_sheetKey;

    StatusSlot *m_status;
    SymbolButton *m_previous;
    SymbolButton *m_next;
    QLabel *m_monthTitle;
    PillButton *m_myTeamsPill = nullptr;
    QList<QPair<Sport, PillButton *>> m_leaguePills;
    QStackedWidget *m_content;
    QScrollArea *m_gridScroll;
    MonthGrid *m_grid;
    QWidget *m_failureNote;
    QPointer<DaySheet> m_daySheet;
};

} // namespace orvanta
