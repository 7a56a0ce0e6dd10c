#include "GlowLayer.h"

#include "AccentSettings.h"
#include "CachedBackdrop.h"
#include "Effects.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <optional>

#include <cmath>

namespace orvanta {

namespace {
const char *const kLayerProperty = "orvantaGlowLayer";
} // namespace

const int GlowLayer::reach = int(std::ceil(shadowOverhang(NeonGlow{true, Qt::white}.shadows()))) + 2;

GlowLayer::GlowLayer(QWidget *window)
    : QWidget(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    window->installEventFilter(this);
    setGeometry(window->rect());
    raise();
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, qOverload<>(&QWidget::update));
}

void GlowLayer::adopt(QWidget *piece, QWidget *bound)
{
    if (!piece || find(piece))
        return;
    piece->setProperty(kLayerProperty, QVariant::fromValue<QObject *>(this));
    m_pieces.append(Piece{piece, bound});
    watchAncestors(piece);
    connect(piece, &QObject::destroyed, this, [this] {
        m_pieces.removeIf([](const Piece &p) { return p.widget.isNull(); });
        updatePieces();
    });
    updatePieces();
}

void GlowLayer::updatePieces()
{
    QRegion areas;
    for (const Piece &piece : std::as_const(m_pieces)) {
        if (piece.widget)
            areas += areaOf(piece.widget);
    }
    update(m_areas + areas);
    m_areas = areas;
}

void GlowLayer::watchAncestors(QWidget *widget)
{
    // A piece moves when it or any container around it moves, as a
    // scrolling strip moves its row.
    for (QWidget *w = widget; w && w != parentWidget(); w = w->parentWidget())
        w->installEventFilter(this);
}

GlowLayer *GlowLayer::layerOf(const QWidget *piece)
{
    return piece ? qobject_cast<GlowLayer *>(piece->property(kLayerProperty).value<QObject *>()) : nullptr;
}

const GlowLayer::Piece *GlowLayer::find(const QWidget *piece) const
{
    for (const Piece &p : m_pieces) {
        if (p.widget == piece)
            return &p;
    }
    return nullptr;
}

bool GlowLayer::paintsFor(const QWidget *piece)
{
    const auto *glowing = dynamic_cast<const GlowingView *>(piece);
    return layerOf(piece) && glowing && glowing->glowsNow();
}

void GlowLayer::refresh(QWidget *piece, When when)
{
    const auto repaint = [when](QWidget *widget, const QRect &area) {
        if (when == Now)
            widget->repaint(area);
        else
            widget->update(area);
    };
    // The layer's area is repainted only while the layer paints the piece
    // or must wipe its last glow: everything under a see-through layer
    // repaints with it.
    GlowLayer *layer = layerOf(piece);
    const bool glows = layer && paintsFor(piece);
    auto *entry = layer ? const_cast<Piece *>(layer->find(piece)) : nullptr;
    if (glows || (entry && entry->glowed))
        repaint(layer, layer->areaOf(piece));
    if (entry)
        entry->glowed = glows;
    if (!glows)
        repaint(piece, piece->rect());
}

QRect GlowLayer::areaOf(const QWidget *piece) const
{
    if (!piece || !parentWidget())
        return {};
    const QPoint at = piece->mapTo(parentWidget(), QPoint(0, 0)) - pos();
    return QRect(at, piece->size()).adjusted(-reach, -reach, reach, reach);
}

bool GlowLayer::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == parentWidget()) {
            setGeometry(parentWidget()->rect());
            raise();
        }
        updatePieces();
        break;
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
        updatePieces();
        break;
    case QEvent::ChildAdded:
        // Widgets made later would otherwise cover the layer.
        if (watched == parentWidget())
            raise();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void GlowLayer::paintEvent(QPaintEvent *event)
{
    // A backdrop is what lies under the layer.
    if (CachedBackdrop::isBeingTaken())
        return;
    // Most repaints under the layer meet no glowing piece: the painter, which
    // costs more than the rest of such a paint, is made only for one that does.
    std::optional<QPainter> opened;
    for (const Piece &piece : std::as_const(m_pieces)) {
        QWidget *widget = piece.widget;
        auto *glowing = dynamic_cast<GlowingView *>(widget);
        if (!glowing || !widget->isVisibleTo(parentWidget()) || !glowing->glowsNow())
            continue;
        const QRect area = areaOf(widget);
        if (!area.intersects(event->rect()))
            continue;
        if (!opened)
            opened.emplace(this);
        QPainter &painter = *opened;
        painter.save();
        if (piece.bound) {
            const QPoint left = piece.bound->mapTo(parentWidget(), QPoint(0, 0)) - pos();
            painter.setClipRect(QRect(left.x(), 0, piece.bound->width(), height()));
        }
        painter.translate(area.topLeft() + QPoint(reach, reach));
        glowing->paintGlowing(painter);
        painter.restore();
    }
}

} // namespace orvanta
