/*
 * Shows one coach page: a PageFrame holding a column that is rebuilt whenever the owned
 * CoachPageModel publishes a page. Loading, failure and not-found changes only refresh the frame's
 * state display through showModel. The constructor wires every model signal before the first load,
 * so no change is missed. It then sets the frame title from the target name and installs a retry
 * that reloads the current target. rebuild stacks a header, then a row with the record block on
 * the left and the info, seasons and other-league blocks on the right, then an optional note.
 */
#include "CoachPageView.h"

#include "CoachBlocks.h"
#include "DarkTheme.h"
#include "Fonts.h"
#include "PageFrame.h"
#include "PlainText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvanta {

CoachPageView::CoachPageView(const CoachTarget &target, const QColor &accent, QWidget *parent)
    : QWidget(parent)
    , m_accent(accent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new PageFrame(QStringLiteral("HEAD COACH"), preferredPageSize, this);
    layout->addWidget(m_frame);
    connect(m_frame, &PageFrame::closeRequested, this, &CoachPageView::closeRequested);
    connect(&m_model, &PageModelBase::pageChanged, this, &CoachPageView::rebuild);
    for (auto signal : {&PageModelBase::isLoadingChanged, &PageModelBase::failureChanged,
                        &PageModelBase::notFoundChanged})
        connect(&m_model, signal, this, &CoachPageView::showModel);

    m_target = target;
    m_frame->setIdentity({m_target.name, {}, {}});
    // The lambda reads m_target when it runs, so after setTarget a retry fetches the newer coach,
    // not the first one.
    m_frame->retryFailedLoads(m_model, [this] { m_model.load(m_target.league, m_target.key, false); });
    m_model.load(m_target.league, m_target.key, false);
    showModel();
}

void CoachPageView::setTarget(const CoachTarget &target)
{
    // Compared by id rather than ==, so a change of display name alone only retitles the frame and
    // does not refetch.
    const bool sameCoach = target.id() == m_target.id();
    m_target = target;
    m_frame->setIdentity({m_target.name, {}, {}});
    if (!sameCoach)
        m_model.load(m_target.league, m_target.key, false);
}

void CoachPageView::showModel()
{
    m_frame->showState(m_model, QStringLiteral("No page for this coach"));
}

void CoachPageView::rebuild()
{
    const CoachPage &page = *m_model.page();
    auto *column = new QWidget;
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    auto *header = new CoachHeader(page, column);
    stack->addWidget(header);

    auto *facts = new QHBoxLayout;
    facts->setContentsMargins(20, 22, 20, 0);
    facts->setSpacing(22);
    // The record block appears only when at least one career line exists, and it is fixed at 300
    // wide.
    const QList<CoachRecordRow> rows = careerRows(page.career);
    if (!rows.isEmpty()) {
        auto *record = new CoachRecordBlock(rows, m_accent, column);
        record->setFixedWidth(300);
        facts->addWidget(record, 0, Qt::AlignTop);
    }
    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    const QList<CoachInfoItem> items = coachInfoItems(page);
    if (!items.isEmpty())
        right->addWidget(new CoachInfoBlock(items, column));
    if (page.seasons && !page.seasons->isEmpty())
        right->addWidget(new CoachSeasonsList(*page.seasons, page.team, m_accent, column));
    for (const CoachPrior &prior : page.prior.value_or(QList<CoachPrior>()))
        right->addWidget(new CoachLeagueBlock(prior, m_accent, column));
    // The stretch keeps the right column's blocks packed at the top when the record block is
    // taller.
    right->addStretch(1);
    facts->addLayout(right, 1);
    stack->addLayout(facts);

    // An empty note is skipped, unlike info items, where an empty text still yields a row.
    if (page.note && !page.note->isEmpty()) {
        auto *note = makePlainLabel(*page.note, column);
        note->setWordWrap(true);
        note->setFont(Fonts::rounded(11, Fonts::Weight::semibold));
        DarkTheme::setTextColor(note, QColor(255, 255, 255, 102));
        note->setContentsMargins(20, 26, 20, 0);
        stack->addWidget(note);
    }
    stack->addSpacing(24);
    stack->addStretch(1);
    // A fresh column replaces the content on every publish. showModel then reapplies the loading
    // or failure state over it.
    m_frame->setContent(column);
    showModel();
}

} // namespace orvanta
