#pragma once

#include "DetailSection.h"

#include <QMargins>

class QLabel;
class QVBoxLayout;

namespace orvanta {

class CrewRow;

// The crew chief's line: absent without a named chief; a click opens the
// crew's page.
class CrewLineSection : public DetailSection
{
public:
    CrewLineSection(DetailController &controller, QColor accent, const QMargins &margins, QWidget *parent = nullptr);

    void setState(const DetailState &state) override;
    // The row shown now, or null.
    CrewRow *row() const { return m_row; }

private:
    QVBoxLayout *m_layout;
    CrewRow *m_row = nullptr;
    std::optional<CrewChief> m_chief;
};

// The chief whose line is shown: only one with a name.
std::optional<CrewChief> crewLineChief(const DetailState &state);
// Any statistics at all, penalties alone included.
bool hasFootballStats(const DetailState &state);
// What stands in the statistics' place while there are none: that the
// summary could not be read, or could not be fetched, on the newest pass,
// else that they post once the game gets going.
QString statisticsWaitingText(const DetailState &state);

// The right-hand column of the football layout: the crew line, then the
// statistics tabs, or a waiting text until the game's statistics post.
class StatisticsColumn : public DetailSection
{
public:
    StatisticsColumn(DetailController &controller, QColor accent, QWidget *parent = nullptr);

    void setState(const DetailState &state) override;
    bool showsWaitingText() const;
    QString waitingText() const;

private:
    CrewLineSection *m_crew;
    DetailSection *m_tabs = nullptr;
    QLabel *m_waiting;
};

} // namespace orvanta
