/*
 * Builds the shared pieces of the two calendar windows: a hand-painted selectable capsule button,
 * the stepper header row, the status line that sits under it, the window background and repaint
 * hookups to the accent and glass settings. makeStepperHeader creates the status bar through
 * makeStatusBar but adds only the chevrons and labels to its layout, so the caller must place
 * header.statusBar itself. showCalendarStatus later shows or hides that bar through the
 * StatusSlot's parent. The button and the views both repaint on accent changes because their fills
 * come from the current accent.
 */
#include "CalendarParts.h"

#include "AccentSettings.h"
#include "DarkTheme.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "GlassSetting.h"
#include "Shapes.h"
#include "StatusSlot.h"
#include "WindowBackground.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace orvanta {

PillButton::PillButton(const QString &text, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    FocusRing::clickOnReturn(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The selected fill is drawn from the current accent, so an accent change must repaint;
    // qOverload picks the no-argument update among QWidget's overloads.
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, qOverload<>(&QWidget::update));
}

void PillButton::setSelected(bool selected)
{
    // Setting the same state again returns early and skips a repaint.
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

QSize PillButton::sizeHint() const
{
    // This must be the same font paintEvent draws with, or the text would not fit the hint.
    const QFontMetricsF metrics(Fonts::rounded(13, Fonts::Weight::bold));
    // Adds 28 to the text advance (14 each side) and 14 to the line height, then rounds up: a
    // 40.2-wide, 16.4-tall text gives 69 by 31.
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()) + 28)), int(std::ceil(metrics.height() + 14)));
}

void PillButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    const AccentChoice accent = AccentSettings::instance().accent();
    // Unselected pills get a faint white fill, brighter (0.16 against 0.10) while pressed.
    if (m_selected)
        Shapes::fillCapsule(painter, bounds, accent.shapeStyle(text()));
    else
        Shapes::fillCapsule(painter, bounds, QBrush(DarkTheme::white(isDown() ? 0.16 : 0.10)));
    if (FocusRing::shows(this))
        FocusRing::paint(painter, bounds, bounds.height() / 2,
                         m_selected ? FocusRing::Ground::accent : FocusRing::Ground::plain);
    painter.setFont(Fonts::rounded(13, Fonts::Weight::bold));
    // Black reads on the accent fill, white on the faint one.
    painter.setPen(m_selected ? QColor(Qt::black) : QColor(Qt::white));
    painter.drawText(bounds, Qt::AlignCenter, text());
}

QLabel *makeWhiteLabel(const QString &text, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    DarkTheme::setTextColor(label, Qt::white);
    return label;
}

StepperHeader makeStepperHeader(QWidget *owner, const QString &title, qreal titleSize, qreal backOpacity,
                                qreal rangeSize, int rangeMinimumWidth, const QString &unit)
{
    StepperHeader header;
    header.layout = new QHBoxLayout();
    header.layout->setContentsMargins(16, 12, 16, 12);
    header.layout->setSpacing(12);
    header.back = new SymbolButton(QStringLiteral("chevron.left"), 15, QSize(22, 28), backOpacity, owner);
    header.back->setAccessibleName(QStringLiteral("Close"));
    header.layout->addWidget(header.back);
    header.layout->addWidget(makeWhiteLabel(title, Fonts::rounded(titleSize, Fonts::Weight::heavy), owner));
    header.layout->addStretch(1);
    // The bar is only created here, not added to the row; the caller lays it out below the header.
    header.statusBar = makeStatusBar(owner, &header.status);
    header.previous = new SymbolButton(QStringLiteral("chevron.left"), 19, QSize(36, 36), 0.7, owner);
    header.previous->setAccessibleName(QStringLiteral("Previous ") + unit);
    header.layout->addWidget(header.previous);
    header.range = makeWhiteLabel(QString(), Fonts::rounded(rangeSize, Fonts::Weight::bold), owner);
    header.range->setAlignment(Qt::AlignCenter);
    // The minimum width stops the next chevron moving for shorter range texts.
    header.range->setMinimumWidth(rangeMinimumWidth);
    header.layout->addWidget(header.range);
    header.next = new SymbolButton(QStringLiteral("chevron.right"), 19, QSize(36, 36), 0.7, owner);
    header.next->setAccessibleName(QStringLiteral("Next ") + unit);
    header.layout->addWidget(header.next);
    return header;
}

QWidget *makeStatusBar(QWidget *parent, StatusSlot **status)
{
    auto *bar = new QWidget(parent);
    // Without a system background the window's own background shows through the bar.
    bar->setAttribute(Qt::WA_NoSystemBackground);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 0, 16, 8);
    row->addStretch(1);
    *status = new StatusSlot(bar);
    row->addWidget(*status);
    // Starts hidden; showCalendarStatus shows it once there is text.
    bar->hide();
    return bar;
}

void showCalendarStatus(StatusSlot *status, const QString &offlineText)
{
    status->setState(false, offlineText);
    // The parent is the bar from makeStatusBar, so this expects a StatusSlot made there; an empty
    // text hides the whole line.
    status->parentWidget()->setVisible(!offlineText.isEmpty());
}

void paintCalendarBackground(QWidget *view, QPainter &painter)
{
    WindowBackground::paint(painter, QRectF(view->rect()), GlassSetting::instance().value(), Qt::black);
}

void followThemeChanges(QWidget *view)
{
    // Using the view as context ends both connections when the view is destroyed.
    QObject::connect(&AccentSettings::instance(), &AccentSettings::accentChanged, view, qOverload<>(&QWidget::update));
    QObject::connect(&GlassSetting::instance(), &GlassSetting::changed, view, qOverload<>(&QWidget::update));
}

} // namespace orvanta
