#pragma once

#include "PlayerPageTexts.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace orvanta {

// The game in progress: the live mark, the status, the score and the
// player's statistics of that game, six cells to a row. The page shows it
// only while the live entry has statistics and the game is not over.
class PlayerLiveCard : public QWidget
{
    Q_OBJECT

public:
    PlayerLiveCard(const PlayerPage &page, QWidget *parent = nullptr);

    struct Group
    {
        QString title;
        QList<playerpage::StatPair> pairs;
    };
    const QList<Group> &groups() const { return m_groups; }
    const std::optional<playerpage::LiveScoreLine> &scoreLine() const { return m_score; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static qreal groupHeight(const Group &group);

    QString m_detail;
    std::optional<playerpage::LiveScoreLine> m_score;
    QList<Group> m_groups;
};

} // namespace orvanta
