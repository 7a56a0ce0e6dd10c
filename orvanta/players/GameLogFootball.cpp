// The football season view: the club's regular season game by game, with
// the category chooser over its columns.

#include "GameLogSection.h"

#include "Clock.h"
#include "Config.h"
#include "DarkTheme.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "GameLogParts.h"
#include "PageDates.h"
#include "RecapPanel.h"
#include "TeamPageTexts.h"

#include <QHBoxLayout>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace orvanta {

using namespace playerpage;

// One category of the chooser; its colours follow the selection over the
// category switch.
class LogCategoryChip : public QAbstractButton
{
public:
    // The selection starts without animation, so the chip paints its final colours at once. It
    // shares the category switch's duration so that chip colours and table texts change together.
    LogCategoryChip(const QString &title, bool selected, QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(title);
        setAccessibleName(title);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setCheckable(false);
        setFixedSize(sizeHint());
        FocusRing::follow(this, height() / 2.0);
        repaintOnAccentChange(this);
        m_selection.setDuration(GameLogSection::categorySwitchMs);
        m_selection.setOn(selected, false);
        connect(&m_selection, &ToggleAnimation::progressChanged, this, qOverload<>(&QWidget::update));
    }

    bool isSelected() const { return m_selection.isOn(); }
    const ToggleAnimation &selection() const { return m_selection; }
    // An animated call to the state the chip already has is skipped, so a running fade is not
    // restarted. A non-animated call is always applied, which is how settleChooser jumps to the
    // end.
    void setSelected(bool selected, bool animated)
    {
        if (selected != m_selection.isOn() || !animated)
            m_selection.setOn(selected, animated);
    }

    QSize sizeHint() const override
    {
        // Width is text plus 24 (12 each side, the same inset as the paint) and height is line
        // height plus 10 (5 above and below).
        return {int(std::ceil(textWidth(chipFont(), text()) + 24)), int(lineHeight(chipFont()) + 10)};
    }

    static QFont chipFont() { return Fonts::rounded(15, Fonts::Weight::black, 1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal on = m_selection.progress();
        // Each channel blends linearly by progress: 0 gives the off colour, 1 the selected one,
        // and at 0.5 each channel lies halfway.
        const auto mix = [on](const QColor &off, const QColor &selected) {
            return QColor::fromRgbF(float(off.redF() + (selected.redF() - off.redF()) * on),
                                    float(off.greenF() + (selected.greenF() - off.greenF()) * on),
                                    float(off.blueF() + (selected.blueF() - off.blueF()) * on),
                                    float(off.alphaF() + (selected.alphaF() - off.alphaF()) * on));
        };
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(shape, mix(DarkTheme::white(0.03), DarkTheme::white(0.1)));
        drawLine(painter, QRectF(rect()).adjusted(12, 5, -12, -5), Qt::AlignCenter, text(), chipFont(),
                 mix(DarkTheme::white(0.5), accentColor()));
    }

private:
    ToggleAnimation m_selection;
};

void GameLogSection::buildFootball(QVBoxLayout *column)
{
    const PlayerGameLog log = m_page.gameLog.value_or(PlayerGameLog());
    const QList<PlayerLogGame> games = log.games.value_or(QList<PlayerLogGame>());
    const QList<PlayerLogGroup> groups = log.groups.value_or(QList<PlayerLogGroup>());
    const QList<TeamGame> schedule = logSchedule(m_page.season);

    // Without a regular season there is nothing to lay games against, so the log's own games are
    // listed instead.
    if (schedule.isEmpty()) {
        // No regular season to lay out: the games as logged.
        buildAllGames(column);
        return;
    }

    // Logged games are keyed by id so that each scheduled game can find its line.
    const QHash<QString, PlayerLogGame> byID = gamesByID(games);
    // The ordered groups and columns are kept in members because chooseCategory rebuilds the table
    // from them; the locals below are only references.
    m_ordered = orderedLogGroups(groups, m_page.player.position);
    const QList<PlayerLogGroup> &ordered = m_ordered;
    // The saved choice from m_state is mapped onto the number of ordered categories.
    const int chosen = chosenLogGroup(m_state->logGroup, ordered.size());
    m_columns = ordered.isEmpty() ? QList<LogColumn>() : logColumns(ordered.at(chosen));
    const QList<LogColumn> &columns = m_columns;
    // The heading year comes from today's date in the user's time zone, not from the schedule.
    const int current = seasonYear(Clock::now());

    column->addWidget(new LogHeading(QString::number(current) + QStringLiteral(" SEASON"),
                                     Fonts::rounded(15, Fonts::Weight::black, 1.4), 8, m_body));

    // The chooser appears only when there are at least two categories to switch between.
    if (ordered.size() >= 2) {
        auto *chooser = new QWidget(m_body);
        auto *chips = new QHBoxLayout(chooser);
        chips->setContentsMargins(0, 0, 0, 10);
        chips->setSpacing(14);
        for (qsizetype i = 0; i < ordered.size(); ++i) {
            auto *chip = new LogCategoryChip(ordered.at(i).title.value_or(QString()).toUpper(), i == chosen, chooser);
            // `i` is captured by value, so each chip selects its own category.
            connect(chip, &QAbstractButton::clicked, this, [this, i] { chooseCategory(int(i)); });
            chips->addWidget(chip);
            // m_chips keeps the chips in category order, so a chip's position matches its index in
            // m_ordered.
            m_chips.append(chip);
        }
        chips->addStretch(1);
        column->addWidget(chooser);
    }

    if (!columns.isEmpty()) {
        QStringList labels;
        for (const LogColumn &c : columns)
            labels << c.label;
        m_columnHeader = new LogColumnHeader(132, labels, Fonts::rounded(16, Fonts::Weight::black), 4, m_body);
        column->addWidget(m_columnHeader);
    }

    // With no team the id is empty, so no game counts as home.
    const QString teamID = m_page.player.team ? m_page.player.team->id : QString();
    for (qsizetype i = 0; i < schedule.size(); ++i) {
        const TeamGame &game = schedule.at(i);
        const bool home = game.home.id == teamID;
        const TeamGameSide &opponent = home ? game.away : game.home;
        const auto logged = byID.constFind(game.id);
        const bool played = logged != byID.constEnd();

        LogGameRow::Content content;
        content.date = pagedates::shortDate(game.date.value_or(QString()));
        content.atVs = home ? QStringLiteral("vs") : QStringLiteral("@");
        content.badgeLogo = Config::completeBackendAddress(opponent.logo ? opponent.logo : opponent.logoRemote);
        content.badgeText = opponent.abbr.value_or(QString());
        // A scheduled game the log has no line for gets a neutral ring unless the result branch
        // below sets one.
        content.ring = played ? ringColor(logged->result) : DarkTheme::white(0.14);
        if (played) {
            content.cells = scheduleCells(*logged);
        } else if (const teampage::GameRowContent told = teampage::gameRowContent(game, teamID);
                   told.final || told.live) {
            // Played, or under way, without a line in the log (the player
            // sat out, or the log lags): its result, never its kick-off.
            content.mark = teampage::resultLetter(told.result);
            content.markColor = teampage::resultLetterColor(told.result);
            content.score = told.rightText;
            content.live = told.live;
            content.ring = ringColor(content.mark);
        } else {
            content.time = pagedates::shortTime(game.date.value_or(QString()));
        }
        auto *row = new LogGameRow(LogGameRow::Kind::schedule, content, i > 0, m_body);
        if (!played) {
            // No line in the log: nothing to open.
            row->setEnabled(false);
            column->addWidget(row);
            continue;
        }
        RecapRequest request;
        request.gameID = logged->id;
        request.league = m_page.league;
        request.game = *logged;
        request.scheduleGame = game;
        request.playerTeam = m_page.player.team;
        request.groups = groups;
        request.headers = log.headers.value_or(QList<QString>());
        request.columns = columns;
        // Only played rows are recorded here, so category switches refill just the rows that have
        // values.
        m_scheduleGames.insert(row, *logged);
        addGameRow(column, row, request);
    }

    // Earlier seasons use the chosen category, else the log's first group, else none.
    std::optional<PlayerLogGroup> category;
    if (!ordered.isEmpty())
        category = ordered.at(chosen);
    else if (!groups.isEmpty())
        category = groups.first();
    buildPastSeasons(column, category);
}

QStringList GameLogSection::scheduleCells(const PlayerLogGame &game) const
{
    QStringList cells;
    // One text per current column, in the same order as the header labels.
    for (const LogColumn &c : m_columns)
        cells << logCellText(c.cell, game);
    return cells;
}

void GameLogSection::chooseCategory(int index)
{
    if (m_state->logGroup == index)
        return;
    // The choice is saved before the empty check, so it still applies when the section is rebuilt.
    m_state->logGroup = index;
    if (m_ordered.isEmpty())
        return;
    // The chooser, the columns and the rows change in place: open recaps and
    // seasons stay as they are.
    const int chosen = chosenLogGroup(index, m_ordered.size());
    // Hidden sections switch without animation.
    const bool animated = isVisible();
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        m_chips.at(i)->setSelected(i == chosen, animated);
    m_columns = logColumns(m_ordered.at(chosen));
    QStringList labels;
    for (const LogColumn &c : std::as_const(m_columns))
        labels << c.label;
    if (m_columnHeader)
        m_columnHeader->setLabels(labels);
    for (auto it = m_scheduleGames.cbegin(); it != m_scheduleGames.cend(); ++it) {
        it.key()->setCells(scheduleCells(it.value()));
        // The stored request is updated so that a recap opened later shows the new columns; a
        // recap already open is updated directly.
        m_requests[it.key()].columns = m_columns;
        if (auto *recap = qobject_cast<RecapPanel *>(it.key()->panel()))
            recap->setColumns(m_columns);
    }
    // Season tables get plain columns for the chosen category, with labels upper-cased as
    // buildPlainRows does.
    m_seasonColumns = plainLogColumns(m_page.gameLog.value_or(PlayerGameLog()), m_ordered.at(chosen));
    QStringList seasonLabels;
    for (const QString &label : std::as_const(m_seasonColumns.labels))
        seasonLabels << label.toUpper();
    for (const SeasonBlock &block : std::as_const(m_seasons)) {
        for (LogColumnHeader *header : childrenOfKind<LogColumnHeader>(block.part->content()))
            header->setLabels(seasonLabels);
        for (LogPlainRow *row : childrenOfKind<LogPlainRow>(block.part->content()))
            row->setColumns(m_seasonColumns);
    }
    // A switch during a switch fades the newest texts in from the start.
    m_switch.setOn(false, false);
    m_switch.setOn(true, animated);
}

void GameLogSection::settleChooser()
{
    // Every chip and the text fade jump to their end state; calling this again changes nothing.
    for (LogCategoryChip *chip : std::as_const(m_chips))
        chip->setSelected(chip->isSelected(), false);
    if (m_switch.isRunning())
        m_switch.setOn(true, false);
}
} // namespace orvanta
