#pragma once

#include "PageParts.h"

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QScrollArea;
class QStackedLayout;

namespace orvanta {

class PageModelBase;
class ScreenFit;
class ThemedSpinner;

// The plain "xmark" close button of a page's top bar.
class PageCloseButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit PageCloseButton(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The frame the coach and crew pages share: a top bar with the close
// button and a small label at the trailing end over the body, on black.
// The body is the loaded page in a scroll view, else the spinner while
// loading, else the centred message of a page without a document.
class PageFrame : public QWidget
{
    Q_OBJECT

public:
    enum class Body { content, spinner, message };

    // The page asks for `preferred` where its screen has room, and scrolls
    // what does not fit.
    PageFrame(const QString &label, QSize preferred, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    void setLabel(const QString &label);
    // The scrolled page column; the frame owns it from here on.
    void setContent(QWidget *content);
    QWidget *content() const;
    Body body() const { return m_body; }
    // The title of the message shown, and the message itself.
    QString message() const { return m_message->title(); }
    const PageMessage &messagePage() const { return *m_message; }
    PageCloseButton *closeButton() const { return m_close; }
    void setIdentity(const PageIdentity &identity);

    // Follows the model: its page when it holds one, else the spinner while
    // loading, else the message (see pageMessage).
    void showState(const PageModelBase &model, const QString &notFoundText);
    // From now on a failed load of the model is tried again with `reload`.
    void retryFailedLoads(const PageModelBase &model, std::function<void()> reload);
    const PageRetry *retry() const { return m_retry; }
    // Keeps the page, and the sheet it opens in, inside the screen.
    ScreenFit &screenFit() const { return *m_screenFit; }
    QScrollArea *scrollArea() const { return m_scroll; }

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showBody(Body body);

    QString m_label;
    Body m_body = Body::spinner;
    PageCloseButton *m_close;
    QStackedLayout *m_stack;
    QScrollArea *m_scroll;
    ThemedSpinner *m_spinner;
    QWidget *m_spinnerPage;
    PageMessage *m_message;
    PageRetry *m_retry = nullptr;
    ScreenFit *m_screenFit;
};

} // namespace orvanta
