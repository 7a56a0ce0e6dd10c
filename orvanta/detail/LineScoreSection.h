#pragma once

#include "DetailSection.h"

#include <QStringList>

namespace orvanta {

// One team's row of the baseball line score, as texts.
struct LineScoreRow
{
    QString abbr;
    QStringList innings;   // one per column; empty past the side's last inning
    QString runs;          // the score text, unchanged
    QString hits;          // "–" when the feed has none
    QString errors;
};
LineScoreRow lineScoreRow(const Game &game, bool away, int columns);

// The inning-by-inning table of a live baseball game: inning numbers and
// "R", "H", "E" over the away and home rows.
class LineScoreSection : public DetailSection
{
public:
    LineScoreSection(DetailController &controller, QColor accent, QWidget *parent = nullptr);

    void setState(const DetailState &state) override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_columns = 9;
    LineScoreRow m_away;
    LineScoreRow m_home;
};

} // namespace orvanta
