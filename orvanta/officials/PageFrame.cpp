/*
 * Builds the frame shared by the coach and crew pages: a top row holding the close button over a
 * stacked body. The three body pages, scroll area, spinner and message, are added in the order of
 * the Body enum, so showBody uses an enum value directly as the stack index. showState maps a
 * model's state onto one of those pages, filling in the message text first. setContent swaps the
 * scrolled column, and paintEvent fills the frame black and draws the label at the trailing end of
 * the top row. A new frame starts on the spinner.
 */
#include "PageFrame.h"

#include "FocusRing.h"
#include "Fonts.h"
#include "Icons.h"
#include "PageModel.h"
#include "PagePaint.h"
#include "PageParts.h"
#include "ScreenFit.h"
#include "ThemedSpinner.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace orvanta {

namespace {
// The top row's height: the 14-pixel top and bottom margins around the 20-pixel close button,
// giving 48; setLabel repaints only this strip and paintEvent centres the label in it.
constexpr int topBarHeight = 14 + 20 + 14;
} // namespace

PageCloseButton::PageCloseButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Close"));
    setFocusPolicy(Qt::TabFocus);
    FocusRing::follow(this, 6);
}

QSize PageCloseButton::sizeHint() const
{
    return QSize(20, 20);
}

void PageCloseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The mark dims from 0.5 to 0.3 opacity while the button is held down.
    Icons::draw(painter, rect(), QStringLiteral("xmark"), PagePaint::white(isDown() ? 0.3 : 0.5), 12);
}

PageFrame::PageFrame(const QString &label, QSize preferred, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_screenFit(new ScreenFit(this, preferred))
{
    // paintEvent fills the whole frame black itself, so no background fill is needed.
    setAutoFillBackground(false);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(18, 14, 18, 14);
    m_close = new PageCloseButton(this);
    // A click is forwarded as closeRequested; the frame does not close itself.
    connect(m_close, &QAbstractButton::clicked, this, &PageFrame::closeRequested);
    bar->addWidget(m_close);
    bar->addStretch(1);
    column->addLayout(bar);

    // The three addWidget calls below must follow the Body enum order (content, spinner, message);
    // reordering them would make showBody show the wrong page.
    m_stack = new QStackedLayout;
    m_scroll = makeClearScrollArea(this);
    m_stack->addWidget(m_scroll);

    m_spinnerPage = new QWidget(this);
    auto *centre = new QVBoxLayout(m_spinnerPage);
    m_spinner = new ThemedSpinner(1.2, m_spinnerPage);
    centre->addStretch(1);
    centre->addWidget(m_spinner, 0, Qt::AlignCenter);
    centre->addStretch(1);
    m_stack->addWidget(m_spinnerPage);

    m_message = new PageMessage(Fonts::rounded(15, Fonts::Weight::semibold), true, this);
    m_stack->addWidget(m_message);
    // Matches the initial value of m_body, so body() and the visible page agree before any state
    // is shown.
    m_stack->setCurrentWidget(m_spinnerPage);
    column->addLayout(m_stack, 1);
}

void PageFrame::setLabel(const QString &label)
{
    // An unchanged label costs no repaint.
    if (label == m_label)
        return;
    m_label = label;
    // Only the top strip is invalidated, since the label is painted there and nowhere else.
    update(0, 0, width(), topBarHeight);
}

void PageFrame::setContent(QWidget *content)
{
    // The old column goes with its logos and requests.
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater();
    setClearWidget(m_scroll, content);
}

QWidget *PageFrame::content() const
{
    return m_scroll->widget();
}

void PageFrame::setIdentity(const PageIdentity &identity)
{
    m_message->setIdentity(identity);
}

void PageFrame::showState(const PageModelBase &model, const QString &notFoundText)
{
    switch (pageBodyState(model)) {
    case PageBodyState::page:
        showBody(Body::content);
        break;
    case PageBodyState::spinner:
        showBody(Body::spinner);
        break;
    case PageBodyState::message:
        // The text is set before switching, so the message page never shows with the previous
        // text.
        m_message->setText(pageMessage(model, notFoundText));
        showBody(Body::message);
        break;
    }
}

void PageFrame::retryFailedLoads(const PageModelBase &model, std::function<void()> reload)
{
    // Any earlier retry is replaced; deleting the null pointer on the first call does nothing.
    delete m_retry;
    m_retry = new PageRetry(this, model, std::move(reload));
}

void PageFrame::showBody(Body body)
{
    // Both the stored body and the stack's index are checked, so a stack whose page was changed by
    // other means is still brought back.
    if (body == m_body && m_stack->currentIndex() == int(body))
        return;
    m_body = body;
    m_stack->setCurrentIndex(int(body));
}

void PageFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const PageTextStyle style{Fonts::rounded(10, Fonts::Weight::black, 1.2), PagePaint::white(0.35)};
    // The 18-pixel right edge matches the top row's right margin; with the 48-pixel bar and, say,
    // a 12-pixel text height, the label's top sits at 18.
    PagePaint::drawLineRight(painter, width() - 18, (topBarHeight - style.height()) / 2, style, m_label);
}

} // namespace orvanta
