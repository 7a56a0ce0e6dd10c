#pragma once

#include "GradientSpec.h"
#include "HoldTimer.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>
#include <QVariantAnimation>

#include <QCoroTask>

#include <optional>

class QPainter;
class QRectF;
class QWidget;

namespace orvanta {

// One team's line of a menu-bar game card: logo, rank, abbreviation, the
// ball when the team has it, and the score. The card paints it; the line
// keeps what must outlive a repaint: its logo and the score highlight,
// which runs when the score changes while the card is on screen.
class MBScoreRow : public QObject
{
    Q_OBJECT

public:
    static constexpr qreal logoSize = 18;
    static constexpr int flashInMs = 120;
    static constexpr int flashHoldMs = 650;
    static constexpr int flashOutMs = 250;
    static constexpr qreal flashScale = 1.18;
    void setHoldTimer(HoldTimer timer) { m_holdTimer = std::move(timer); }

    // `card` is repainted as the logo arrives and the highlight moves.
    explicit MBScoreRow(QWidget *card);

    // The team's values. A score other than the last one starts the
    // highlight, unless the card is not on screen.
    void set(const QString &logoURL, const QString &abbr, const QString &score, std::optional<int> rank, bool hasBall,
             const QColor &accent);

    QString logoAddress() const { return m_logoAddress; }
    QString abbr() const { return m_abbr; }
    QString score() const { return m_score; }
    bool hasBall() const { return m_hasBall; }
    bool flashScore() const { return m_flashScore; }
    // 0 at rest, 1 fully highlighted.
    qreal flashProgress() const { return m_progress; }

    // The score's fill now: the theme's gradient under tie-dye, vice and
    // cosmic, else white turning to the accent while highlighted.
    GradientSpec scoreFill() const;

    static qreal height();
    // Also starts the logo's download on the first paint that needs it: the
    // menu-bar window is built hidden at start-up.
    void paint(QPainter &painter, const QRectF &rect);

signals:
    void flashScoreChanged(bool on);

private:
    void setFlashScore(bool on);
    void loadLogo();
    QCoro::Task<void> fetchLogo(QString address);

    QWidget *m_card;
    QString m_logoAddress;
    QString m_abbr;
    QString m_score;
    std::optional<int> m_rank;
    bool m_hasBall = false;
    QColor m_accent;
    bool m_hasValues = false;
    QImage m_logo;
    bool m_logoOwed = false;

    bool m_flashScore = false;
    qreal m_progress = 0;
    QVariantAnimation m_animation;
    HoldTimer m_holdTimer = qtHoldTimer();
};

} // namespace orvanta
