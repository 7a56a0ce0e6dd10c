#pragma once

#include "CalendarCache.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

class QLabel;
class QStackedWidget;

namespace orvanta {

class LogoImages;
class SymbolButton;

// The seven day sections of one football week, painted as one widget: a
// title per day, then its games or "No games".
class FootballWeekList : public QWidget
{
    Q_OBJECT

public:
    explicit FootballWeekList(QWidget *parent = nullptr);

    void setWeek(const QDateTime &weekStart, const DayMap &byDay);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal contentHeight() const;

    QDateTime m_weekStart;
    DayMap m_byDay;
    LogoImages *m_logos;
};

// "This Week's Football": every NFL and college-football game of one
// Tuesday-to-Monday week, day by day; never a week before the current one.
class FootballWeekView : public QWidget
{
    Q_OBJECT

public:
    explicit FootballWeekView(QWidget *parent = nullptr);

    QDateTime weekStart() const { return m_weekStart; }
    const DayMap &byDay() const { return m_byDay; }
    bool isLoading() const { return m_loading; }
    bool canShiftBack() const;
    // -1 for the previous week, +1 for the next.
    void shiftWeek(int step);

signals:
    void dismissRequested();
    // A week's map was put on screen (the first load or a step).
    void weekShown();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<> loadWeek();
    QCoro::Task<> moveTo(QDateTime target);
    static QCoro::Task<> prefetchWeek(QDateTime from, QDateTime to);
    static void startPrefetchAfter(const QDateTime &weekStart);
    void refresh();

    QDateTime m_weekStart;
    DayMap m_byDay;
    bool m_loading = true;
    bool m_started = false;

    SymbolButton *m_previous;
    QLabel *m_range;
    QStackedWidget *m_content;
    FootballWeekList *m_list;
};

} // namespace orvanta
