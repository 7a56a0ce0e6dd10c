#pragma once

#include "Finals.h"
#include "TappableCard.h"

#include <QColor>

#include <functional>

namespace orvanta {

class PaintSlot;

// Whether a side of a final won: its score is a larger whole number than
// the other's, a score that is not one counting as 0.
bool finalSideWon(const Game &game, bool away);
// The status line: the detail upper-cased, "FINAL" when it is empty.
QString finalStatusText(const QString &detail);

// One final score: both teams' logos, abbreviations and scores, the
// winner bright and the loser dimmed, and the status line under them.
class FinalCard : public TappableCard
{
    Q_OBJECT

public:
    FinalCard(FinalEntry entry, QColor accent, std::function<void()> onTap, QWidget *parent = nullptr);

    const FinalEntry &entry() const { return m_entry; }
    void setEntry(const FinalEntry &entry);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Row
    {
        QWidget *logo = nullptr;
        PaintSlot *abbr = nullptr;
        PaintSlot *score = nullptr;
    };

    void refresh();
    void refreshRow(Row &row, bool away);

    FinalEntry m_entry;
    // Passed by the boards; the card draws nothing in it.
    QColor m_accent;

    Row m_away;
    Row m_home;
    PaintSlot *m_status = nullptr;
};

} // namespace orvanta
