#include "PageParts.h"

#include "ThemedSpinner.h"

#include <QScrollArea>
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

} // namespace orvanta
