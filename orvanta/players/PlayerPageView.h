#pragma once

#include "GameLogSection.h"
#include "PlayerPageTexts.h"
#include "PlayerTarget.h"
#include "TeamTarget.h"
#include "ToggleAnimation.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <chrono>
#include <optional>


namespace orvanta {

class LogoImages;
class PageBody;
class PageRefreshLoop;
class ScreenFit;
class StatusSlot;
class PlayerPageModel;
class RecapStore;

// A team logo that opens the team's page.
class PlayerTeamButton : public QAbstractButton
{
    Q_OBJECT

public:
    PlayerTeamButton(const QString &logo, const QString &abbr, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {34, 34}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_logo;
    QString m_abbr;
    LogoImages *m_logos;
};

// The follow star: filled in the accent colour while the player is followed.
class PlayerFollowStar : public QAbstractButton
{
    Q_OBJECT

public:
    explicit PlayerFollowStar(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {34, 30}; }
    // A click's answer eases the star between empty and filled over 0.15
    // seconds; a page that loads shows the stored state at once.
    void setTracked(bool tracked, bool animated = false);
    bool tracked() const { return m_tracked; }
    // 0 empty, 1 filled.
    const ToggleAnimation &fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_tracked = false;
    ToggleAnimation m_fill;
};

// The first row of the page: headshot, name lines, team logo, availability
// badge with jersey and position, and on NFL pages the follow star.
class PlayerHeader : public QWidget
{
    Q_OBJECT

public:
    PlayerHeader(const PlayerPage &page, bool showStar, QWidget *parent = nullptr);

    PlayerTeamButton *teamButton() const { return m_teamButton; }
    PlayerFollowStar *star() const { return m_star; }
    const playerpage::StatusBadge &badge() const { return m_badge; }
    // Shown beside the star when the followed players could not be written.
    void setSaveFailed(bool failed);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeButtons();

    QString m_headshot;
    QString m_jersey;
    QString m_firstLine;
    QString m_secondLine;
    playerpage::StatusBadge m_badge;
    QString m_detail;
    bool m_saveFailed = false;
    PlayerTeamButton *m_teamButton = nullptr;
    PlayerFollowStar *m_star = nullptr;
    LogoImages *m_logos;
};

// The page of one player. It loads the player's document when shown and,
// while the document reports a live game with statistics, reloads it on an
// interval; hidden, it issues nothing.
class PlayerPageView : public QWidget
{
    Q_OBJECT

public:
    explicit PlayerPageView(const PlayerTarget &target, QWidget *parent = nullptr);

    const PlayerTarget &target() const { return m_target; }
    // Another player for the same view: the running load and refresh end
    // and start again for the new target.
    void setTarget(const PlayerTarget &target);
    PlayerPageModel &model() const { return *m_model; }
    // "page", "spinner" or the message shown.
    QString stateText() const;
    // What the page says while its live line cannot be refreshed, named as
    // every face names the failure ("Offline · updated 7:42 PM"); empty
    // while it is current.
    QString offlineNote() const;
    const PageBody &body() const { return *m_body; }
    bool isTracked() const { return m_isTracked; }
    bool saveFailed() const { return m_saveFailed; }
    PlayerHeader *header() const { return m_header; }
    // The recaps fetched for this page's game log, kept while the page lives.
    RecapStore &recapStore() const { return *m_recaps; }
    void setRefreshInterval(std::chrono::milliseconds interval);
    // Keeps the page, and the sheet it opens in, inside the screen.
    ScreenFit &screenFit() const { return *m_screenFit; }
    // Opened games and seasons and the chosen category of the game log.
    playerpage::GameLogState &logState() { return m_logState; }

    // The star's action: follows or unfollows the player in the shared store.
    void toggleFollow();

signals:
    void closeRequested();
    void teamOpened(const orvanta::TeamTarget &target);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void start();
    void stop();
    // One refresh of the loop: the document, while it has a live game.
    QCoro::Task<> refreshLive();
    void rebuildColumn();
    void openTeam();
    // The recap panel under an opened game of the log.
    QWidget *makeRecapPanel(const playerpage::RecapRequest &request, QWidget *parent);

    PlayerTarget m_target;
    PlayerPageModel *m_model;
    RecapStore *m_recaps;
    bool m_isTracked = false;
    bool m_saveFailed = false;
    playerpage::GameLogState m_logState;
    PageRefreshLoop *m_refresh;
    ScreenFit *m_screenFit;

    PageBody *m_body;
    StatusSlot *m_status;
    QPointer<PlayerHeader> m_header;
};

} // namespace orvanta
