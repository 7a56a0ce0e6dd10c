/*
 * Holds the log's document helpers and the frame of GameLogSection. The helpers turn the page's
 * data into a schedule, a list of past seasons, column sets and heading texts, and TextCrossFade
 * keeps the outgoing texts while a category switch fades. GameLogSection rebuilds its whole body
 * from the page, choosing the football or recent-games builder by league key. It registers each
 * opening row with its recap request and keeps opened games and seasons in the caller's
 * GameLogState, so a rebuild can restore them. One ToggleAnimation, m_switch, drives the cell fade
 * of every row, column header and past-season table together.
 */
#include "GameLogSection.h"

#include "ToggleAnimation.h"
#include "GameLogParts.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace orvanta {

namespace playerpage {

QList<TeamGame> logSchedule(const std::optional<QList<TeamGame>> &season)
{
    QList<TeamGame> games;
    for (const TeamGame &game : season.value_or(QList<TeamGame>())) {
        // Games without a season type are kept; of those with one, only type 2 is kept.
        if (!game.seasonType || *game.seasonType == 2)
            games.append(game);
    }
    // Code-unit order of the ISO texts, as sent.
    std::stable_sort(games.begin(), games.end(), [](const TeamGame &a, const TeamGame &b) {
        // The stable sort keeps document order among equal dates; a missing date compares as empty
        // and sorts first.
        return a.date.value_or(QString()) < b.date.value_or(QString());
    });
    return games;
}

int chosenLogGroup(int logGroup, qsizetype count)
{
    if (count <= 0)
        return 0;
    // A stored 4 with 3 categories gives 2, and a negative stored value gives 0.
    return int(std::clamp<qsizetype>(logGroup, 0, count - 1));
}

QList<qint64> pastLogSeasons(const QList<PlayerLogGame> &games, int currentSeason)
{
    QList<qint64> seasons;
    for (const PlayerLogGame &game : games) {
        const auto season = logSeason(game);
        // Games without a season and seasons not before the current one are left out; duplicates
        // are skipped by a linear contains before the newest-first sort.
        if (season && *season < currentSeason && !seasons.contains(*season))
            seasons.append(*season);
    }
    std::sort(seasons.begin(), seasons.end(), std::greater<>());
    return seasons;
}

PlainColumns plainLogColumns(const PlayerGameLog &log, const std::optional<PlayerLogGroup> &category)
{
    QList<QString> headers;
    if (category && category->headers && !category->headers->isEmpty())
        headers = *category->headers;
    else
        headers = log.headers.value_or(QList<QString>());
    const qint64 from = category ? category->from : 0;
    PlainColumns columns;
    // At most five columns. Labels and indexes are appended in step, so label k always names the
    // value read at offsetIndex(from, k).
    for (qsizetype k = 0; k < std::min<qsizetype>(5, headers.size()); ++k) {
        columns.labels.append(headers.at(k));
        columns.indexes.append(offsetIndex(from, k));
    }
    return columns;
}

QString plainCellText(const PlayerLogGame &game, qint64 index)
{
    return logCellValue(index, game).value_or(QStringLiteral("\u2013"));
}

QString seasonGamesText(qsizetype count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" GAME") : QStringLiteral(" GAMES"));
}

QString recentGamesTitle(qsizetype shown, qsizetype total)
{
    if (total > shown)
        return QStringLiteral("GAMES \u00b7 LAST ") + QString::number(shown);
    return QStringLiteral("GAMES");
}

bool TextCrossFade::replace(QStringList &texts, const QStringList &next)
{
    // Equal lists start no fade and return false, so callers skip the repaint.
    if (next == texts)
        return false;
    m_previous = texts;
    texts = next;
    // The new texts start at zero opacity and show only as setProgress raises the progress.
    m_progress = 0;
    return true;
}

void TextCrossFade::setProgress(qreal progress)
{
    m_progress = progress;
    if (progress >= 1)
        m_previous.clear();
}

void TextCrossFade::paint(QPainter &painter, qreal opacity, const QStringList &texts,
                          const std::function<void(const QStringList &)> &draw) const
{
    // The old texts are drawn only while the fade runs. At progress 0.25 they are painted at 75%
    // of opacity and the new texts at 25%.
    if (m_progress < 1) {
        painter.setOpacity(opacity * (1 - m_progress));
        draw(m_previous);
    }
    painter.setOpacity(opacity * m_progress);
    draw(texts);
}

} // namespace playerpage

using namespace playerpage;

GameLogSection *GameLogSection::make(const PlayerPage &page, GameLogState &state, RecapPanelFactory recapPanels,
                                     QWidget *parent)
{
    if (!hasContent(page))
        return nullptr;
    return new GameLogSection(page, state, std::move(recapPanels), parent);
}

bool GameLogSection::hasContent(const PlayerPage &page)
{
    const PlayerGameLog log = page.gameLog.value_or(PlayerGameLog());
    const QList<PlayerLogGame> games = log.games.value_or(QList<PlayerLogGame>());
    // For football leagues a regular-season schedule alone is enough. Other leagues need games,
    // groups and columns in the first group, the same checks buildRecent makes before drawing
    // anything.
    if (page.league == u"nfl" || page.league == u"cfb")
        return !logSchedule(page.season).isEmpty() || !games.isEmpty();
    const QList<PlayerLogGroup> groups = log.groups.value_or(QList<PlayerLogGroup>());
    return !games.isEmpty() && !groups.isEmpty() && !logColumns(groups.first()).isEmpty();
}

GameLogSection::GameLogSection(const PlayerPage &page, GameLogState &state, RecapPanelFactory recapPanels,
                               QWidget *parent)
    : QWidget(parent)
    , m_page(page)
    , m_state(&state)
    , m_recapPanels(std::move(recapPanels))
    , m_layout(new QVBoxLayout(this))
{
    setAccessibleName(QStringLiteral("Game log"));
    m_layout->setContentsMargins(0, 0, 0, 22);
    m_layout->setSpacing(0);
    m_switch.setDuration(categorySwitchMs);
    // The switch starts fully on without animating, so tables built before any category switch
    // draw their cells at full opacity.
    m_switch.setOn(true, false);
    connect(&m_switch, &ToggleAnimation::progressChanged, this, [this](qreal fade) {
        for (LogGameRow *row : std::as_const(m_rows))
            row->setCellFade(fade);
        if (m_columnHeader)
            m_columnHeader->setFade(fade);
        for (const SeasonBlock &block : std::as_const(m_seasons)) {
            // Past-season tables are built on open and deleted on close, so they are found by type
            // under each part's content on every step rather than kept in lists.
            for (LogColumnHeader *header : childrenOfKind<LogColumnHeader>(block.part->content()))
                header->setFade(fade);
            for (LogPlainRow *row : childrenOfKind<LogPlainRow>(block.part->content()))
                row->setFade(fade);
        }
    });
    rebuild();
}

QList<LogGameRow *> GameLogSection::gameRows() const
{
    return m_rows;
}

void GameLogSection::rebuild()
{
    // Every list and pointer into the old body is dropped before the body itself goes.
    m_rows.clear();
    m_requests.clear();
    m_seasons.clear();
    m_chips.clear();
    m_columnHeader = nullptr;
    m_scheduleGames.clear();
    if (m_body) {
        // A chip or season header of the old body may be the caller.
        m_layout->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The league key alone picks the builder; the football builder is used for both football keys.
    if (m_page.league == u"nfl" || m_page.league == u"cfb")
        buildFootball(column);
    else
        buildRecent(column);
    m_layout->addWidget(m_body);
}

void GameLogSection::addGameRow(QVBoxLayout *column, LogGameRow *row, const RecapRequest &request)
{
    row->setCursor(Qt::PointingHandCursor);
    m_rows.append(row);
    m_requests.insert(row, request);
    // A game opened before a rebuild reopens at once, without animation.
    if (m_state->openGames.contains(request.gameID))
        row->setOpen(true, false, [this, row](QWidget *parent) { return openPanel(m_requests.value(row), parent); });
    const QString id = request.gameID;
    connect(row, &QAbstractButton::clicked, this, [this, id] { toggleGame(id); });
    column->addWidget(row);
}

QWidget *GameLogSection::openPanel(const RecapRequest &request, QWidget *parent) const
{
    // With no factory every open row gets no panel.
    return m_recapPanels ? m_recapPanels(request, parent) : nullptr;
}

void GameLogSection::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Nothing moves off screen: what is on its way settles where it was going.
    settleSeasons();
    for (LogGameRow *row : std::as_const(m_rows))
        row->settle();
    settleChooser();
}

void GameLogSection::toggleGame(const QString &id)
{
    // QSet::remove reports whether the ID was there, so one call both reads and flips the stored
    // state: a stored ID is removed and closes, an absent one is inserted and opens.
    const bool open = !m_state->openGames.remove(id);
    if (open)
        m_state->openGames.insert(id);
    // Only the rows of that game change; other open panels stay as they are.
    for (LogGameRow *row : std::as_const(m_rows)) {
        if (m_requests.value(row).gameID != id)
            continue;
        // Every row with that ID follows the same state, and rows animate only while the section
        // is visible.
        row->setOpen(open, isVisible(),
                     [this, row](QWidget *parent) { return openPanel(m_requests.value(row), parent); });
    }
}
} // namespace orvanta
