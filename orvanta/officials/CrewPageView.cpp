/*
 * Hosts the crew page inside a PageFrame. The constructor wires the model, starts the first load
 * and shows its state. Each published page makes rebuild assemble a fresh column (header, card
 * grid, games list, disclaimer) and hand it to the frame. Every loading, failure or not-found
 * change routes to showModel, so the frame's spinner or message follows the model.
 */
#include "CrewPageView.h"

#include "AdaptiveGrid.h"
#include "CrewBlocks.h"
#include "PageFrame.h"

#include <QVBoxLayout>

namespace orvanta {

CrewPageView::CrewPageView(const CrewTarget &target, const QColor &accent, QWidget *parent)
    : QWidget(parent)
    , m_target(target)
    , m_accent(accent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new PageFrame(m_target.league.toUpper(), preferredPageSize, this);
    layout->addWidget(m_frame);
    connect(m_frame, &PageFrame::closeRequested, this, &CrewPageView::closeRequested);
    // Only a newly published page rebuilds the content; the three state signals below merely
    // refresh the frame's state.
    connect(&m_model, &PageModelBase::pageChanged, this, &CrewPageView::rebuild);
    for (auto signal : {&PageModelBase::isLoadingChanged, &PageModelBase::failureChanged,
                        &PageModelBase::notFoundChanged})
        connect(&m_model, signal, this, &CrewPageView::showModel);

    m_frame->setIdentity({m_target.name, {}, {}});
    // The retry reads m_target when it runs, so after setTarget a retry reloads the current crew,
    // not the first one.
    m_frame->retryFailedLoads(m_model, [this] { m_model.load(m_target.league, m_target.slug, false); });
    // Loading before showModel lets the first state the frame shows already be the loading one.
    m_model.load(m_target.league, m_target.slug, false);
    showModel();
}

void CrewPageView::setTarget(const CrewTarget &target)
{
    // The id is compared before m_target is overwritten. A target that differs only in name
    // updates the label and identity without refetching.
    const bool sameCrew = target.id() == m_target.id();
    m_target = target;
    m_frame->setLabel(m_target.league.toUpper());
    m_frame->setIdentity({m_target.name, {}, {}});
    if (!sameCrew)
        m_model.load(m_target.league, m_target.slug, false);
}

void CrewPageView::showModel()
{
    m_frame->showState(m_model, QStringLiteral("No games recorded for this crew yet"));
}

void CrewPageView::rebuild()
{
    const CrewPage &page = *m_model.page();
    const CrewDetail &crew = page.crew;
    auto *column = new QWidget;
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(new CrewHeader(crew, m_accent, column));

    auto *gridBox = new QVBoxLayout;
    gridBox->setContentsMargins(18, 18, 18, 0);
    m_grid = new AdaptiveGrid(GridColumns{320, 460, 14, Qt::AlignTop}, column);
    m_grid->setRowSpacing(14);
    QStringList ids{QStringLiteral("tendencies")};
    // A crew with three quarter values, for instance, gets no quarters card rather than a partial
    // one.
    if (crew.byQuarterPerGame && crew.byQuarterPerGame->size() == 4)
        ids.append(QStringLiteral("quarters"));
    if (crew.topTypes && !crew.topTypes->isEmpty())
        ids.append(QStringLiteral("mostCalled"));
    if (crew.crewmates && !crew.crewmates->isEmpty())
        ids.append(QStringLiteral("worksWith"));
    const QColor accent = m_accent;
    // Any id not matched below, which here can only be "tendencies", falls through to the
    // tendencies card.
    m_grid->setIds(ids, [&page, &crew, accent](const QString &id) -> QWidget * {
        if (id == u"quarters")
            return new CrewQuarterCard(*crew.byQuarterPerGame, accent);
        if (id == u"mostCalled")
            return CrewCountCard::mostCalled(*crew.topTypes, accent);
        if (id == u"worksWith")
            return CrewCountCard::worksWith(*crew.crewmates, accent);
        return new CrewTendenciesCard(page, accent);
    });
    gridBox->addWidget(m_grid);
    stack->addLayout(gridBox);

    if (page.games && !page.games->isEmpty())
        stack->addWidget(new CrewGamesList(*page.games, m_accent, column));
    stack->addWidget(new CrewDisclaimer(column));
    // The fixed spacing and then the stretch keep the content at the top when the frame is taller
    // than the column.
    stack->addSpacing(20);
    stack->addStretch(1);
    m_frame->setContent(column);
    showModel();
}

} // namespace orvanta
