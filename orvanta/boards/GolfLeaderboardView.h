#pragma once

#include "AccentedView.h"
#include "BoardParts.h"
#include "GolfPlayer.h"
#include "KeyedRows.h"

#include <QColor>
#include <QWidget>

class QVBoxLayout;

namespace orvanta {

class CachedLogo;
class ExpandingPart;

// What the golf board reads of the league model.
struct GolfBoardState
{
    QList<GolfPlayer> players;
    QString tournamentName;
    bool isLoading = false;
    // Why the newest poll failed; none when it did not.
    FetchFailure failure = {};
};

// One player's leaderboard line; a click opens his round cards under it.
class GolfRow : public QWidget, public AccentedView
{
    Q_OBJECT

public:
    GolfRow(GolfPlayer player, QColor accent, QWidget *parent = nullptr);

    const GolfPlayer &player() const { return m_player; }
    const QColor &accent() const { return m_accent; }
    void setAccent(const QColor &accent) override;
    void setPlayer(const GolfPlayer &player);
    void setTinted(bool tinted);
    // Flips at once; the round cards then open or close over 0.18 seconds.
    bool isExpanded() const { return m_expanded; }
    // How far the round cards stand open, 0 to 1; the chevron turns with it.
    qreal openness() const;
    ExpandingPart *roundsPart() const { return m_rounds; }
    // Flips the round cards open or shut; a player without rounds never opens.
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fillRounds();

    GolfPlayer m_player;
    QColor m_accent;
    bool m_expanded = false;
    bool m_tinted = false;
    Tappable *m_line;
    CachedLogo *m_flag = nullptr;
    ExpandingPart *m_rounds;
};

// The PGA Tour tab: the tournament's first 25 players.
class GolfLeaderboardView : public QWidget, public AccentedView
{
    Q_OBJECT

public:
    enum class Face { loading, list, empty, failed };

    GolfLeaderboardView(QColor accent, QWidget *parent = nullptr);

    void setState(const GolfBoardState &state);
    void setAccent(const QColor &accent) override { m_accent = accent; }
    Face face() const { return m_face; }
    static Face faceFor(bool isLoading, bool failed, bool hasPlayers);
    QList<GolfRow *> rows() const { return m_rows.rows(); }
    GolfRow *row(const QString &playerID) const { return m_rows.row(playerID); }
    int dividerCount() const { return m_rows.dividerCount(); }

private:
    void showFace(Face face, const FetchFailure &failure);
    void fillList(const GolfBoardState &state);

    QColor m_accent;
    QVBoxLayout *m_layout;
    QWidget *m_current = nullptr;
    Face m_face = Face::empty;
    FetchFailure m_failure;
    QWidget *m_header = nullptr;
    KeyedRows<GolfRow> m_rows;
};

} // namespace orvanta
