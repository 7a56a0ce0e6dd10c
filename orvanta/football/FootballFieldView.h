#pragma once

#include "FootballField.h"
#include "TouchdownFlash.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <QCoroTask>

namespace orvanta {

// The live football field: a strip of turf around the ball with its end
// zones, markers, special plays, banners, the final call and the touchdown
// box, and the last play under it. One widget paints it all. Give it each
// new state of the same game with setField: a move of the ball eases into
// place, a change of possession jumps, and a new touchdown shows its box
// for five seconds.
class FootballFieldView : public QWidget
{
public:
    explicit FootballFieldView(FootballField field, QWidget *parent = nullptr);

    void setField(FootballField field);
    const FootballField &field() const { return m_field; }

    // The touchdown box is up (it fades out for a moment after).
    bool isTouchdownVisible() const;
    // The ball is easing toward a new spot.
    bool isMoving() const { return m_move.state() == QAbstractAnimation::Running; }
    // Logos asked for and not yet answered.
    bool isLoadingLogos() const { return !m_logosInFlight.isEmpty(); }

    static constexpr int moveMs = 450;
    static constexpr qreal sidePadding = 18;
    static constexpr qreal rowSpacing = 9;

    // The field's rectangle in a view `width` wide.
    static QRectF fieldRect(qreal width, qreal fieldHeight);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Where the ball and the line to gain are drawn this frame.
    struct Spot
    {
        double ball = 50;
        double span = 40;
        std::optional<double> lineToGain;
    };
    Spot targetSpot() const;
    Spot shownSpot() const;
    void applyFlashKey();
    void scheduleFlashFrame();
    qint64 nowMs() const;

    QImage logo(const QString &address, qreal size);
    QCoro::Task<> loadLogo(QString sized);

    void paintField(QPainter &p, qreal w);
    void paintTurf(QPainter &p, const FieldWindow &win, qreal w);
    void paintEndZone(QPainter &p, const FieldWindow &win, qreal w, bool attacked);
    void paintYardMarks(QPainter &p, const FieldWindow &win, qreal w);
    void paintYardNumber(QPainter &p, int y, const QPointF &topLeft, bool trailing, bool fifty);
    void paintFrameAndShade(QPainter &p, qreal w);
    void paintFinalCall(QPainter &p, qreal w);
    void paintSpecial(QPainter &p, const FieldWindow &win, const Spot &spot, qreal w);
    void paintFieldGoal(QPainter &p, const FieldGoalPlay &goal, const FieldWindow &win, double ballX, qreal w);
    void paintKickoff(QPainter &p, const KickoffPlay &kick, const FieldWindow &win, const Spot &spot, qreal w);
    void paintSafety(QPainter &p, const SafetyPlay &safety, const FieldWindow &win, qreal w);
    void paintLiveMarkers(QPainter &p, const FieldWindow &win, const Spot &spot, qreal w);
    void paintPossession(QPainter &p, double ballX, qreal w);
    void paintBanner(QPainter &p);
    void paintTouchdown(QPainter &p, qreal w);
    void paintLastPlay(QPainter &p, qreal width);
    void paintLogoBadge(QPainter &p, const QRectF &box, const QString &address, const QString &abbr,
                        std::optional<bool> arrowRight, qreal shadowOpacity, qreal shadowRadius);
    void paintGlowLine(QPainter &p, const QColor &color, qreal radius, double x);
    qreal lastPlayHeight(qreal width) const;

    FootballField m_field;
    Spot m_from;
    Spot m_to;
    QVariantAnimation m_move;
    TouchdownFlash m_flash;
    QTimer m_flashFrames;
    QTimer m_flashEnd;
    QSet<QString> m_logoLoads;
    QSet<QString> m_logosInFlight;
    quint64 m_generation = 0;
};

} // namespace orvanta
