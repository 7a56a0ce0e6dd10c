/*
 * Builds the parts of a page body and wires them to a PageModelBase. pageBodyState picks the
 * spinner, the message or the scrolled column from the model, and PageBody's stack switches on
 * each model signal. PageMessage lays out the logo, name, title and detail. PageRetry reloads a
 * failed load while the body is shown, and PageRefreshLoop chains timed refreshes so that none
 * overlap and none start while the model is busy.
 */
#include "PageParts.h"

#include "CachedLogo.h"
#include "DarkTheme.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "PageModel.h"
#include "PlainText.h"
#include "ThemedSpinner.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvanta {

namespace {
constexpr qreal logoSize = 64;
} // namespace

QScrollArea *makeClearScrollArea(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // A stop of its own, so that a page without buttons scrolls from the keyboard.
    FocusRing::followArea(scroll);
    return scroll;
}

void setClearWidget(QScrollArea *scroll, QWidget *content)
{
    scroll->setWidget(content);
    content->setAutoFillBackground(false);
}

QWidget *makeSpinnerPage(double scale, QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->addStretch(1);
    column->addWidget(new ThemedSpinner(scale, page), 0, Qt::AlignCenter);
    column->addStretch(1);
    return page;
}

PageMessageText pageMessage(const PageModelBase &model, const QString &notFoundText)
{
    // A not-found page gets the caller's text with no detail; any other case gets the generic
    // title with failureText(), which may be empty and then leaves the detail label hidden.
    if (model.notFound())
        return {notFoundText, {}};
    return {QStringLiteral("Couldn't load this page"), model.failureText()};
}

PageBodyState pageBodyState(const PageModelBase &model)
{
    // A document wins over the failure flags, and a failure is checked before loading, so a retry
    // keeps the message up instead of the spinner.
    if (model.hasPage())
        return PageBodyState::page;
    if (model.failure() || model.notFound())
        return PageBodyState::message;
    // Loading, or not asked for yet.
    return PageBodyState::spinner;
}

PageMessage::PageMessage(const QFont &titleFont, bool wrapTitle, QWidget *parent)
    : QWidget(parent)
{
    // Index 0 is the top stretch; setIdentity relies on that to insert the logo at 1 and its
    // spacing at 2.
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(20, 0, 20, 0);
    m_column->setSpacing(0);
    m_column->addStretch(1);
    const auto label = [this](const QFont &font, const QColor &color, bool wrap) {
        auto *text = makePlainLabel(QString(), this);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(wrap);
        text->setFont(font);
        text->setTextInteractionFlags(Qt::NoTextInteraction);
        DarkTheme::setTextColor(text, color);
        // Hidden until given text, so an empty label adds no height; setIdentity and setText show
        // only non-empty text.
        text->hide();
        return text;
    };
    m_name = label(Fonts::rounded(22, Fonts::Weight::bold), DarkTheme::white(0.85), true);
    m_title = label(titleFont, QColor(255, 255, 255, 102), wrapTitle);
    m_detail = label(Fonts::rounded(12, Fonts::Weight::medium), DarkTheme::white(0.28), true);
    m_column->addWidget(m_name);
    m_column->addSpacing(10);
    m_column->addWidget(m_title);
    m_column->addSpacing(6);
    m_column->addWidget(m_detail);
    m_column->addStretch(1);
}

void PageMessage::setIdentity(const PageIdentity &identity)
{
    m_name->setText(identity.name);
    m_name->setVisible(!identity.name.isEmpty());
    // Only a changed URL rebuilds the logo, so setting the same identity again keeps the
    // CachedLogo already loaded.
    if (identity.logoURL != m_logoURL) {
        if (m_logo) {
            m_column->removeWidget(m_logo);
            delete m_logo;
            m_logo = nullptr;
            // The spacing under it.
            delete m_column->takeAt(1);
        }
        m_logoURL = identity.logoURL;
        // An empty URL adds neither a logo nor a spacing, which leaves the constructor's layout.
        if (!identity.logoURL.isEmpty()) {
            m_logo = new CachedLogo(identity.logoURL, identity.abbr, logoSize, this);
            // Under the top stretch, over the name.
            m_column->insertWidget(1, m_logo, 0, Qt::AlignHCenter);
            m_column->insertSpacing(2, 12);
        }
    }
}

void PageMessage::setText(const PageMessageText &text)
{
    m_title->setText(text.title);
    m_title->setVisible(!text.title.isEmpty());
    m_detail->setText(text.detail);
    m_detail->setVisible(!text.detail.isEmpty());
}

QString PageMessage::name() const
{
    return m_name->text();
}

QString PageMessage::title() const
{
    return m_title->text();
}

QString PageMessage::detail() const
{
    return m_detail->text();
}

PageRetry::PageRetry(QWidget *page, const PageModelBase &model, std::function<void()> reload)
    : RetryWhileShown(
          page, [&model] { return !model.hasPage() && model.failure() && !model.notFound(); },
          [&model] { return model.isLoading(); }, std::move(reload))
{
    // These are the three signals that change what the failing predicate reads; each one rearms or
    // disarms the timer.
    for (auto signal : {&PageModelBase::pageChanged, &PageModelBase::failureChanged, &PageModelBase::notFoundChanged})
        connect(&model, signal, this, &PageRetry::update);
}

PageRefreshLoop::PageRefreshLoop(std::chrono::milliseconds interval, std::function<QCoro::Task<>()> refresh,
                                 const PageModelBase &model, QObject *parent)
    : QObject(parent)
    , m_refresh(std::move(refresh))
    , m_model(model)
{
    // Single-shot, so that runOnce starts each wait anew after a refresh has ended and waits never
    // stack.
    m_timer.setSingleShot(true);
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &PageRefreshLoop::tick);
    // When the model's own requests end, a tick that arrived while it was busy gets its refresh.
    connect(&model, &PageModelBase::settled, this, &PageRefreshLoop::runOwed);
}

void PageRefreshLoop::stop()
{
    // Bumping the generation keeps a refresh that is still in flight from restarting the timer
    // when it ends; clearing m_owed drops a refresh that was waiting for the model.
    ++m_generation;
    m_timer.stop();
    m_owed = false;
}

void PageRefreshLoop::tick()
{
    // A tick that comes during a refresh or a model request is recorded rather than dropped;
    // runOwed runs it later.
    if (m_running || m_model.isBusy())
        m_owed = true;
    else
        runOnce(m_generation);
}

void PageRefreshLoop::runOwed()
{
    if (!m_owed || m_running || m_model.isBusy())
        return;
    m_owed = false;
    runOnce(m_generation);
}

QCoro::Task<> PageRefreshLoop::runOnce(quint64 generation)
{
    QPointer<PageRefreshLoop> self(this);
    // Cancels any wait under way: this refresh stands in for it, and the next wait starts when
    // this one ends.
    m_timer.stop();
    m_running = true;
    co_await m_refresh();
    // The loop may have been deleted during the await, so its members are not touched after that.
    if (!self)
        co_return;
    m_running = false;
    // Owed by a start() since a stop(): it runs now, or when the model's
    // requests end.
    if (m_owed)
        runOwed();
    else if (generation == m_generation)
        m_timer.start();
}

PageBody::PageBody(const QFont &messageFont, bool wrapMessage, QWidget *parent)
    : QStackedWidget(parent)
{
    // Index 0 is the spinner; show() and stateText() find it by index rather than by pointer.
    addWidget(makeSpinnerPage(1.2, this));
    m_message = new PageMessage(messageFont, wrapMessage, this);
    addWidget(m_message);
    m_scroll = makeClearScrollArea(this);
    addWidget(m_scroll);
}

void PageBody::follow(const PageModelBase &model, const QString &notFoundText, std::function<void()> rebuild,
                      std::function<void()> reload)
{
    // Reads the model each time it runs, so every signal shows the current state.
    const auto show = [this, &model, notFoundText] {
        switch (pageBodyState(model)) {
        case PageBodyState::page:
            setCurrentWidget(m_scroll);
            break;
        case PageBodyState::spinner:
            setCurrentIndex(0);
            break;
        case PageBodyState::message:
            m_message->setText(pageMessage(model, notFoundText));
            setCurrentWidget(m_message);
            break;
        }
    };
    // The column is rebuilt before show() so that a switch to the scroll area shows the new
    // document, not the previous one.
    connect(&model, &PageModelBase::pageChanged, this, [show, rebuild = std::move(rebuild)] {
        rebuild();
        show();
    });
    connect(&model, &PageModelBase::isLoadingChanged, this, show);
    connect(&model, &PageModelBase::failureChanged, this, show);
    connect(&model, &PageModelBase::notFoundChanged, this, show);
    // The retry is parented to this body and reloads only while the body is visible.
    m_retry = new PageRetry(this, model, std::move(reload));
    // Shows the current state at once, because the signals report only later changes.
    show();
}

void PageBody::setIdentity(const PageIdentity &identity)
{
    m_message->setIdentity(identity);
}

void PageBody::setColumn(QWidget *column)
{
    // Read before setClearWidget deletes the old column; a first column has nothing to keep, so it
    // starts at 0.
    const int scrolled = m_scroll->widget() ? m_scroll->verticalScrollBar()->value() : 0;
    setClearWidget(m_scroll, column);
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

QString PageBody::stateText() const
{
    if (currentWidget() == m_scroll)
        return QStringLiteral("page");
    // Index 0 is the spinner page; any other page is the message, reported by its title.
    if (currentIndex() == 0)
        return QStringLiteral("spinner");
    return m_message->title();
}

} // namespace orvanta
