// The recent games of other leagues: the last ten, each opening its recap.

#include "GameLogSection.h"

#include "Fonts.h"
#include "GameLogParts.h"
#include "PageDates.h"

#include <QVBoxLayout>

namespace orvanta {

using namespace playerpage;

namespace {

// The most games listed here; the heading adds "LAST 10" only when the log holds more.
constexpr int kRecentRows = 10;

} // namespace

void GameLogSection::buildRecent(QVBoxLayout *column)
{
    const PlayerGameLog log = m_page.gameLog.value_or(PlayerGameLog());
    const QList<PlayerLogGame> games = log.games.value_or(QList<PlayerLogGame>());
    const QList<PlayerLogGroup> groups = log.groups.value_or(QList<PlayerLogGroup>());
    // Either list empty leaves nothing to draw, so the body stays empty.
    if (games.isEmpty() || groups.isEmpty())
        return;
    // Every row uses the first group's columns, and the header labels come from the same list, so
    // labels and cells line up one to one.
    const QList<LogColumn> columns = logColumns(groups.first());
    if (columns.isEmpty())
        return;
    // Shown games keep the log's order, taking the first ten.
    const QList<PlayerLogGame> shown = games.mid(0, kRecentRows);
    column->addWidget(new LogHeading(recentGamesTitle(shown.size(), games.size()),
                                     Fonts::rounded(19, Fonts::Weight::black, 1.4), 10, m_body));
    QStringList labels;
    for (const LogColumn &c : columns)
        labels << c.label;
    column->addWidget(new LogColumnHeader(150, labels, Fonts::rounded(18, Fonts::Weight::black), 6, m_body));

    for (qsizetype i = 0; i < shown.size(); ++i) {
        const PlayerLogGame &game = shown.at(i);
        LogGameRow::Content content;
        content.date = pagedates::shortDate(game.date.value_or(QString()));
        content.atVs = game.atVs.value_or(QStringLiteral("vs"));
        if (!game.oppLogo.value_or(QString()).isEmpty())
            content.badgeLogo = game.oppLogoURL();
        content.badgeText = game.opp.value_or(QString());
        content.ring = resultColor(game.result);
        for (const LogColumn &c : columns)
            content.cells << logCellText(c.cell, game);
        // Every row but the first draws a rule above it.
        auto *row = new LogGameRow(LogGameRow::Kind::recent, content, i > 0, m_body);
        RecapRequest request;
        request.gameID = game.id;
        request.league = m_page.league;
        request.game = game;
        request.playerTeam = m_page.player.team;
        request.groups = groups;
        request.headers = log.headers.value_or(QList<QString>());
        request.columns = columns;
        // addGameRow stores the request under this row, so each later open builds its recap from
        // the same data.
        addGameRow(column, row, request);
    }
}
} // namespace orvanta
