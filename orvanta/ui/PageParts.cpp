#include "PageParts.h"

#include "DarkTheme.h"
#include "PageModel.h"
#include "ThemedSpinner.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvanta {

QScrollArea *makeClearScrollArea(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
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

QString pageMessage(const PageModelBase &model, const QString &notFoundText)
{
    return model.notFound() ? notFoundText : model.failure().value_or(QStringLiteral("Couldn't load"));
}

PageBody::PageBody(const QFont &messageFont, bool wrapMessage, QWidget *parent)
    : QStackedWidget(parent)
{
    addWidget(makeSpinnerPage(1.2, this));
    m_message = new QLabel(this);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(wrapMessage);
    m_message->setFont(messageFont);
    DarkTheme::setTextColor(m_message, QColor(255, 255, 255, 102));
    addWidget(m_message);
    m_scroll = makeClearScrollArea(this);
    addWidget(m_scroll);
}

void PageBody::follow(const PageModelBase &model, const QString &notFoundText, std::function<void()> rebuild)
{
    const auto show = [this, &model, notFoundText] {
        if (model.hasPage()) {
            setCurrentWidget(m_scroll);
        } else if (model.isLoading()) {
            setCurrentIndex(0);
        } else {
            m_message->setText(pageMessage(model, notFoundText));
            setCurrentWidget(m_message);
        }
    };
    connect(&model, &PageModelBase::pageChanged, this, [show, rebuild = std::move(rebuild)] {
        rebuild();
        show();
    });
    connect(&model, &PageModelBase::isLoadingChanged, this, show);
    connect(&model, &PageModelBase::failureChanged, this, show);
    connect(&model, &PageModelBase::notFoundChanged, this, show);
    show();
}

void PageBody::setColumn(QWidget *column)
{
    const int scrolled = m_scroll->widget() ? m_scroll->verticalScrollBar()->value() : 0;
    setClearWidget(m_scroll, column);
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

QString PageBody::stateText() const
{
    if (currentWidget() == m_scroll)
        return QStringLiteral("page");
    if (currentIndex() == 0)
        return QStringLiteral("spinner");
    return m_message->text();
}

} // namespace orvanta
