#pragma once

#include "GameLog.h"
#include "PlayerPage.h"
#include "TeamGame.h"
#include "ToggleAnimation.h"

#include <QAbstractButton>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;
class QVBoxLayout;

namespace orvanta {

class ExpandingPart;
class LogCategoryChip;
class LogSeasonHeader;
class LogoImages;

namespace playerpage {

class LogColumnHeader;

// The game log's view state. The page keeps it across document refreshes,
// so opened games and seasons and the chosen category stay as they were.
struct GameLogState
{
    QSet<qint64> openSeasons;
    QSet<QString> openGames;
    // Never clamped itself: a later document with fewer categories shows
    // its last one.
    int logGroup = 0;
};

// What the recap panel of an opened game is built from.
struct RecapRequest
{
    QString gameID;
    QString league; // the document's league key
    PlayerLogGame game;
    std::optional<TeamGame> scheduleGame; // known for rows of the season's schedule only
    std::optional<PlayerTeamRef> playerTeam;
    QList<PlayerLogGroup> groups; // as the document lists them
    QList<QString> headers;
    QList<LogColumn> columns; // the columns of the table the row stands in
};
// Makes the panel shown under an opened row; it is deleted once the row has
// closed. A click on the panel that it does not take closes the row.
using RecapPanelFactory = std::function<QWidget *(const RecapRequest &request, QWidget *parent)>;

// The club's regular-season schedule, by date.
QList<TeamGame> logSchedule(const std::optional<QList<TeamGame>> &season);
// The index of the chosen category among `count`: the stored choice, or
// the last category when there are fewer.
int chosenLogGroup(int logGroup, qsizetype count);
// The seasons of logged games before `currentSeason`, newest first.
QList<qint64> pastLogSeasons(const QList<PlayerLogGame> &games, int currentSeason);

// The columns of the past seasons and the all-games block: the first five
// headers of `category` (of the log when it has none), read from its `from`.
struct PlainColumns
{
    QStringList labels;
    QList<qint64> indexes;
};
PlainColumns plainLogColumns(const PlayerGameLog &log, const std::optional<PlayerLogGroup> &category);
// The value at `index`, "–" when missing or empty.
QString plainCellText(const PlayerLogGame &game, qint64 index);
// "25 GAMES", "1 GAME".
QString seasonGamesText(qsizetype count);
// "GAMES", or "GAMES · LAST 10" when the log holds more than are shown.
QString recentGamesTitle(qsizetype shown, qsizetype total);

// A line of table texts that changes by cross-fading: the old texts fade
// out while the new ones fade in, as the progress goes from 0 to 1.
class TextCrossFade
{
public:
    // Puts `next` in `texts`, keeping the old texts to fade out; false when
    // they are the same.
    bool replace(QStringList &texts, const QStringList &next);
    // At 1 the old texts are let go.
    void setProgress(qreal progress);
    // Calls `draw` for the old texts, then for `texts`, the painter's
    // opacity set to each one's share of `opacity`.
    void paint(QPainter &painter, qreal opacity, const QStringList &texts,
               const std::function<void(const QStringList &)> &draw) const;

private:
    QStringList m_previous;
    qreal m_progress = 1;
};

} // namespace playerpage

// One game of the schedule or of the recent games: date, home or away,
// the opponent ringed in the result's colour, and the statistics cells.
// An opened row hosts the game's recap panel beneath it.
class LogGameRow : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Kind { schedule, recent };
    struct Content
    {
        QString date;
        QString atVs;
        QString badgeLogo; // absolute; empty shows `badgeText`
        QString badgeText;
        QColor ring;
        QStringList cells; // empty for a game without a log line
        // Instead of the cells: for a game played or under way, its result
        // letter in the letter's colour and its score (or status) as the
        // team page shows them; for a game not yet played, its time.
        QString mark;
        QColor markColor;
        QString score;
        bool live = false; // the score of a game under way is in the accent
        QString time;
    };

    static constexpr int openMs = 180;

    LogGameRow(Kind kind, Content content, bool rule, QWidget *parent = nullptr);

    const Content &content() const { return m_content; }
    // Opens the panel under the row, made by `make` unless the row still
    // holds one (reopened while closing), or closes it; the panel is deleted
    // once closed.
    void setOpen(bool open, bool animated, const std::function<QWidget *(QWidget *parent)> &make = {});
    bool isOpen() const;
    // The hosted panel, also while it closes.
    QWidget *panel() const { return m_panel; }
    // The part the panel opens in; null until the row first opens.
    const ExpandingPart *panelPart() const { return m_part; }
    // An opening or closing under way ends at once where it was going.
    void settle();
    // New statistics cells, faded in as `setCellFade` goes from 0 to 1.
    void setCells(const QStringList &cells);
    void setCellFade(qreal fade);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    qreal rowHeight() const;
    int panelHeight(int width) const;
    void placePart();

    Kind m_kind;
    Content m_content;
    playerpage::TextCrossFade m_cellFade;
    bool m_rule;
    ExpandingPart *m_part = nullptr;
    QWidget *m_panel = nullptr;
    LogoImages *m_logos;
};

// The game log: for football the season's schedule with a category chooser
// and the earlier seasons folded, for other leagues the last ten games.
class GameLogSection : public QWidget
{
    Q_OBJECT

public:
    // Nothing when the document gives the section nothing to show.
    static GameLogSection *make(const PlayerPage &page, playerpage::GameLogState &state,
                                playerpage::RecapPanelFactory recapPanels, QWidget *parent = nullptr);

    // Rows that open, in order, for tests.
    QList<LogGameRow *> gameRows() const;
    void chooseCategory(int index);
    void toggleSeason(qint64 season);
    void toggleGame(const QString &id);
    static constexpr int categorySwitchMs = 150;
    // How far the last category switch has faded in, 0 to 1.
    const ToggleAnimation &categorySwitch() const { return m_switch; }

protected:
    void hideEvent(QHideEvent *event) override;

private:
    struct SeasonBlock
    {
        qint64 season = 0;
        LogSeasonHeader *header = nullptr;
        ExpandingPart *part = nullptr;
        QList<PlayerLogGame> games;
    };

    GameLogSection(const PlayerPage &page, playerpage::GameLogState &state, playerpage::RecapPanelFactory recapPanels,
                   QWidget *parent);
    static bool hasContent(const PlayerPage &page);
    void rebuild();
    void buildFootball(QVBoxLayout *column);
    void buildAllGames(QVBoxLayout *column);
    void buildPastSeasons(QVBoxLayout *column, const std::optional<PlayerLogGroup> &category);
    void buildPlainRows(QVBoxLayout *column, QWidget *parent, const QList<PlayerLogGame> &games,
                        const playerpage::PlainColumns &columns);
    void openSeason(const SeasonBlock &block, bool open, bool animated);
    void buildRecent(QVBoxLayout *column);
    void addGameRow(QVBoxLayout *column, LogGameRow *row, const playerpage::RecapRequest &request);
    QWidget *openPanel(const playerpage::RecapRequest &request, QWidget *parent) const;
    QStringList scheduleCells(const PlayerLogGame &game) const;
    // What is on its way when the log hides ends where it was going.
    void settleSeasons();
    void settleChooser();

    PlayerPage m_page;
    playerpage::GameLogState *m_state;
    playerpage::RecapPanelFactory m_recapPanels;
    QVBoxLayout *m_layout;
    QWidget *m_body = nullptr;
    QList<LogGameRow *> m_rows;
    QHash<LogGameRow *, playerpage::RecapRequest> m_requests;
    QList<SeasonBlock> m_seasons;
    playerpage::PlainColumns m_seasonColumns;
    // The schedule's categories and the chooser's chips, header and columns,
    // updated in place when the category changes.
    QList<PlayerLogGroup> m_ordered;
    QList<playerpage::LogColumn> m_columns;
    QList<LogCategoryChip *> m_chips;
    playerpage::LogColumnHeader *m_columnHeader = nullptr;
    QHash<LogGameRow *, PlayerLogGame> m_scheduleGames;
    ToggleAnimation m_switch;
};

} // namespace orvanta
