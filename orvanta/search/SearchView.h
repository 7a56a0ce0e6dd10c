#pragma once

#include "CoachTarget.h"
#include "CrewTarget.h"
#include "PlayerTarget.h"
#include "SearchIndex.h"
#include "SearchIndexStore.h"
#include "TeamTarget.h"

#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;

namespace orvanta {

class LogoImages;

// What a result row shows: the image (or its placeholder text), the title
// and the subtitle.
struct SearchRowContent
{
    QString imageURL;
    QString placeholder;
    QString title;
    QString subtitle;
};

namespace search {

SearchRowContent teamRow(const IndexTeam &team);
SearchRowContent playerRow(const IndexPlayer &player);
SearchRowContent coachRow(const IndexCoach &coach);
SearchRowContent crewRow(const IndexCrew &crew);
// The sign of a coach's league ("🏈", "⚾", ...); empty for an unknown one.
QString leagueSign(const QString &league);

// The page a result opens; nothing for a player whose page does not exist.
TeamTarget teamTarget(const IndexTeam &team);
std::optional<PlayerTarget> playerTarget(const IndexPlayer &player);
CoachTarget coachTarget(const IndexCoach &coach);
CrewTarget crewTarget(const IndexCrew &crew);

// User-perceived characters of the text as typed.
int characterCount(const QString &text);

} // namespace search

// The result sections, painted as one widget: titles and rows, one row
// selectable with the keyboard, the pointer's row lit.
class SearchResultList : public QWidget
{
    Q_OBJECT

public:
    struct Row
    {
        SearchRowContent content;
        std::function<void()> open;
    };
    struct Section
    {
        QString title;
        QList<Row> rows;
    };

    explicit SearchResultList(QWidget *parent = nullptr);

    void setSections(QList<Section> sections);
    int rowCount() const;
    int selectedRow() const { return m_selected; }
    void moveSelection(int step);
    void openSelected();
    // The rectangle of the row with the given flat index.
    QRectF rowRect(int row) const;

    QSize sizeHint() const override;
    // Never shorter than its rows: the scroll area would squeeze a list that
    // only hints at its height, and its last rows could not be scrolled to.
    QSize minimumSizeHint() const override;

    static constexpr qreal rowHeight = 40;
    static constexpr qreal headerHeight = 34;

signals:
    // The row at this rectangle should be scrolled into view.
    void selectionMoved(const QRect &rect);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int rowAt(const QPointF &point) const;
    const Row *row(int index) const;

    QList<Section> m_sections;
    int m_selected = -1;
    int m_hovered = -1;
    LogoImages *m_logos;
};

// The search sheet: a field, then teams, players, coaches and crews that
// match what is typed, 0.1 s after the typing stops.
class SearchView : public QWidget
{
    Q_OBJECT

public:
    explicit SearchView(QWidget *parent = nullptr);

    QString query() const;
    void setQuery(const QString &query);
    // The result area's state, for tests: "spinner", "nothing", "results",
    // "hint" or "failure".
    QString resultState() const;
    QString messageText() const;
    const QList<IndexTeam> &teams() const { return m_teams; }
    const QList<IndexPlayer> &players() const { return m_players; }
    const QList<IndexCrew> &crews() const { return m_crews; }
    const QList<IndexCoach> &coaches() const { return m_coaches; }
    SearchResultList *resultList() const { return m_list; }

    void openTeam(const IndexTeam &team);
    void openPlayer(const IndexPlayer &player);
    void openCoach(const IndexCoach &coach);
    void openCrew(const IndexCrew &crew);

signals:
    void closeRequested();
    void teamOpened(const orvanta::TeamTarget &target);
    void playerOpened(const orvanta::PlayerTarget &target);
    void crewOpened(const orvanta::CrewTarget &target);
    void coachOpened(const orvanta::CoachTarget &target);
    // A search ran and its lists are shown.
    void searched();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scheduleSearch();
    void runSearch();
    void showMatches(search::Matches matches);
    void refresh();

    QLineEdit *m_field;
    QStackedWidget *m_area;
    QLabel *m_message;
    QScrollArea *m_scroll;
    SearchResultList *m_list;
    QTimer m_debounce;
    bool m_started = false;
    // Searches started; only the newest one's results are shown.
    quint64 m_searches = 0;

    QList<IndexTeam> m_teams;
    QList<IndexPlayer> m_players;
    QList<IndexCrew> m_crews;
    QList<IndexCoach> m_coaches;
};

} // namespace orvanta
