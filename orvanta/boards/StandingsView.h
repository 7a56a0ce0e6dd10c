#pragma once

#include "AccentedView.h"
#include "BoardParts.h"
#include "Sport.h"
#include "Standings.h"

#include <QColor>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace orvanta {

class AdaptiveGrid;
class CachedLogo;
class RetryWhileShown;
class StandingsModel;
class StatusSlot;

// One team's line: logo, abbreviation, favourite star and the league's
// record columns. The whole row opens the team's page.
class StandingRow : public Tappable, public AccentedView
{
    Q_OBJECT

public:
    StandingRow(TeamStanding team, Sport sport, QColor accent, bool isFav, std::function<void()> onTap,
                QWidget *parent = nullptr);

    const TeamStanding &team() const { return m_team; }
    bool isFavorite() const { return m_isFav; }
    QSize sizeHint() const override;
    void setAccent(const QColor &accent) override;
    const QColor &accent() const { return m_accent; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TeamStanding m_team;
    Sport m_sport;
    QColor m_accent;
    bool m_isFav;
    CachedLogo *m_logo;
};

// A league's standings as group cards; college football's conferences
// open and close, and stay open across reloads (they are keyed by name).
class StandingsView : public QWidget, public AccentedView
{
    Q_OBJECT

public:
    enum class Face { loading, failure, grid };

    StandingsView(StandingsModel *model, Sport sport, QColor accent,
                  std::function<void(const TeamStanding &)> onOpenTeam, QWidget *parent = nullptr);

    Face face() const { return m_face; }
    const QSet<QString> &expanded() const { return m_expanded; }
    bool isExpanded(const QString &conference) const { return m_expanded.contains(conference); }
    // The open set changes at once; the cards then open or close over 0.18 seconds.
    void toggle(const QString &conference);
    void setExpanded(bool expanded, const QString &conference);
    AdaptiveGrid *grid() const { return m_grid; }
    // The lines of the failure face: its title and what it says under it.
    QStringList failureLines() const { return m_failureLines; }
    const RetryWhileShown *retry() const { return m_retry; }
    // "Offline · updated 7:42 PM" over kept rows that could not be loaded
    // again, named as every face names the failure; else empty.
    QString offlineNote() const;
    // Shown groups are told by the window; what is made later takes it.
    void setAccent(const QColor &accent) override { m_accent = accent; }

    // A failure stays on screen while the standings are asked for again,
    // so a retry does not flash the spinner over it.
    static Face faceFor(bool isLoading, bool failed, bool hasDivisions);

private:
    void refresh();
    QWidget *divisionCard(const DivisionStanding &division, const QSet<QString> &favorites);

    QPointer<StandingsModel> m_model;
    Sport m_sport;
    QColor m_accent;
    std::function<void(const TeamStanding &)> m_onOpenTeam;
    QSet<QString> m_expanded;

    QVBoxLayout *m_layout;
    QWidget *m_current = nullptr;
    Face m_face = Face::grid;
    QStringList m_failureLines;
    AdaptiveGrid *m_grid = nullptr;
    StatusSlot *m_status = nullptr;
    RetryWhileShown *m_retry = nullptr;
};

} // namespace orvanta
