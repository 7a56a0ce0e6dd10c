#pragma once

#include "CoachTarget.h"
#include "FocusTarget.h"
#include "Game.h"
#include "PlayerTarget.h"
#include "TeamPageTexts.h"
#include "TeamTarget.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <QCoroTask>

#include <chrono>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace orvanta {

class ExpandingPart;
class LogoImages;
class PageBody;
class PageRefreshLoop;
class ScreenFit;
class ScoreCard;
class StatusSlot;
class TeamPageModel;

// The identity row: logo, name, record tiles and the standing caption.
class TeamHeader : public QWidget
{
    Q_OBJECT

public:
    TeamHeader(const TeamPage &page, QWidget *parent = nullptr);
    // Where the name line is drawn.
    QRectF nameRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal rowsTop() const;

    QString m_logo;
    QString m_abbr;
    QString m_name;
    QList<teampage::HeaderTile> m_tiles;
    std::optional<QString> m_caption;
    LogoImages *m_logos;
};

// The accent-coloured title that opens a section of the team page.
class TeamSectionTitle : public QWidget
{
    Q_OBJECT

public:
    explicit TeamSectionTitle(const QString &title, QWidget *parent = nullptr);
    QString title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
};

// One game of the team's schedule from the team's side, with the thin rule
// under it.
class TeamGameRow : public QWidget
{
    Q_OBJECT

public:
    TeamGameRow(const TeamGame &game, const QString &teamID, QWidget *parent = nullptr);
    const teampage::GameRowContent &content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    teampage::GameRowContent m_content;
    LogoImages *m_logos;
};

// The header of an expandable list: its texts and a chevron that points
// up while the list is open.
class TeamListToggle : public QAbstractButton
{
    Q_OBJECT

public:
    struct Part
    {
        QString text;
        qreal size;
        bool accent;
        qreal opacity;
        qreal tracking;
    };
    TeamListToggle(QList<Part> parts, QWidget *parent = nullptr);
    QList<Part> parts() const { return m_parts; }
    // How far the list is open: the chevron turns with it.
    void setTurn(qreal turn);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Part> m_parts;
    qreal m_turn = 0;
};

// The header of a roster group: its label, head count and a chevron.
class TeamRosterHeader : public QAbstractButton
{
    Q_OBJECT

public:
    TeamRosterHeader(const QString &label, qsizetype count, bool open, QWidget *parent = nullptr);
    QString label() const { return m_label; }
    void setOpen(bool open);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    qsizetype m_count;
    bool m_open;
};

// One person of a roster group; a click opens their page where there is one.
class TeamRosterRow : public QAbstractButton
{
    Q_OBJECT

public:
    TeamRosterRow(const RosterGroup &group, const RosterPlayer &person, Sport sport, QWidget *parent = nullptr);
    const teampage::RosterOpening &opening() const { return m_opening; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    teampage::RosterOpening m_opening;
    bool m_coachGroup;
    QString m_name;
    QString m_jersey;
    QString m_injury;
    QString m_headshot;
    std::optional<QString> m_salary;
    std::optional<QString> m_years;
    LogoImages *m_logos;
};

// The page of one team: its identity and record, the game it plays now,
// its schedule and results, and the previous season. While it is on screen
// its document is fetched again every 15 seconds; when that fails the page
// keeps what it shows and says how old it is.
class TeamPageView : public QWidget
{
    Q_OBJECT

public:
    explicit TeamPageView(const TeamTarget &target, QWidget *parent = nullptr);

    const TeamTarget &target() const { return m_target; }
    TeamPageModel &model() const { return *m_model; }
    const std::optional<Game> &liveGame() const;
    bool recentOpen() const { return m_recentOpen; }
    bool priorOpen() const { return m_priorOpen; }
    // Labels of the open roster groups; groups sharing a label open together.
    const QSet<QString> &openGroups() const { return m_openGroups; }
    void toggleGroup(const QString &label);
    // "page", "spinner" or the message shown.
    QString stateText() const;
    const PageBody &body() const { return *m_body; }
    // "Offline · updated 7:42 PM" while the page shown cannot be refreshed,
    // named as every face names the failure; else empty.
    QString offlineNote() const;
    void setRefreshInterval(std::chrono::milliseconds interval);
    // Keeps the page, and the sheet it opens in, inside the screen.
    ScreenFit &screenFit() const { return *m_screenFit; }
    void setRecentOpen(bool open);
    void setPriorOpen(bool open);

    // Has the model look up the team's game in progress on the league's
    // scoreboard.
    QCoro::Task<> loadLiveGame();

signals:
    void closeRequested();
    void playerOpened(const orvanta::PlayerTarget &target);
    void coachOpened(const orvanta::CoachTarget &target);
    void gameOpened(const orvanta::FocusTarget &target);
    // The live-game lookup ended, and the page shows what it found.
    void liveGameLooked();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // A roster group's header and the part holding its rows.
    struct RosterBlock
    {
        RosterGroup group;
        QPointer<TeamRosterHeader> header;
        QPointer<ExpandingPart> part;
    };

    void rebuildColumn();
    QCoro::Task<> refreshShown();
    void showLiveGame();
    void showFreshness();
    ExpandingPart *addGameList(QVBoxLayout *stack, TeamListToggle *toggle, bool open);
    // Animated only while the page is on screen.
    void openGameList(ExpandingPart *part, const QList<TeamGame> &games, bool open, bool animated);
    void openRosterBlock(const RosterBlock &block, bool open, bool animated);

    TeamTarget m_target;
    TeamPageModel *m_model;
    bool m_recentOpen = false;
    bool m_priorOpen = false;
    QSet<QString> m_openGroups;
    bool m_started = false;

    QLabel *m_season;
    StatusSlot *m_status;
    PageBody *m_body;
    PageRefreshLoop *m_refresh;
    ScreenFit *m_screenFit;
    QPointer<ScoreCard> m_liveCard;
    QPointer<QWidget> m_column;
    QPointer<ExpandingPart> m_recentPart;
    QPointer<ExpandingPart> m_priorPart;
    QList<RosterBlock> m_rosterBlocks;
};

} // namespace orvanta
