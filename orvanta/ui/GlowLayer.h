#pragma once

#include <QList>
#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace orvanta {

// A piece whose glow reaches past its own rectangle. It paints itself, glow
// included, in its own coordinates into whatever painter it is given.
class GlowingView
{
public:
    virtual ~GlowingView() = default;
    // Whether it glows now (a neon theme, a selected tab...).
    virtual bool glowsNow() const = 0;
    virtual void paintGlowing(QPainter &painter) = 0;
};

// A see-through layer over a window that paints the glowing pieces given
// to it, so that their glow spreads over the widgets around them instead of
// being cut in a rectangle at their own edges or their parents'. It takes
// no input. While a piece glows the layer paints it and the piece paints
// nothing itself.
class GlowLayer : public QWidget
{
    Q_OBJECT

public:
    // How far a glow reaches past its piece.
    static const int reach;

    explicit GlowLayer(QWidget *window);

    // `bound`, when given, limits the piece's glow to its horizontal extent
    // (the visible part of a scrolling strip).
    void adopt(QWidget *piece, QWidget *bound = nullptr);
    // True while the layer paints `piece` for it.
    static bool paintsFor(const QWidget *piece);
    enum When { Later, Now };
    // Repaints the piece wherever it is painted: itself, and its glow on the
    // layer; `Now` paints before returning, for a frame of an animation.
    static void refresh(QWidget *piece, When when = Later);
    // The area the layer paints for `piece`, in the layer's coordinates.
    QRect areaOf(const QWidget *piece) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Piece
    {
        QPointer<QWidget> widget;
        QPointer<QWidget> bound;
        // Whether the layer painted its glow when last asked to.
        bool glowed = true;
    };
    static GlowLayer *layerOf(const QWidget *piece);
    const Piece *find(const QWidget *piece) const;
    void watchAncestors(QWidget *widget);
    // Repaints where the pieces were and where they are now.
    void updatePieces();

    QList<Piece> m_pieces;
    QRegion m_areas;
};

} // namespace orvanta
