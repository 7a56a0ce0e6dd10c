#include "CalendarParts.h"

#include "AccentSettings.h"
#include "DarkTheme.h"
#include "Fonts.h"
#include "GlassSetting.h"
#include "Icons.h"
#include "LogoCache.h"
#include "Shapes.h"
#include "TeamLogo.h"
#include "WindowBackground.h"

#include <QPainter>

#include <algorithm>

namespace orvanta {

LogoImages::LogoImages(QWidget *view)
    : QObject(view)
    , m_view(view)
{
}

QImage LogoImages::image(const QString &address)
{
    if (address.isEmpty())
        return {};
    if (const auto it = m_images.constFind(address); it != m_images.constEnd())
        return *it;
    if (const auto cached = LogoCache::shared().cached(address)) {
        m_images.insert(address, *cached);
        return *cached;
    }
    if (!m_requested.contains(address)) {
        m_requested.insert(address);
        ++m_pending;
        fetch(address);
    }
    return {};
}

void LogoImages::draw(QPainter &painter, const QRectF &rect, const QString &address, const QString &abbr)
{
    teamLogoImage(painter, rect, image(address), abbr);
}

QCoro::Task<> LogoImages::fetch(QString address)
{
    QPointer<LogoImages> self(this);
    const auto loaded = co_await LogoCache::shared().image(address);
    if (!self)
        co_return;
    --m_pending;
    if (!loaded)
        co_return;
    m_images.insert(address, *loaded);
    if (m_view)
        m_view->update();
}

SymbolButton::SymbolButton(const QString &symbol, qreal pixelSize, QSize frame, qreal opacity, QWidget *parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_pixelSize(pixelSize)
    , m_frame(frame)
    , m_opacity(opacity)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(frame);
}

void SymbolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.25);
    const QColor color = DarkTheme::white(isDown() ? m_opacity * 0.6 : m_opacity);
    Icons::draw(painter, QRectF(rect()), m_symbol, color, m_pixelSize);
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(AccentSettings::instance().accent().color(), 1.5));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
}

PillButton::PillButton(const QString &text, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, qOverload<>(&QWidget::update));
}

void PillButton::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

QSize PillButton::sizeHint() const
{
    const QFontMetricsF metrics(Fonts::rounded(13, Fonts::Weight::bold));
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()) + 28)), int(std::ceil(metrics.height() + 14)));
}

void PillButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    const AccentChoice accent = AccentSettings::instance().accent();
    if (m_selected)
        Shapes::fillCapsule(painter, bounds, accent.shapeStyle(text()));
    else
        Shapes::fillCapsule(painter, bounds, QBrush(DarkTheme::white(isDown() ? 0.16 : 0.10)));
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange))
        Shapes::stroke(painter, Shapes::capsule(bounds.adjusted(1, 1, -1, -1)), QBrush(accent.color()), 1.5);
    painter.setFont(Fonts::rounded(13, Fonts::Weight::bold));
    painter.setPen(m_selected ? QColor(Qt::black) : QColor(Qt::white));
    painter.drawText(bounds, Qt::AlignCenter, text());
}

bool logosSettled(const QWidget *view)
{
    // Nothing asked yet means nothing painted yet.
    const auto loaders = view->findChildren<LogoImages *>();
    const bool asked = std::any_of(loaders.begin(), loaders.end(), [](const LogoImages *logos) { return logos->asked(); });
    return asked && std::all_of(loaders.begin(), loaders.end(), [](const LogoImages *logos) { return logos->pending() == 0; });
}

void paintCalendarBackground(QWidget *view, QPainter &painter)
{
    WindowBackground::paint(painter, QRectF(view->rect()), GlassSetting::instance().value(), Qt::black);
}

void followThemeChanges(QWidget *view)
{
    QObject::connect(&AccentSettings::instance(), &AccentSettings::accentChanged, view, qOverload<>(&QWidget::update));
    QObject::connect(&GlassSetting::instance(), &GlassSetting::changed, view, qOverload<>(&QWidget::update));
}

} // namespace orvanta
