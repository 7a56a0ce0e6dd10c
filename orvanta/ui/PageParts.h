#pragma once

#include <QStackedWidget>

#include <functional>

class QLabel;
class QScrollArea;

namespace orvanta {

class PageModelBase;

// A frameless scroll area that lets the window's background show through;
// its widget goes in with `setClearWidget`.
QScrollArea *makeClearScrollArea(QWidget *parent);
// Puts `content` in `scroll` (deleting the widget it held) and keeps it
// see-through: setWidget() turns its background filling on.
void setClearWidget(QScrollArea *scroll, QWidget *content);
// A page with the accent spinner centred between two stretches.
QWidget *makeSpinnerPage(double scale, QWidget *parent);

// The message of a page without a document: `notFoundText` when the
// backend has none, else the model's failure, else "Couldn't load".
QString pageMessage(const PageModelBase &model, const QString &notFoundText);

// The body of a page under its top bar, following the page's model: the
// spinner while loading, a centred message while there is no document, else
// the page's column in a clear scroll area.
class PageBody : public QStackedWidget
{
public:
    PageBody(const QFont &messageFont, bool wrapMessage, QWidget *parent);
    // Shows the model's state from now on; `rebuild` makes the column again
    // each time the document changes, before it is shown.
    void follow(const PageModelBase &model, const QString &notFoundText, std::function<void()> rebuild);
    // Puts in a new column, scrolled as far as the one it replaces.
    void setColumn(QWidget *column);
    // "page", "spinner" or the message shown.
    QString stateText() const;

private:
    QLabel *m_message;
    QScrollArea *m_scroll;
};

} // namespace orvanta
