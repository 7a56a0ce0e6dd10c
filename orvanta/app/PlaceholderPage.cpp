/*
 * Shows a page that is still to come: its title is painted centred in large rounded type, not held
 * by a child label, so the layout holds only a stretch and, for sheets, a default Close button
 * that forwards its click as closeRequested.
 */
#include "PlaceholderPage.h"

#include "DarkTheme.h"
#include "Fonts.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvanta {

PlaceholderPage::PlaceholderPage(const QString &title, bool closable, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
{
    setAccessibleName(title);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    // The stretch takes the spare height and pushes the Close button to the bottom of the page.
    column->addStretch(1);
    if (closable) {
        auto *close = new QPushButton(QStringLiteral("Close"), this);
        close->setDefault(true);
        close->setCursor(Qt::PointingHandCursor);
        connect(close, &QPushButton::clicked, this, &PlaceholderPage::closeRequested);
        column->addWidget(close, 0, Qt::AlignHCenter);
    }
}

void PlaceholderPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(Fonts::rounded(18, Fonts::Weight::heavy));
    painter.setPen(DarkTheme::white(0.7));
    // The rect loses 20 pixels on three sides and 80 at the bottom, so the wrapped title stays
    // clear of the button's band, even on pages without one.
    painter.drawText(rect().adjusted(20, 20, -20, -80), Qt::AlignCenter | Qt::TextWordWrap, m_title);
}

} // namespace orvanta
