// The plain tables: the all-games block of a football log without a regular
// season, and the rows of an opened earlier season.

#include "GameLogSection.h"

#include "Fonts.h"
#include "GameLogParts.h"

#include <QVBoxLayout>

namespace orvanta {

using namespace playerpage;

namespace {

// Rows shown in the all-games table; games past the twentieth are left out.
constexpr int kAllGamesRows = 20;

} // namespace

void GameLogSection::buildAllGames(QVBoxLayout *column)
{
    // A missing log counts as empty, so the heading and the column header are still built, with no
    // rows under them.
    const PlayerGameLog log = m_page.gameLog.value_or(PlayerGameLog());
    const QList<PlayerLogGroup> groups = log.groups.value_or(QList<PlayerLogGroup>());
    column->addWidget(new LogHeading(QStringLiteral("GAMES"), Fonts::rounded(19, Fonts::Weight::black, 1.4), 8,
                                     m_body));
    // Columns come from the log's first category; without one, plainLogColumns receives no group.
    std::optional<PlayerLogGroup> first;
    if (!groups.isEmpty())
        first = groups.first();
    buildPlainRows(column, m_body, log.games.value_or(QList<PlayerLogGame>()).mid(0, kAllGamesRows),
                   plainLogColumns(log, first));
}

void GameLogSection::buildPlainRows(QVBoxLayout *column, QWidget *parent, const QList<PlayerLogGame> &games,
                                    const PlainColumns &columns)
{
    // Labels are upper-cased for the header; rows get the columns unchanged.
    QStringList labels;
    for (const QString &label : columns.labels)
        labels << label.toUpper();
    column->addWidget(new LogColumnHeader(120, labels, Fonts::rounded(17, Fonts::Weight::black), 4, parent));
    // The flag is false only for the first row.
    for (qsizetype i = 0; i < games.size(); ++i)
        column->addWidget(new LogPlainRow(games.at(i), columns, i > 0, parent));
}
} // namespace orvanta
