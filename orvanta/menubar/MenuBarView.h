#pragma once

#include "AllSportsModel.h"
#include "FetchFailure.h"
#include "GolfPlayer.h"
#include "ScoresModel.h"
#include "Sport.h"

#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace orvanta {

class AdaptiveGrid;
class MBGameCard;
class MBGolfRow;
class MBTabButton;

// The small window of the tray item: a header with the wordmark, the live
// badge and four buttons; a strip of league tabs; and the live games of
// all leagues or of one league as a two-column grid of cards, or the golf
// leaderboard. It owns score models of its own, and while it is shown
// exactly one of them polls: the one of the selected tab.
class MenuBarView : public QWidget
{
    Q_OBJECT

public:
    enum class ListState { loading, games, golf, empty, failed };

    static constexpr int collapsedWidth = 520;
    static constexpr int expandedWidth = 660;
    static constexpr int listHeight = 520;
    static constexpr int expandedListHeight = 900;

    explicit MenuBarView(QWidget *parent = nullptr);
    ~MenuBarView() override;

    ScoresModel &model() { return m_model; }
    AllSportsModel &allModel() { return m_allModel; }

    // Absent for the LIVE tab.
    std::optional<Sport> selectedSport() const { return m_selected; }
    // A tab click: the LIVE tab (absent) or a league, also the one already
    // selected, which empties its lists and fetches them again.
    void selectSport(std::optional<Sport> sport);
    // One more fetch of the selected tab's model; no timer is touched.
    void refreshNow();
    // Brings the main window forward; see setOpenMainWindow.
    void openMainWindow();
    // What opening the main window does. Without one, the first titled
    // top-level window is brought forward (out of the minimised state too);
    // without such a window nothing happens.
    void setOpenMainWindow(std::function<void()> open) { m_openMainWindow = std::move(open); }

    // Run as the window is shown and hidden.
    void startPolling();
    void stopPolling();

    // The window's two settings, stored at once. A change that could not be
    // saved is not made: false, and the header says "Not saved" until the
    // next change.
    bool expanded() const { return m_expanded; }
    bool setExpanded(bool expanded, bool animated = true);
    bool darkMode() const { return m_darkMode; }
    bool setDarkMode(bool dark);
    bool isNotSaved() const;

    // The window's accent: the stored theme's plain colour.
    static QColor accent();
    // Live games of the selected tab's model.
    qsizetype liveGameCount() const;
    // The selected tab's newest load failed: its list is the last good one.
    bool isOffline() const;
    // Why it failed.
    FetchFailure fetchFailure() const;
    // "Offline · updated 7:42 PM" in the header while offline, named as
    // every face names the failure ("Server error (HTTP 503) · ...", "Can't
    // read scores · ..."), else empty.
    QString offlineMarker() const;
    ListState listState() const { return m_listState; }
    // The empty message of a tab.
    static QString emptyTitle(std::optional<Sport> sport);
    static QString emptySubtitle(std::optional<Sport> sport);
    static QString tabTitle(Sport sport);

    // The parts, for tests and snapshots.
    AdaptiveGrid *grid() const { return m_grid; }
    QList<MBGolfRow *> golfRows() const;
    QList<MBTabButton *> tabs() const { return m_tabs; }
    QAbstractButton *headerButton(int index) const { return m_buttons.value(index); }
    QScrollArea *listArea() const { return m_listArea; }

    // Shows the view as a popup beside `anchor` (the tray icon), which
    // closes on a click outside it; an empty anchor places it at the cursor.
    void popUp(const QRect &anchor);
    // Where a popup of `size` goes: centred under an anchor in the upper
    // half of the screen, over one in the lower half, kept on the screen.
    static QPoint popupPosition(const QRect &anchor, const QSize &size, const QRect &screen);
    // Hidden a moment ago, such as by the click that reaches the tray icon.
    bool justHidden() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildTabs();
    void styleTabs();
    void styleHeader();
    void scheduleRefresh();
    void refreshList();
    void updateGames();
    void updateGolf();
    void applyAccent();
    void applySize(qreal expansion);
    void fitWindow();

    ScoresModel m_model;
    AllSportsModel m_allModel;
    std::optional<Sport> m_selected;
    bool m_expanded = false;
    // The expansion the window is sized for, 0 to 1 while it animates.
    qreal m_sizedExpansion = 0;
    bool m_darkMode = false;
    ListState m_listState = ListState::empty;
    std::function<void()> m_openMainWindow;
    QRect m_anchor;
    QElapsedTimer m_hiddenAt;

    QWidget *m_header = nullptr;
    QWidget *m_title = nullptr;
    QLabel *m_notSaved = nullptr;
    QList<QAbstractButton *> m_buttons;
    QHBoxLayout *m_tabRow = nullptr;
    QList<MBTabButton *> m_tabs;
    QList<Sport> m_tabLeagues;

    QWidget *m_loading = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_failed = nullptr;
    // The failure face inside m_failed, made again when the failure it
    // names changes.
    QWidget *m_failureFace = nullptr;
    FetchFailure m_faceFailure = FetchFailure::noAnswer();
    QWidget *m_emptyText = nullptr;
    QScrollArea *m_listArea = nullptr;
    QWidget *m_gamesPage = nullptr;
    AdaptiveGrid *m_grid = nullptr;
    QWidget *m_golfPage = nullptr;
    QWidget *m_golfTitle = nullptr;
    QVBoxLayout *m_golfRows = nullptr;
    QList<QPointer<MBGolfRow>> m_golfRowList;
    QList<GolfPlayer> m_shownPlayers;

    QTimer m_refresh;
    QVariantAnimation m_expansion;
};

} // namespace orvanta
