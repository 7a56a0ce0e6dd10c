#pragma once

#include "CalendarGame.h"
#include "ScoreLine.h"

#include <QDialog>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace orvanta {

class LogoImages;
class ScreenFit;
class StatusSlot;

// Where the pieces of one day-sheet row are painted. The status keeps its
// score whole: the clock gives way first, then the teams' names.
struct DayRowLayout
{
    QRectF league;
    // The league's title, elided to its slot ("College Baseball" does not fit).
    QString leagueText;
    QRectF awayLogo;
    QRectF teams;
    QString teamsText;
    QRectF homeLogo;
    ScoreLine status;
};

// The rows of a day sheet: league, both teams with logos, and the status,
// painted as one widget.
class DayGameList : public QWidget
{
    Q_OBJECT

public:
    explicit DayGameList(QWidget *parent = nullptr);

    void setGames(const QList<CalendarGame> &games);
    const QList<CalendarGame> &games() const { return m_games; }
    // As wide as its widest row with the whole status, its clock included.
    QSize sizeHint() const override;
    // Its rows are painted: the list is never shorter than they are, so the
    // sheet's scroll area scrolls to the last one instead of cutting it off.
    // Narrower than its rows, the clocks give way.
    QSize minimumSizeHint() const override;
    // Where the row of the game at `index` is painted, and its pieces.
    QRectF rowRect(qsizetype index) const;
    DayRowLayout rowLayout(qsizetype index) const;

    static constexpr qreal rowHeight = 40;
    static constexpr qreal rowSpacing = 8;
    static constexpr int leastWidth = 348;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Every row, with the list's margins.
    int listHeight() const;
    QList<CalendarGame> m_games;
    LogoImages *m_logos;
};

// The sheet that lists one day of the month calendar.
class DaySheet : public QDialog
{
    Q_OBJECT

public:
    DaySheet(const QString &dayKey, QWidget *parent = nullptr);

    QString dayKey() const { return m_dayKey; }
    void setGames(const QList<CalendarGame> &games);
    // The calendar's "Offline · updated …" while its newest read failed.
    void setOfflineStatus(const QString &text);
    QString offlineStatus() const;
    DayGameList *list() const { return m_list; }
    // Keeps the sheet, with its frame, on its screen (tests).
    ScreenFit &screenFit() const { return *m_screenFit; }

    // The sheet is never narrower than this.
    static constexpr int leastWidth = 380;

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // As wide as its rows need, at least leastWidth, as tall as its content.
    QSize preferredSize() const;

    QString m_dayKey;
    DayGameList *m_list;
    StatusSlot *m_status = nullptr;
    ScreenFit *m_screenFit = nullptr;
};

} // namespace orvanta
