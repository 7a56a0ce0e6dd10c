#pragma once

#include "AccentedView.h"
#include "BoardParts.h"
#include "PlayerTarget.h"
#include "Sport.h"
#include "TrackedPlayer.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace orvanta {

class CachedLogo;

// One followed player: headshot, name, position, team logo, chevron.
class FFLRow : public Tappable, public AccentedView
{
    Q_OBJECT

public:
    FFLRow(TrackedPlayer player, QColor accent, std::function<void()> onOpen, QWidget *parent = nullptr);

    const TrackedPlayer &player() const { return m_player; }
    QString headshotURL() const;
    QString teamLogoURL() const;
    void setAccent(const QColor &accent) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TrackedPlayer m_player;
    QColor m_accent;
    CachedLogo *m_headshot;
    CachedLogo *m_teamLogo;
};

// The followed NFL players ("MY PLAYERS"), read from the store each time
// the board comes on screen.
class FFLView : public QWidget, public AccentedView
{
    Q_OBJECT

public:
    FFLView(QColor accent, Sport sport, std::function<void(const PlayerTarget &)> onOpenPlayer,
            QWidget *parent = nullptr);

    void loadPlayers();
    const QList<TrackedPlayer> &players() const { return m_players; }
    bool showsList() const { return !m_players.isEmpty(); }
    // What the board says about followed players that could not be read;
    // empty when they read in full.
    QString notice() const { return m_notice; }
    QList<FFLRow *> rows() const;
    void open(const TrackedPlayer &player);
    void setAccent(const QColor &accent) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();

    QColor m_accent;
    Sport m_sport;
    std::function<void(const PlayerTarget &)> m_onOpenPlayer;
    QList<TrackedPlayer> m_players;
    QString m_notice;
    QVBoxLayout *m_layout;
    QWidget *m_current = nullptr;
    QList<FFLRow *> m_rows;
};

} // namespace orvanta
