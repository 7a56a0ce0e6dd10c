#pragma once

#include "FootballField.h"
#include "FrameEase.h"
#include "TouchdownFlash.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QTimer>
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
    bool isMoving() const { return m_move.isRunning(); }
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

    // What moves over the still layers: markers, special plays, banners,
    // the final call and the touchdown box.
    void paintField(QPainter &p, const FieldWindow &win, const Spot &spot, qreal w);
    void paintStillLayers(QPainter &p, const FieldWindow &win, qreal w);
    // Turf, stripes, end zones and yard marks of `win` drawn `w` wide; a
    // whole layer adds the end zone names and the frame.
    const QPixmap &stillLayer(const FieldWindow &win, qreal w, qreal ratio, bool whole);
    const QPixmap &frameLayer(qreal w, qreal ratio);
    // The thin line around the field, drawn over its rounded edge.
    const QPixmap &borderLayer(const QSizeF &size, qreal ratio);
    QRect fieldUpdateRect() const;
    QRect touchdownUpdateRect() const;
    QRectF touchdownBox(const TouchdownInfo &info, qreal w, QFont *font, QString *headline) const;
    const QPixmap &touchdownLayer(const TouchdownInfo &info, qreal w, qreal ratio, QPoint *origin);
    void paintTurf(QPainter &p, const FieldWindow &win, qreal w);
    enum class EndZonePart { whole, fill, label };
    void paintEndZone(QPainter &p, const FieldWindow &win, qreal w, bool attacked, EndZonePart part);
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
    // The ball's glide to a new spot.
    FrameEase m_move{moveMs, QEasingCurve::InOutSine};
    TouchdownFlash m_flash;
    QTimer m_flashFrames;
    QTimer m_flashEnd;
    QSet<QString> m_logoLoads;
    QSet<QString> m_logosInFlight;
    quint64 m_generation = 0;

    // The still layers of one window of the field, kept between frames so
    // that an animation repaints only what moves. Anything the layers show
    // is in the key.
    struct StillKey
    {
        QSize size;
        qreal ratio = 1;
        QString accentRaw;
        double lo = 0;
        double hi = 0;
        bool homeHasBall = false;
        bool isCollege = false;
        double sideline = 0;
        QString offense;
        QString defense;
        bool whole = true;
        bool operator==(const StillKey &) const = default;
    };
    std::optional<StillKey> m_stillKey;
    QPixmap m_still;
    std::optional<StillKey> m_stripKey;
    QPixmap m_strip;
    QPixmap m_border;
    struct FrameKey
    {
        QSize size;
        qreal ratio = 1;
        QString accentRaw;
        double sideline = 0;
        bool operator==(const FrameKey &) const = default;
    };
    std::optional<FrameKey> m_frameKey;
    QPixmap m_frame;

    // The touchdown box drawn once, then faded and scaled as it pops and goes.
    struct TouchdownKey
    {
        TouchdownInfo info;
        qreal width = 0;
        qreal height = 0;
        qreal ratio = 1;
        QColor accent;
        qint64 logoKey = 0;
        bool operator==(const TouchdownKey &) const = default;
    };
    std::optional<TouchdownKey> m_touchdownKey;
    QPixmap m_touchdown;
    QPoint m_touchdownOrigin;
};

} // namespace orvanta
