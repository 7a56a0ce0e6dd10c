/*
 * Draws the header's tab row and, beneath a league tab, the row of board modes. TabStrip makes one
 * TabButton for the live tab and one per sport in season, sends each click to the controller's
 * selectTab, and marks the selected button when the controller reports selectedTabChanged; the
 * controller, not the strip, holds the selection. A TabButton paints itself unless a GlowLayer
 * adopted it and paints it instead, so selection and focus changes go through the layer's refresh.
 * ModePicker splits its row into equal shares, sends clicks and arrow keys to setBoardMode, and
 * eases the underline from the old mode to the new one.
 */
#include "TabStrip.h"

#include "AccentSettings.h"
#include "EffectText.h"
#include "Effects.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "MainWindowController.h"
#include "Shapes.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace orvanta {

namespace {
// Room around each tab for its glow; the spacing between tabs is made of it.
constexpr int kGlowRoom = 3;

QFont tabFont()
{
    // Used by both sizeHint and painting, so the measured width matches the drawn label.
    return Fonts::rounded(12, Fonts::Weight::heavy);
}

QFont modeFont()
{
    return Fonts::rounded(15, Fonts::Weight::black, 0.8);
}
} // namespace

TabButton::TabButton(const AppTab &tab, QWidget *parent)
    : QAbstractButton(parent)
    , m_tab(tab)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    FocusRing::clickOnReturn(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setText(label(tab));
    setAccessibleName(label(tab));
    // The capsule's colours come from the accent, so every accent change repaints the button.
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, qOverload<>(&QWidget::update));
}

QString TabButton::label(const AppTab &tab)
{
    if (tab.isLive())
        return QStringLiteral("Today");
    // The soccer tab carries the World Cup label instead of the league's own display label.
    if (tab.league() == Sport::soccer)
        return QStringLiteral("\u26BD\uFE0F WC26");
    return tab.league().displayLabel();
}

void TabButton::setSelected(bool selected)
{
    // An unchanged selection returns early, sparing a glow refresh.
    if (selected == m_selected)
        return;
    m_selected = selected;
    // The layer, not update(), is asked, since the layer may be the one painting this tab.
    GlowLayer::refresh(this);
}

bool TabButton::glowsNow() const
{
    // Only a selected tab under a neon accent glows; any other tab or accent reports no glow.
    return m_selected && AccentSettings::instance().accent().isNeon();
}

QSize TabButton::sizeHint() const
{
    const QFontMetricsF metrics(tabFont());
    // Label advance plus 22 of padding, rounded up, plus the glow room on both sides: a 40.3-wide
    // label gives ceil(62.3) = 63, plus 6 = 69. Height is the line height plus 10, rounded up,
    // plus 6.
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()) + 22)) + 2 * kGlowRoom,
                 int(std::ceil(metrics.height() + 10)) + 2 * kGlowRoom);
}

void TabButton::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    // Only keyboard focus scrolls the tab into view; a click lands on a tab already visible.
    if (FocusRing::cameByKeyboard(event))
        FocusRing::bringIntoView(this);
    // The glow layer may paint this tab: it repaints with it.
    GlowLayer::refresh(this);
}

void TabButton::focusOutEvent(QFocusEvent *event)
{
    QAbstractButton::focusOutEvent(event);
    GlowLayer::refresh(this);
}

void TabButton::paintEvent(QPaintEvent *)
{
    // Painting here as well would draw the tab twice.
    if (GlowLayer::paintsFor(this))
        return;
    QPainter painter(this);
    paintGlowing(painter);
}

void TabButton::paintGlowing(QPainter &painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const AccentChoice accent = AccentSettings::instance().accent();
    const QRectF capsule = QRectF(rect()).adjusted(kGlowRoom, kGlowRoom, -kGlowRoom, -kGlowRoom);
    // The live tab's seed is fixed rather than built from its label; other tabs are seeded by
    // their text.
    const QString seed = m_tab.isLive() ? QStringLiteral("tab-LIVE") : QStringLiteral("tab-") + text();
    if (m_selected) {
        paintShape(painter, Shapes::capsule(capsule), accent.shapeStyle(seed), NeonGlow::forAccent(accent).shadows(),
                   QStringLiteral("tab-%1-%2-%3").arg(accent.rawValue(), seed).arg(capsule.width()));
    } else {
        // An unselected tab is a flat white capsule at 10% opacity, with no glow.
        QColor fill(Qt::white);
        fill.setAlphaF(0.1f);
        Shapes::fillCapsule(painter, capsule, fill);
    }
    // Around the capsule, in the room kept for the glow: on the selected
    // tab, filled with the accent, a ring inside would not show.
    if (FocusRing::shows(this)) {
        const QRectF around = capsule.adjusted(-kGlowRoom, -kGlowRoom, kGlowRoom, kGlowRoom);
        FocusRing::paint(painter, around, around.height() / 2);
    }

    // Black text on the accent-filled selected capsule, white otherwise.
    TextLook look(tabFont(), GradientSpec::flat(m_selected ? Qt::black : Qt::white));
    if (m_tab.isLive()) {
        // The Today label shimmers under the tie-dye theme while another tab is shown.
        look.shadows = DizazodeVevu{0.9, !m_selected, 1}.shadows(accent);
    }
    paintText(painter, capsule, Qt::AlignCenter, text(), look);
}

TabStrip::TabStrip(MainWindowController &controller, QWidget *parent)
    : QScrollArea(parent)
    , m_controller(controller)
    , m_row(new QWidget)
    , m_layout(new QHBoxLayout(m_row))
{
    setFrameShape(QFrame::NoFrame);
    // Bars are hidden; the strip moves only through wheelEvent and ensureWidgetVisible.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A resizable row widens to the viewport, so the trailing stretch keeps the tabs to the left
    // when they fit.
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    // Each button already has the glow room on its sides, so 13 of margin plus 3 of room puts the
    // first capsule 16 in.
    m_layout->setContentsMargins(16 - kGlowRoom, 0, 16 - kGlowRoom, 8 - kGlowRoom);
    // The spacing works out to zero: the two 3-wide rooms of neighbouring buttons make up the gap.
    m_layout->setSpacing(6 - 2 * kGlowRoom);  // 6 between the capsules
    setWidget(m_row);
    // setWidget() turns the row's background filling on; the window's
    // backdrop must show through the strip.
    m_row->setAutoFillBackground(false);
    // The tabs are the stops; the strip itself would be one that shows nothing.
    setFocusPolicy(Qt::NoFocus);
    rebuild();
    connect(&controller, &MainWindowController::selectedTabChanged, this, &TabStrip::updateSelection);
}

void TabStrip::rebuild()
{
    // Old buttons and every layout item, the old stretch included, go first, so repeated rebuilds
    // do not pile up.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    while (m_layout->count() > 0)
        delete m_layout->takeAt(0);

    // The live tab is always first, then the sports in the order sportsInSeason returns them.
    QList<AppTab> tabs{AppTab::live()};
    for (Sport sport : sportsInSeason())
        tabs.append(AppTab::sport(sport));
    for (const AppTab &tab : tabs) {
        auto *button = new TabButton(tab, m_row);
        // The tab is captured by value, so each button selects its own tab after the list is gone.
        connect(button, &QAbstractButton::clicked, this, [this, tab] { m_controller.selectTab(tab); });
        m_layout->addWidget(button);
        m_buttons.append(button);
        // Buttons made after setGlowLayer are adopted here; setGlowLayer adopts those made before.
        if (m_glowLayer)
            m_glowLayer->adopt(button, viewport());
    }
    m_layout->addStretch(1);
    // The height is pinned to the row's, so the strip never needs to scroll vertically.
    setFixedHeight(m_row->sizeHint().height());
    // Rebuilt buttons start unselected, so the selection is read again from the controller.
    updateSelection();
}

void TabStrip::setGlowLayer(GlowLayer *layer)
{
    // Held in a QPointer, so it reads null once the layer is destroyed and rebuild stops adopting.
    m_glowLayer = layer;
    for (TabButton *button : std::as_const(m_buttons))
        layer->adopt(button, viewport());
}

void TabStrip::updateSelection()
{
    for (TabButton *button : std::as_const(m_buttons)) {
        // When the controller's tab is not in the strip, no button is selected.
        button->setSelected(button->tab() == m_controller.selectedTab());
        // The selected tab is scrolled into view with 16 to spare, matching the row's side margin.
        if (button->isSelected())
            ensureWidgetVisible(button, 16, 0);
    }
}

QSize TabStrip::sizeHint() const
{
    // The height matches the one fixed in rebuild.
    return QSize(QScrollArea::sizeHint().width(), m_row->sizeHint().height());
}

void TabStrip::wheelEvent(QWheelEvent *event)
{
    // A vertical wheel scrolls the strip sideways.
    const QPoint delta = event->angleDelta();
    // A sideways delta, from a touchpad, wins; otherwise the vertical one is used.
    const int step = delta.x() != 0 ? delta.x() : delta.y();
    // Halved: one 120 notch moves 60 pixels, and a wheel turned up (positive) scrolls left.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step / 2);
    event->accept();
}

ModePicker::ModePicker(MainWindowController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The ease runs 0 to 1 over easeMs; emphasis reads its current value as t.
    m_ease.setStartValue(0.0);
    m_ease.setEndValue(1.0);
    m_ease.setDuration(easeMs);
    m_ease.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_ease, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&m_ease, &QVariantAnimation::finished, this, [this] {
        // Dropping the previous mode sets emphasis back to 1 for the shown mode and 0 for the
        // rest.
        m_previous.reset();
        update();
    });
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, qOverload<>(&QWidget::update));
}

void ModePicker::setModes(const QList<BoardMode> &modes, BoardMode shown)
{
    // Only a change of shown mode among the same modes, while visible, eases; a new list or a
    // hidden picker shows at once.
    const bool ease = modes == m_modes && shown != m_shown && isVisible();
    // A running ease is cut off first, so a quick second change eases from the mode then shown.
    m_ease.stop();
    m_previous.reset();
    if (ease) {
        m_previous = m_shown;
        m_ease.start();
    }
    m_modes = modes;
    m_shown = shown;
    update();
}

qreal ModePicker::emphasis(int index) const
{
    if (index < 0 || index >= m_modes.size())
        return 0;
    const BoardMode mode = m_modes[index];
    // Without a previous mode nothing eases and t is 1.
    const qreal t = m_previous ? m_ease.currentValue().toReal() : 1.0;
    if (mode == m_shown)
        return t;
    // At t = 0.3 the new mode weighs 0.3, the previous one 0.7, every other 0.
    return m_previous && mode == *m_previous ? 1.0 - t : 0.0;
}

QSize ModePicker::sizeHint() const
{
    const QFontMetricsF metrics(modeFont());
    // Label, 5 of spacing, a 3-high underline, 4 above and below each item,
    // 8 on top of the row and 2 below it.
    return QSize(400, int(std::ceil(metrics.height() + 5 + 3 + 8 + 8 + 2)));
}

QRectF ModePicker::itemRect(int index) const
{
    const QRectF row = QRectF(rect()).adjusted(18, 8, -18, -2);
    const int count = int(m_modes.size());
    // An empty list gives an empty rect instead of dividing by zero.
    if (count == 0)
        return {};
    const qreal spacing = 10;
    // A 400-wide picker has a 364-wide row; three modes get (364 - 20) / 3 ≈ 114.7 each, the
    // second starting at 18 + 124.7.
    const qreal width = (row.width() - spacing * (count - 1)) / count;
    return QRectF(row.left() + index * (width + spacing), row.top(), width, row.height());
}

void ModePicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const AccentChoice accent = AccentSettings::instance().accent();
    const QFont font = modeFont();
    const QFontMetricsF metrics(font);
    for (int i = 0; i < m_modes.size(); ++i) {
        const BoardMode mode = m_modes[i];
        const bool shown = mode == m_shown;
        const qreal weight = emphasis(i);
        const QRectF item = itemRect(i).adjusted(0, 4, 0, -4);
        const QString label = boardModeLabel(mode);

        const QRectF labelRect(item.left(), item.top(), item.width(), metrics.height());
        QColor textColor(Qt::white);
        // The label goes from 0.4 alpha unshown to fully opaque shown.
        textColor.setAlphaF(float(0.4 + 0.6 * weight));
        paintText(painter, labelRect, Qt::AlignCenter, label, TextLook(font, GradientSpec::flat(textColor)));

        // The underline spans the item's whole share of the row; the shown
        // one is a point taller and in the accent, and fades in as it eases.
        const QRectF bar(item.left(), labelRect.bottom() + 5, item.width(), 2 + weight);
        // The dim bar fades out as the accent bar fades in; at weight 0.5 both are drawn at half
        // opacity.
        if (weight < 1) {
            QColor dim(Qt::white);
            dim.setAlphaF(0.13f);
            painter.setOpacity(1 - weight);
            Shapes::fillCapsule(painter, bar, dim);
        }
        if (weight > 0) {
            painter.setOpacity(weight);
            Shapes::fillCapsule(painter, bar, accent.shapeStyle(QStringLiteral("mode-") + label));
        }
        // Reset so the focus ring and the next item's label draw fully opaque.
        painter.setOpacity(1);
        if (shown && FocusRing::shows(this))
            FocusRing::paint(painter, item.adjusted(2, -3, -2, 3), 6);
    }
}

void ModePicker::mouseReleaseEvent(QMouseEvent *event)
{
    for (int i = 0; i < m_modes.size(); ++i) {
        // Hits are tested against the whole item, including the 4 above and below that painting
        // leaves out.
        if (itemRect(i).contains(event->position())) {
            choose(m_modes[i]);
            return;
        }
    }
}

void ModePicker::keyPressEvent(QKeyEvent *event)
{
    // Gives -1 when the shown mode is not in the list; then neither arrow moves and the key passes
    // on.
    const qsizetype index = m_modes.indexOf(m_shown);
    // The arrows stop at either end; they do not wrap around.
    if (event->key() == Qt::Key_Left && index > 0)
        choose(m_modes[index - 1]);
    else if (event->key() == Qt::Key_Right && index >= 0 && index + 1 < m_modes.size())
        choose(m_modes[index + 1]);
    else
        QWidget::keyPressEvent(event);
}

void ModePicker::choose(BoardMode mode)
{
    // m_shown is not changed here; only setModes changes it.
    m_controller.setBoardMode(mode);
}

} // namespace orvanta
