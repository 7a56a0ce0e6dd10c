#pragma once

#include "CalendarCache.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>

#include <QCoroTask>

class QLabel;
class QStackedWidget;

namespace orvanta {

class LogoImages;
class StatusSlot;
class SymbolButton;

// The seven day sections of one football week, painted as one widget: a
// title per day, then its games or "No games".
class FootballWeekList : public QWidget
{
    Q_OBJECT

public:
    explicit FootballWeekList(QWidget *parent = nullptr);

    // `unknown`: the week could not be read, so an empty day is not known
    // to have no games.
    void setWeek(const QDateTime &weekStart, const DayMap &byDay, bool unknown = false);
    bool isUnknown() const { return m_unknown; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal contentHeight() const;

    QDateTime m_weekStart;
    DayMap m_byDay;
    bool m_unknown = false;
    // Today as of the last change: "TODAY" moves when the day turns.
    QDate m_today;
    LogoImages *m_logos;
};

// "This Week's Football": every NFL and college-football game of one
// Tuesday-to-Monday week, day by day; never a week before the current one.
// The week that holds today is read again on every show and every minute
// while shown; when a read fails the week shown stays, with its age.
class FootballWeekView : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds rereadInterval{60000};

    explicit FootballWeekView(QWidget *parent = nullptr);

    QDateTime weekStart() const { return m_weekStart; }
    const DayMap &byDay() const { return m_byDay; }
    bool isLoading() const { return m_loading; }
    bool canShiftBack() const;
    // -1 for the previous week, +1 for the next.
    void shiftWeek(int step);
    // Reads the shown week again (the timer's tick); a week that cannot
    // change is served from the store.
    void reread();
    QTimer *rereadTimer() { return &m_rereadTimer; }
    // "Offline · updated 4:05 PM" while the newest read of the shown week
    // failed, else empty.
    QString offlineStatus() const;

signals:
    void dismissRequested();
    // A week's map was put on screen (the first load or a step).
    void weekShown();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void loadWeek();
    QCoro::Task<> read(QDateTime start, bool prefetchNext);
    void moveTo(const QDateTime &target);
    static QCoro::Task<> prefetchWeek(QDateTime from, QDateTime to);
    static void startPrefetchAfter(const QDateTime &weekStart);
    void refresh();

    QDateTime m_weekStart;
    DayMap m_byDay;
    bool m_loading = true;
    bool m_failed = false;
    // Why the newest load failed.
    FetchFailure m_failure;
    QDateTime m_updatedAt;
    // The week the newest step aims at; the shown one once it has come.
    QDateTime m_target;
    // Reads are numbered: an answer older than the newest shown is dropped.
    quint64 m_requested = 0;
    quint64 m_applied = 0;
    QTimer m_rereadTimer;

    SymbolButton *m_previous;
    StatusSlot *m_status;
    QLabel *m_range;
    QStackedWidget *m_content;
    FootballWeekList *m_list;
};

} // namespace orvanta
