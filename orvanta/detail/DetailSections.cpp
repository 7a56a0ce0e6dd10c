/*
 * Maps each detail-sheet slot to its section widget and defines the win-probability section; slots
 * not listed get null, so callers must check. The win-probability section keeps one bar and
 * rebuilds it only when the shown percentage or a team abbreviation changes.
 */
#include "DetailSection.h"

#include "BoxScoreSection.h"
#include "FootballTabs.h"
#include "Fonts.h"
#include "LineScoreSection.h"
#include "PregameSection.h"
#include "QuarterbackSection.h"
#include "StatisticsColumn.h"
#include "VenueSection.h"
#include "WinProbBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace orvanta {

namespace {

class WinProbabilitySection : public DetailSection
{
public:
    WinProbabilitySection(DetailController &controller, QColor accent, QWidget *parent)
        : DetailSection(controller, std::move(accent), parent)
    {
        // The layout is made once, and setState swaps only the bar inside it; margins are 30 on
        // the left, top and right and none below.
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(30, 30, 30, 0);
    }

    void setState(const DetailState &state) override
    {
        // With no percentage to show, the bar is drawn at 0.5, an even split.
        const double pct = state.shownWinPct().value_or(0.5);
        // An exact comparison against the last inputs, so the bar is rebuilt only on the first
        // call or when any of the three has changed.
        if (m_bar && m_pct == pct && m_away == state.awayAbbr() && m_home == state.homeAbbr())
            return;
        // Deleting the old bar first keeps one bar in the layout; on the first call m_bar is null
        // and delete does nothing.
        delete m_bar;
        m_pct = pct;
        m_away = state.awayAbbr();
        m_home = state.homeAbbr();
        m_bar = new WinProbBar(pct, m_away, m_home, accent(), true, this);
        m_layout->addWidget(m_bar);
    }

private:
    QVBoxLayout *m_layout;
    WinProbBar *m_bar = nullptr;
    double m_pct = -1;
    QString m_away;
    QString m_home;
};

} // namespace

DetailSection *makeDetailSection(DetailSlot slot, DetailController &controller, const QColor &accent,
                                 QWidget *parent)
{
    switch (slot) {
    case DetailSlot::venue: return new VenueSection(controller, accent, parent);
    case DetailSlot::statusLabel: return new StatusLabelSection(controller, accent, parent);
    case DetailSlot::winProbability: return new WinProbabilitySection(controller, accent, parent);
    case DetailSlot::lineScore: return new LineScoreSection(controller, accent, parent);
    case DetailSlot::crewRow: return new CrewLineSection(controller, accent, QMargins(24, 18, 24, 0), parent);
    case DetailSlot::quarterbacks: return new QuarterbackSection(controller, accent, parent);
    case DetailSlot::pregame: return new PregameSection(controller, accent, parent);
    case DetailSlot::boxScore: return new BoxScoreSection(controller, accent, 30, parent);
    case DetailSlot::footballTabs: return new FootballTabsSection(controller, accent, parent);
    default: return nullptr;
    }
}

} // namespace orvanta
