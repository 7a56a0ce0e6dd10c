#include "StatisticsColumn.h"

#include "CrewBlocks.h"
#include "DarkTheme.h"
#include "Fonts.h"
#include "PlainText.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvanta {

std::optional<CrewChief> crewLineChief(const DetailState &state)
{
    if (!state.crew || !state.crew->chief || state.crew->chief->name.isEmpty())
        return std::nullopt;
    return state.crew->chief;
}

bool hasFootballStats(const DetailState &state)
{
    return !state.footballStats.isEmpty() || !state.fbAwayPlayers.isEmpty() || !state.fbHomePlayers.isEmpty()
        || !state.penalties.isEmpty();
}

QString statisticsWaitingText(const DetailState &state)
{
    // Said apart as the sheet's header says it: an answer that came but
    // could not be read is no network fault.
    if (state.summaryFailed()) {
        switch (state.summaryFailure.kind) {
        case FetchFailure::Kind::unreadable:
            return QStringLiteral("Can't read stats");
        case FetchFailure::Kind::errorStatus:
            return QStringLiteral("Stats unavailable \u2014 server error (HTTP %1)").arg(state.summaryFailure.status);
        case FetchFailure::Kind::none:
        case FetchFailure::Kind::noAnswer:
            break;
        }
        return QStringLiteral("Stats unavailable \u2014 offline");
    }
    return QStringLiteral("Stats post once the game gets going");
}

CrewLineSection::CrewLineSection(DetailController &controller, QColor accent, const QMargins &margins,
                                 QWidget *parent)
    : DetailSection(controller, std::move(accent), parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(margins);
    m_layout->setSpacing(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    hide();
}

void CrewLineSection::setState(const DetailState &state)
{
    const std::optional<CrewChief> chief = crewLineChief(state);
    const auto key = [](const std::optional<CrewChief> &c) {
        return c ? QStringList{c->name, c->slug} : QStringList{};
    };
    if (key(chief) == key(m_chief) && (m_row != nullptr) == chief.has_value())
        return;
    m_chief = chief;
    delete m_row;
    m_row = nullptr;
    if (chief) {
        m_row = new CrewRow(*chief, accent(), this);
        connect(m_row, &CrewRow::tapped, this, [this] {
            if (m_chief)
                controller().openCrew(*m_chief);
        });
        m_layout->addWidget(m_row);
    }
    setVisible(chief.has_value());
}

StatisticsColumn::StatisticsColumn(DetailController &controller, QColor accent, QWidget *parent)
    : DetailSection(controller, accent, parent)
    , m_crew(new CrewLineSection(controller, accent, QMargins(14, 0, 14, 14), this))
    , m_tabs(makeDetailSection(DetailSlot::footballTabs, controller, accent, this))
    , m_waiting(makePlainLabel(QString(), this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 20);
    column->setSpacing(0);
    column->addWidget(m_crew);
    if (m_tabs) {
        column->addWidget(m_tabs);
        m_tabs->hide();
    }
    m_waiting->setFont(Fonts::font(15, Fonts::Weight::semibold));
    QPalette palette = m_waiting->palette();
    palette.setColor(QPalette::WindowText, DarkTheme::white(0.35));
    m_waiting->setPalette(palette);
    m_waiting->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_waiting->setWordWrap(true);
    m_waiting->setContentsMargins(20, 50, 20, 0);
    column->addWidget(m_waiting);
    column->addStretch(1);
}

void StatisticsColumn::setState(const DetailState &state)
{
    m_crew->setState(state);
    const bool stats = hasFootballStats(state);
    const QString waiting = statisticsWaitingText(state);
    if (m_waiting->text() != waiting)
        m_waiting->setText(waiting);
    m_waiting->setVisible(!stats);
    if (m_tabs) {
        m_tabs->setVisible(stats);
        m_tabs->setState(state);
    }
}

bool StatisticsColumn::showsWaitingText() const
{
    return !m_waiting->isHidden();
}

QString StatisticsColumn::waitingText() const
{
    return m_waiting->text();
}

} // namespace orvanta
