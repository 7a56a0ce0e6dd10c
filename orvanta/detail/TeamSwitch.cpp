#include "TeamSwitch.h"

#include "DarkTheme.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "LogoCache.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace orvanta {

namespace {

constexpr qreal kGap = 8;
constexpr qreal kLogo = 18;

QColor blend(const QColor &from, const QColor &to, qreal t)
{
    const auto mix = [t](qreal a, qreal b) { return a + (b - a) * t; };
    return QColor::fromRgbF(float(mix(from.redF(), to.redF())), float(mix(from.greenF(), to.greenF())),
                            float(mix(from.blueF(), to.blueF())), float(mix(from.alphaF(), to.alphaF())));
}

} // namespace

TeamSwitch::TeamSwitch(QColor accent, std::function<void(int)> onChoose, QWidget *parent)
    : QWidget(parent)
    , m_accent(std::move(accent))
    , m_onChoose(std::move(onChoose))
    , m_logos(new LogoImages(this))
    , m_partFocus(new PartFocus(this, [this](int side) {
        if (m_onChoose)
            m_onChoose(side);
    }))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_partFocus->setCount(m_onChoose ? 2 : 0);
    m_partFocus->setPartRect([this](int side) { return chipRect(side); });
    m_animation.setDuration(durationMs);
    m_animation.setEasingCurve(QEasingCurve::InOutQuad);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { follow(value.toReal()); });
}

void TeamSwitch::setTeams(const QString &awayAbbr, const QString &awayLogoURL, const QString &homeAbbr,
                          const QString &homeLogoURL)
{
    if (m_chips[0].abbr == awayAbbr && m_chips[0].logoURL == awayLogoURL && m_chips[1].abbr == homeAbbr
        && m_chips[1].logoURL == homeLogoURL)
        return;
    m_chips[0].abbr = awayAbbr;
    m_chips[0].logoURL = awayLogoURL;
    m_chips[1].abbr = homeAbbr;
    m_chips[1].logoURL = homeLogoURL;
    update();
}

void TeamSwitch::setSelected(int value)
{
    if (m_placed && value == m_selected)
        return;
    m_selected = value;
    for (int side = 0; side < 2; ++side) {
        Chip &chip = m_chips[side];
        chip.from = chip.shown;
        chip.target = value == side ? 1.0 : 0.0;
    }
    // The first selection is where the switch starts, not a change.
    if (!m_placed || !isVisible()) {
        m_placed = true;
        settle();
        return;
    }
    m_animation.stop();
    m_animation.start();
}

void TeamSwitch::setDimmed(bool away, bool home)
{
    if (m_chips[0].dimmed == away && m_chips[1].dimmed == home)
        return;
    m_chips[0].dimmed = away;
    m_chips[1].dimmed = home;
    update();
}

void TeamSwitch::follow(qreal progress)
{
    for (Chip &chip : m_chips)
        chip.shown = chip.from + (chip.target - chip.from) * progress;
    update();
}

void TeamSwitch::settle()
{
    m_animation.stop();
    follow(1.0);
}

QRectF TeamSwitch::chipRect(int side) const
{
    const qreal w = (width() - kGap) / 2;
    return QRectF(side == 0 ? 0 : width() - w, 0, w, chipHeight);
}

QSize TeamSwitch::sizeHint() const
{
    return QSize(300, chipHeight);
}

QSize TeamSwitch::minimumSizeHint() const
{
    return QSize(120, chipHeight);
}

void TeamSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = Fonts::rounded(14, Fonts::Weight::black);
    const QFontMetricsF metrics(font);
    for (int side = 0; side < 2; ++side) {
        const Chip &chip = m_chips[side];
        const QRectF frame = chipRect(side);
        p.setOpacity(chip.dimmed ? 0.35 : 1.0);
        QPainterPath shape;
        shape.addRoundedRect(frame, 8, 8);
        p.fillPath(shape, DarkTheme::white(0.02 + 0.06 * chip.shown));

        const qreal textWidth = std::min(metrics.horizontalAdvance(chip.abbr), frame.width() - kLogo - 6 - 8);
        const qreal left = frame.center().x() - (kLogo + 6 + textWidth) / 2;
        m_logos->draw(p, QRectF(left, frame.center().y() - kLogo / 2, kLogo, kLogo),
                      sizedLogoURL(chip.logoURL, kLogo), chip.abbr);
        p.setFont(font);
        p.setPen(blend(DarkTheme::white(0.5), m_accent, chip.shown));
        const QRectF text(left + kLogo + 6, frame.top(), textWidth, frame.height());
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, metrics.elidedText(chip.abbr, Qt::ElideRight, textWidth));
        if (m_partFocus->ringsPart(side))
            FocusRing::paint(p, frame, 8);
    }
}

void TeamSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    for (int side = 0; side < 2; ++side) {
        if (chipRect(side).contains(event->position()) && m_onChoose)
            m_onChoose(side);
    }
}

void TeamSwitch::keyPressEvent(QKeyEvent *event)
{
    const int side = event->key() == Qt::Key_Left ? 0 : event->key() == Qt::Key_Right ? 1 : -1;
    if (side < 0 || !m_onChoose) {
        QWidget::keyPressEvent(event);
        return;
    }
    m_partFocus->setCurrent(side);
    m_onChoose(side);
}

void TeamSwitch::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Nothing eases while off screen.
    if (isAnimating())
        settle();
}

} // namespace orvanta
