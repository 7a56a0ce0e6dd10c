#pragma once

#include "RetryWhileShown.h"

#include <QStackedWidget>
#include <QTimer>

#include <QCoroTask>

#include <chrono>
#include <functional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace orvanta {

class CachedLogo;
class PageModelBase;

// A frameless scroll area that lets the window's background show through;
// its widget goes in with `setClearWidget`.
QScrollArea *makeClearScrollArea(QWidget *parent);
// Puts `content` in `scroll` (deleting the widget it held) and keeps it
// see-through: setWidget() turns its background filling on.
void setClearWidget(QScrollArea *scroll, QWidget *content);
// A page with the accent spinner centred between two stretches.
QWidget *makeSpinnerPage(double scale, QWidget *parent);

// Who a page is about, as its opener knows it; a page that has no document
// still says whose it is. The logo is optional (teams carry one).
struct PageIdentity
{
    QString name;
    QString logoURL;
    QString abbr;
};

// What a page without a document says: `notFoundText` when the backend has
// no such page; after a failed load "Couldn't load this page" with the
// error's own text under it.
struct PageMessageText
{
    QString title;
    QString detail;
};
PageMessageText pageMessage(const PageModelBase &model, const QString &notFoundText);

// Which body a page shows. A failure stays on screen while the page is
// loaded again, so a retry does not flash the spinner over it.
enum class PageBodyState { page, spinner, message };
PageBodyState pageBodyState(const PageModelBase &model);

// The centred message of a page without a document: the target's logo and
// name when known, the message's title and its detail.
class PageMessage : public QWidget
{
public:
    PageMessage(const QFont &titleFont, bool wrapTitle, QWidget *parent);
    void setIdentity(const PageIdentity &identity);
    void setText(const PageMessageText &text);

    QString name() const;
    QString title() const;
    QString detail() const;
    // The logo shown, if any.
    CachedLogo *logo() const { return m_logo; }

private:
    QVBoxLayout *m_column;
    CachedLogo *m_logo = nullptr;
    QString m_logoURL;
    QLabel *m_name;
    QLabel *m_title;
    QLabel *m_detail;
};

// Loads a page again while it shows a failed load and is on screen, so it
// comes back by itself once the backend answers again. A page the backend
// does not have is not asked for again.
class PageRetry : public RetryWhileShown
{
public:
    PageRetry(QWidget *page, const PageModelBase &model, std::function<void()> reload);
};

// Refreshes an open page over and over while it is on screen: each wait
// starts when the refresh before it has ended, so two never overlap, and
// after stop() a refresh still under way starts no further wait. A refresh
// that falls due while a request of the page's model is in flight (its
// first load, a retry, a refresh from before the page was hidden) starts
// once that has ended.
class PageRefreshLoop : public QObject
{
public:
    PageRefreshLoop(std::chrono::milliseconds interval, std::function<QCoro::Task<>()> refresh,
                    const PageModelBase &model, QObject *parent);
    void setInterval(std::chrono::milliseconds interval) { m_timer.setInterval(interval); }
    void start() { m_timer.start(); }
    void stop();

private:
    void tick();
    void runOwed();
    QCoro::Task<> runOnce(quint64 generation);

    std::function<QCoro::Task<>()> m_refresh;
    const PageModelBase &m_model;
    QTimer m_timer;
    quint64 m_generation = 0;
    bool m_running = false;
    bool m_owed = false;
};

// The body of a page under its top bar, following the page's model: the
// spinner while loading, the message while there is no document, else the
// page's column in a clear scroll area; a failed load is tried again.
class PageBody : public QStackedWidget
{
public:
    PageBody(const QFont &messageFont, bool wrapMessage, QWidget *parent);
    // Shows the model's state from now on; `rebuild` makes the column again
    // each time the document changes, before it is shown; `reload` loads the
    // page again after a failure.
    void follow(const PageModelBase &model, const QString &notFoundText, std::function<void()> rebuild,
                std::function<void()> reload);
    void setIdentity(const PageIdentity &identity);
    // Puts in a new column, scrolled as far as the one it replaces.
    void setColumn(QWidget *column);
    // "page", "spinner" or the title of the message shown.
    QString stateText() const;
    const PageMessage &message() const { return *m_message; }
    const PageRetry *retry() const { return m_retry; }

private:
    PageMessage *m_message;
    QScrollArea *m_scroll;
    PageRetry *m_retry = nullptr;
};

} // namespace orvanta
