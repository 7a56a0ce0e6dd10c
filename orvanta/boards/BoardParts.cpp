/*
 * Builds the shared pieces of the league boards: whole-board faces for loading, messages and
 * failed loads, the clear scroll column that holds a board's content, and small painting helpers
 * for cells, fonts, colours and chevrons. The face builders return widgets that replaceFace swaps
 * into a board's layout, hiding the old face at once and deleting it later. Tappable is the base
 * for clickable cards and rows. setOnTap sets both the action and whether the widget takes Tab
 * focus, and the event override paints the focus ring after the subclass has painted.
 */
#include "BoardParts.h"

#include "DarkTheme.h"
#include "FocusRing.h"
#include "Icons.h"
#include "PageParts.h"
#include "PlainText.h"
#include "StatusSlot.h"
#include "ThemedSpinner.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvanta {

QWidget *makeLoadingFace(qreal spinnerScale, const QString &caption, int spacing, QWidget *parent)
{
    auto *face = new QWidget(parent);
    auto *layout = new QVBoxLayout(face);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    // The stretches before the spinner and after the caption centre the block vertically in
    // whatever height the board gives.
    layout->addStretch(1);
    auto *spinner = new ThemedSpinner(spinnerScale, face);
    // The spinner's side is its natural size times the scale, rounded to whole pixels; a scale of
    // 1.5 gives a square one and a half times as wide.
    const int side = qRound(ThemedSpinner::naturalSize * spinnerScale);
    spinner->setFixedSize(side, side);
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    // An empty caption adds no label, so only the spinner sits between the stretches.
    if (!caption.isEmpty()) {
        auto *label = new QLabel(caption, face);
        label->setObjectName(QStringLiteral("caption"));
        label->setFont(Fonts::rounded(14, Fonts::Weight::semibold));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, DarkTheme::white(0.38));
        label->setPalette(palette);
        layout->addWidget(label, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
    return face;
}

QWidget *makeMessageFace(const QString &symbol, qreal symbolSize, const QColor &symbolColor,
                         const QList<FaceLine> &lines, int spacing, QWidget *parent)
{
    auto *face = new QWidget(parent);
    auto *layout = new QVBoxLayout(face);
    // The 16-pixel side margins keep wrapped lines off the board's edges; there is no top or
    // bottom margin because the stretches centre the block.
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(spacing);
    layout->addStretch(1);
    auto *icon = new QLabel(face);
    icon->setObjectName(QStringLiteral("symbol"));
    // The pixmap is made at the face's device pixel ratio so the symbol stays sharp on
    // high-density screens.
    icon->setPixmap(Icons::pixmap(symbol, symbolColor, symbolSize, face->devicePixelRatioF()));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    for (const FaceLine &line : lines) {
        // A failure's line is the network layer's own text.
        auto *label = makePlainLabel(line.text, face);
        label->setFont(line.font);
        // A sentence wider than a narrow window (the tray's popup) goes on
        // to a second line instead of losing both its ends.
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, line.color);
        label->setPalette(palette);
        layout->addWidget(label);
    }
    layout->addStretch(1);
    return face;
}

QWidget *makeBoardMessageFace(const QString &symbol, const QStringList &lines, QWidget *parent)
{
    const QColor secondary = DarkTheme::secondary();
    QList<FaceLine> faceLines;
    // The first line is the title, larger and in the full secondary colour; every later line is
    // smaller at 55 percent opacity. An empty list leaves only the symbol.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        faceLines.append(i == 0 ? FaceLine{lines[i], Fonts::font(17, Fonts::Weight::semibold), secondary}
                                : FaceLine{lines[i], Fonts::font(13), withOpacity(secondary, 0.55)});
    }
    return makeMessageFace(symbol, 34, withOpacity(secondary, 0.45), faceLines, 10, parent);
}

QStringList boardMessageLines(const std::optional<QString> &failure, const QString &what, const QStringList &note)
{
    // Any engaged failure, even an empty string, gives the two failure lines; `note` is returned
    // as it is only when there is none. With `what` set to "the standings", the first line reads
    // "Couldn't load the standings".
    if (!failure)
        return note;
    return {QStringLiteral("Couldn't load ") + what, *failure};
}

QWidget *makeScoresFailureFace(const FetchFailure &failure, QWidget *parent)
{
    const QString retry = QStringLiteral("Orvanta tries again every 15 seconds.");
    QString symbol = QStringLiteral("arrow.clockwise");
    // The title starts as the failure's name and keeps it only for an error status; the other
    // cases replace it.
    QString title = failureName(failure);
    QString sentence;
    switch (failure.kind) {
    // A failure of kind none is treated like one that got no answer, so it too asks to check the
    // connection.
    case FetchFailure::Kind::none:
    case FetchFailure::Kind::noAnswer:
        symbol = QStringLiteral("wifi.slash");
        title = QStringLiteral("Couldn't load scores");
        sentence = QStringLiteral("Check your connection. ") + retry;
        break;
    case FetchFailure::Kind::errorStatus:
        sentence = QStringLiteral("The server answered with an error. ") + retry;
        break;
    case FetchFailure::Kind::unreadable:
        title = QStringLiteral("Couldn't read scores");
        sentence = QStringLiteral("The server's answer could not be read. ") + retry;
        break;
    }
    return makeMessageFace(symbol, 38, DarkTheme::white(0.15),
                           {{title, Fonts::rounded(16, Fonts::Weight::semibold), DarkTheme::white(0.35)},
                            {sentence, Fonts::rounded(13), DarkTheme::white(0.22)}},
                           14, parent);
}

ScrollColumn makeScrollColumn(QWidget *parent)
{
    ScrollColumn column;
    column.area = makeClearScrollArea(parent);
    // The board's cards and rows are the stops and bring themselves into
    // view; the area would be one more that shows nothing. The keys they
    // leave (arrows, Page Up and Down) still reach it and scroll it.
    column.area->setFocusPolicy(Qt::NoFocus);
    // The content is made without a parent and is handed to setClearWidget together with the area.
    column.content = new QWidget;
    column.layout = new QVBoxLayout(column.content);
    column.layout->setContentsMargins(0, 0, 0, 0);
    column.layout->setSpacing(0);
    // The window's backdrop shows through the board.
    setClearWidget(column.area, column.content);
    return column;
}

void replaceFace(QVBoxLayout *layout, QWidget *&current, QWidget *next)
{
    if (current) {
        layout->removeWidget(current);
        // Hidden now, because deleteLater only removes it once control returns to the event loop.
        current->hide();
        current->deleteLater();
    }
    current = next;
    if (current) {
        layout->addWidget(current);
        // The layout would show it from a queued call, after a paint that
        // may already be on its way; a new face shows with that paint.
        if (layout->parentWidget() && layout->parentWidget()->isVisible())
            current->show();
    }
}

Rule::Rule(const QColor &color, int leadingInset, int height, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_inset(leadingInset)
{
    setFixedHeight(height);
    // Clicks pass through the rule to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Rule::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The fill starts at the inset, measured from the left edge, and runs to the right edge; with
    // an inset of 14 on a 300-wide rule it covers x 14 to 300.
    painter.fillRect(QRect(m_inset, 0, width() - m_inset, height()), m_color);
}

Tappable::Tappable(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void Tappable::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    // Only what does something on a click is a stop for the keyboard; a
    // click gives no focus, so the ring marks where the keyboard is.
    setFocusPolicy(m_onTap ? Qt::TabFocus : Qt::NoFocus);
    // Clearing the action while the widget has focus moves focus on to the next stop, so the
    // keyboard is not left on a widget that no longer takes it.
    if (!m_onTap && hasFocus())
        focusNextChild();
}

void Tappable::tap()
{
    if (m_onTap)
        m_onTap();
}

bool Tappable::event(QEvent *event)
{
    // The base class runs paintEvent first, so the ring lands on top of the subclass's painting.
    const bool handled = QWidget::event(event);
    // Over whatever the subclass painted, still within the paint event.
    if (event->type() == QEvent::Paint && FocusRing::shows(this)) {
        QPainter painter(this);
        FocusRing::paint(painter, QRectF(rect()), m_ringRadius);
    }
    return handled;
}

void Tappable::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Shift is allowed with the activating keys; Control, Alt or Meta send the key on to the base
    // handler instead.
    if (m_onTap && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // An auto-repeated key is still accepted, so holding the key runs the action once and does
        // not pass on to scroll the area behind.
        event->accept();
        if (!event->isAutoRepeat()) {
            // The action may replace this widget's contents; copy it first.
            const auto action = m_onTap;
            action();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void Tappable::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Only focus that arrived by keyboard scrolls the widget into view.
    if (FocusRing::cameByKeyboard(event))
        FocusRing::bringIntoView(this);
}

void Tappable::mousePressEvent(QMouseEvent *event)
{
    // Every press is accepted so it does not reach the parent; only a left press arms the release.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void Tappable::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the widget, or of another button, runs nothing and disarms the press, so
    // dragging off a card cancels the click.
    const bool inside = rect().contains(event->position().toPoint());
    if (m_pressed && event->button() == Qt::LeftButton && inside) {
        m_pressed = false;
        // The action may replace this widget's contents; copy it first.
        const auto action = m_onTap;
        if (action)
            action();
        return;
    }
    m_pressed = false;
}

qreal textWidth(const QFont &font, const QString &text, bool tabularDigits)
{
    return tabularDigits ? Fonts::tabularWidth(font, text) : QFontMetricsF(font).horizontalAdvance(text);
}

void drawCellText(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text,
                  const QFont &font, const QColor &color, bool tabularDigits, qreal minimumScale)
{
    QFont fitted = font;
    const qreal natural = textWidth(font, text, tabularDigits);
    // The font shrinks only when the text is too wide and a scale below 1 is allowed. For a
    // natural width of 120 in a 90-wide cell with a minimum of 0.7, the scale is 0.75 and a
    // 16-pixel font becomes 12; at a width of 200 the floor of 0.7 wins and it becomes 11.
    if (natural > rect.width() && minimumScale < 1.0 && natural > 0) {
        const qreal scale = std::max(minimumScale, rect.width() / natural);
        fitted.setPixelSize(std::max(1, int(font.pixelSize() * scale)));
    }
    // Saving and restoring leaves the caller's font and pen as they were.
    painter.save();
    painter.setFont(fitted);
    painter.setPen(color);
    if (tabularDigits) {
        // Tabular text is drawn by the Fonts helper and is not elided here.
        Fonts::drawTabular(painter, rect, alignment, text);
    } else {
        // Text still too wide after shrinking is cut with an ellipsis; the extra half pixel lets
        // text that fits to within rounding stay whole.
        const QString shown = QFontMetricsF(fitted).elidedText(text, Qt::ElideRight, rect.width() + 0.5);
        painter.drawText(rect, int(alignment) | Qt::TextSingleLine, shown);
    }
    painter.restore();
}

QFont trackedFont(QFont font, qreal tracking)
{
    // A tracking of zero leaves whatever letter spacing the font already had.
    if (tracking != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}

QColor withOpacity(QColor color, qreal opacity)
{
    // The alpha is replaced, not multiplied: a colour at 0.5 alpha given 0.45 ends at 0.45.
    color.setAlphaF(float(opacity));
    return color;
}

void drawTurningChevron(QPainter &painter, const QRectF &rect, qreal openness, const QColor &color, qreal pixelSize)
{
    // At rest the glyphs themselves, so an open part shows the up chevron
    // exactly as designed.
    if (openness <= 0 || openness >= 1) {
        // Values below 0 draw the down glyph and values above 1 draw the up one.
        Icons::draw(painter, rect, openness >= 1 ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down"),
                    color, pixelSize);
        return;
    }
    painter.save();
    // The turn is about the rect's centre; an openness of 0.5 rotates the down chevron by 90
    // degrees, so it points sideways.
    painter.translate(rect.center());
    painter.rotate(180 * openness);
    painter.translate(-rect.center());
    Icons::draw(painter, rect, QStringLiteral("chevron.down"), color, pixelSize);
    painter.restore();
}

} // namespace orvanta
