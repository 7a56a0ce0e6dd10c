/*
 * Shows a broadcaster as a logo image or, until one has loaded, as its name drawn in the tint. A
 * RemoteImage child holds the logo and stays hidden until loaded. Its phaseChanged signal shows or
 * hides it, centres it and asks the layout for a new size. sizeHint switches between the fitted
 * logo size and the name's text size, so the badge's size changes when a logo arrives. The badge
 * passes mouse events through to what lies beneath.
 */
#include "NetworkBadge.h"

#include "CardText.h"
#include "Fonts.h"
#include "RemoteImage.h"

#include <QPainter>

#include <cmath>

namespace orvanta {

namespace {

CardText nameText(const QString &network, const QColor &tint)
{
    CardText text;
    text.text = network;
    text.font = Fonts::rounded(12, Fonts::Weight::black);
    text.fill = GradientSpec::flat(tint);
    return text;
}

} // namespace

NetworkBadge::NetworkBadge(QString network, std::optional<QString> apiLogoURL, QColor tint, QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_logo = new RemoteImage(this);
    m_logo->hide();
    connect(m_logo, &RemoteImage::phaseChanged, this, [this] {
        m_logo->setVisible(showsLogo());
        placeLogo();
        updateGeometry();
        update();
    });
    set(network, apiLogoURL, tint);
}

void NetworkBadge::set(const QString &network, const std::optional<QString> &apiLogoURL, const QColor &tint)
{
    m_network = network;
    m_tint = tint;
    // The address is used as given: no size query, no origin.
    m_logo->setAddress(apiLogoURL.value_or(QString()));
    updateGeometry();
    update();
}

bool NetworkBadge::showsLogo() const
{
    return m_logo->phase() == RemoteImage::Phase::loaded;
}

QSizeF NetworkBadge::fittedLogoSize(QSizeF image)
{
    // A zero or empty image size fits to 0 x 0.
    if (image.isEmpty())
        return {0, 0};
    // A 104 x 28 image becomes 52 x 14; a 20 x 40 image becomes 7 x 14, because the height limit
    // binds first.
    image.scale(QSizeF(maxLogoWidth, maxLogoHeight), Qt::KeepAspectRatio);
    return image;
}

QSize NetworkBadge::sizeHint() const
{
    const QSizeF size = showsLogo() ? fittedLogoSize(m_logo->image().size())
                                    : nameText(m_network, m_tint).naturalSize();
    // Rounding up keeps a fractional size uncut: a width of 51.2 asks for 52.
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

QSize NetworkBadge::minimumSizeHint() const
{
    // The minimum equals the hint, so a layout cannot squeeze the badge below its logo or name.
    return sizeHint();
}

void NetworkBadge::placeLogo()
{
    if (!showsLogo())
        return;
    QSizeF size = m_logo->image().size();
    // The logo fits both the badge's current size and the maximum, so a badge laid out smaller
    // than its hint shrinks the logo further.
    size.scale(QSizeF(std::min<qreal>(width(), maxLogoWidth), std::min<qreal>(height(), maxLogoHeight)),
               Qt::KeepAspectRatio);
    const QSize whole(int(std::round(size.width())), int(std::round(size.height())));
    // Centred in the badge; an odd leftover pixel goes below or to the right.
    m_logo->setGeometry(QRect(QPoint((width() - whole.width()) / 2, (height() - whole.height()) / 2), whole));
}

void NetworkBadge::resizeEvent(QResizeEvent *)
{
    placeLogo();
}

void NetworkBadge::paintEvent(QPaintEvent *)
{
    // The logo view stays hidden until it loads: the badge's own first
    // paint is what starts the download.
    m_logo->startPendingLoad();
    // Once loaded, the child view draws the logo and the badge draws nothing of its own.
    if (showsLogo())
        return;
    QPainter painter(this);
    nameText(m_network, m_tint).paint(painter, QRectF(rect()), Qt::AlignCenter);
}

} // namespace orvanta
