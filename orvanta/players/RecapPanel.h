#pragma once

#include "GameLog.h"
#include "RecapTexts.h"
#include "Sport.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace orvanta {

class LogoImages;
class RecapStore;

// How one logged game went, shown under its game-log row while the row is
// expanded: the final score (or, until the recap is known, the player's
// result line), the line score, the player's further figures of the game
// and the team statistics.
//
// The host creates the panel when the row expands and deletes (or hides) it
// when the row collapses. The panel takes no clicks: they reach the row
// hosting it, so a click on the panel closes the row. Shown, the panel asks the page's store for the
// recap; hidden or deleted while that request runs, it cancels it, so
// nothing is stored and the next expansion asks again.
class RecapPanel : public QWidget
{
    Q_OBJECT

public:
    struct Input
    {
        Sport sport = Sport::nfl;    // the page's target, which the recap is asked for
        PlayerPage page;             // the league and the player's club are read
        PlayerLogGame game;
        std::optional<TeamGame> scheduleGame;   // the club's schedule game, when the row has one
        QList<PlayerLogGroup> groups;           // the log's categories as the document lists them
        QStringList headers;                    // the log's headers
        QList<playerpage::LogColumn> columns;   // the columns the row's table already shows
    };

    RecapPanel(RecapStore &store, Input input, QWidget *parent = nullptr);
    ~RecapPanel() override;

    const QString &gameID() const { return m_input.game.id; }
    const playerpage::RecapSides &sides() const { return m_sides; }
    const QList<playerpage::StatTileGroup> &statGroups() const { return m_statGroups; }
    // The stored recap, once there is one.
    const GameRecap *recap() const;
    // The row's table shows other columns (another category was chosen):
    // the further statistics follow, without asking again.
    void setColumns(const QList<playerpage::LogColumn> &columns);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateHeight();
    void stopLoading();

    QPointer<RecapStore> m_store;
    Input m_input;
    playerpage::RecapSides m_sides;
    QList<playerpage::StatTileGroup> m_statGroups;
    bool m_asked = false;
    LogoImages *m_logos;
};

} // namespace orvanta
