#include "GameLogSection.h"

#include "Config.h"
#include "DarkTheme.h"
#include "Fonts.h"
#include "Icons.h"
#include "LogoCache.h"
#include "LogoImages.h"
#include "PageDates.h"
#include "RecapPanel.h"
#include "ToggleAnimation.h"
#include "SectionPaint.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvanta {

namespace playerpage {

QList<TeamGame> logSchedule(const std::optional<QList<TeamGame>> &season)
{
    QList<TeamGame> games;
    for (const TeamGame &game : season.value_or(QList<TeamGame>())) {
        if (!game.seasonType || *game.seasonType == 2)
            games.append(game);
    }
    // Code-unit order of the ISO texts, as sent.
    std::stable_sort(games.begin(), games.end(), [](const TeamGame &a, const TeamGame &b) {
        return a.date.value_or(QString()) < b.date.value_or(QString());
    });
    return games;
}

int chosenLogGroup(int logGroup, qsizetype count)
{
    if (count <= 0)
        return 0;
    return int(std::clamp<qsizetype>(logGroup, 0, count - 1));
}

QList<qint64> pastLogSeasons(const QList<PlayerLogGame> &games, int currentSeason)
{
    QList<qint64> seasons;
    for (const PlayerLogGame &game : games) {
        const auto season = logSeason(game);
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
    if (next == texts)
        return false;
    m_previous = texts;
    texts = next;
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
    if (m_progress < 1) {
        painter.setOpacity(opacity * (1 - m_progress));
        draw(m_previous);
    }
    painter.setOpacity(opacity * m_progress);
    draw(texts);
}

} // namespace playerpage

using namespace playerpage;

namespace {

constexpr qreal kCellGap = 8;
constexpr int kPastSeasonRows = 25;
constexpr int kAllGamesRows = 20;
constexpr int kRecentRows = 10;

const QString kDash = QStringLiteral("\u2013");

QColor ringColor(const std::optional<QString> &result)
{
    // As the result colour, but fainter for anything that is neither.
    const QString text = result.value_or(QString()).toUpper();
    if (text.startsWith(u'W') || text.startsWith(u'L'))
        return resultColor(result);
    return DarkTheme::white(0.14);
}

// The x of each of `count` equal cells filling `left`..`right`.
QRectF cellRect(qreal left, qreal right, qsizetype count, qsizetype index, qreal top, qreal height)
{
    const qreal width = (right - left - kCellGap * qreal(count - 1)) / qreal(count);
    return {left + qreal(index) * (width + kCellGap), top, width, height};
}

void drawRule(QPainter &painter, qreal width, double opacity)
{
    painter.fillRect(QRectF(0, 0, width, 1), DarkTheme::white(opacity));
}

// The widgets under `parent` that are a T. The log's own widgets have no
// meta-object, so findChildren<T *> would answer every widget.
template<typename T>
QList<T *> childrenOfKind(const QWidget *parent)
{
    QList<T *> found;
    for (QWidget *child : parent->findChildren<QWidget *>()) {
        if (T *kind = dynamic_cast<T *>(child))
            found.append(kind);
    }
    return found;
}

// A line of text with space below it: section titles.
class LogHeading : public QWidget
{
public:
    LogHeading(const QString &text, const QFont &font, qreal bottom, QWidget *parent)
        : QWidget(parent)
        , m_text(text)
        , m_font(font)
    {
        setAccessibleName(text);
        setFixedHeight(int(lineHeight(font) + bottom));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        drawLine(painter, QRectF(0, 0, width(), lineHeight(m_font)), Qt::AlignLeft | Qt::AlignVCenter, m_text, m_font,
                 Qt::white);
    }

private:
    QString m_text;
    QFont m_font;
};

} // namespace

// The column labels over a table of games.
class LogColumnHeader : public QWidget
{
public:
    LogColumnHeader(qreal leading, QStringList labels, const QFont &font, qreal bottom, QWidget *parent)
        : QWidget(parent)
        , m_leading(leading)
        , m_labels(std::move(labels))
        , m_font(font)
    {
        setFixedHeight(int(lineHeight(font) + bottom));
    }

    // New labels, faded in as `setFade` goes from 0 to 1.
    void setLabels(const QStringList &labels)
    {
        if (m_fade.replace(m_labels, labels))
            update();
    }

    void setFade(qreal fade)
    {
        m_fade.setProgress(fade);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_fade.paint(painter, 1, m_labels, [&](const QStringList &labels) {
            for (qsizetype i = 0; i < labels.size(); ++i)
                drawLine(painter, cellRect(m_leading, width(), labels.size(), i, 0, lineHeight(m_font)),
                         Qt::AlignRight | Qt::AlignVCenter, labels.at(i), m_font, Qt::white, 0.6);
        });
    }

private:
    qreal m_leading;
    QStringList m_labels;
    TextCrossFade m_fade;
    QFont m_font;
};

// One category of the chooser; its colours follow the selection over the
// category switch.
class LogCategoryChip : public QAbstractButton
{
public:
    LogCategoryChip(const QString &title, bool selected, QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(title);
        setAccessibleName(title);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setCheckable(false);
        setFixedSize(sizeHint());
        repaintOnAccentChange(this);
        m_selection.setDuration(GameLogSection::categorySwitchMs);
        m_selection.setOn(selected, false);
        connect(&m_selection, &ToggleAnimation::progressChanged, this, qOverload<>(&QWidget::update));
    }

    bool isSelected() const { return m_selection.isOn(); }
    const ToggleAnimation &selection() const { return m_selection; }
    void setSelected(bool selected, bool animated)
    {
        if (selected != m_selection.isOn() || !animated)
            m_selection.setOn(selected, animated);
    }

    QSize sizeHint() const override
    {
        return {int(std::ceil(textWidth(chipFont(), text()) + 24)), int(lineHeight(chipFont()) + 10)};
    }

    static QFont chipFont() { return Fonts::rounded(15, Fonts::Weight::black, 1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal on = m_selection.progress();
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

namespace {

// A game of an earlier season or of the all-games block: not opened.
class LogPlainRow : public QWidget
{
public:
    LogPlainRow(const PlayerLogGame &game, const PlainColumns &columns, bool rule, QWidget *parent)
        : QWidget(parent)
        , m_rule(rule)
        , m_game(game)
    {
        const QString opp = game.opp.value_or(QStringLiteral("\u2014"));
        m_matchup = game.atVs.value_or(QStringLiteral("vs")) + QLatin1Char(' ') + opp;
        QStringList result;
        if (game.result && !game.result->isEmpty())
            result << *game.result;
        if (game.score && !game.score->isEmpty())
            result << *game.score;
        m_result = result.join(QLatin1Char(' '));
        m_resultColor = resultColor(game.result);
        for (const qint64 index : columns.indexes)
            m_cells.append(plainCellText(game, index));
        setAccessibleName(m_matchup + QLatin1Char(' ') + m_result);
        setFixedHeight(int(contentHeight() + 12 + (m_rule ? 1 : 0)));
    }

    const QStringList &cells() const { return m_cells; }
    void setColumns(const PlainColumns &columns)
    {
        QStringList cells;
        for (const qint64 index : columns.indexes)
            cells.append(plainCellText(m_game, index));
        if (m_fade.replace(m_cells, cells))
            update();
    }

    void setFade(qreal fade)
    {
        m_fade.setProgress(fade);
        update();
    }

protected:
    static QFont matchupFont() { return Fonts::rounded(21, Fonts::Weight::black); }
    static QFont resultFont() { return Fonts::rounded(16, Fonts::Weight::black); }
    static QFont cellFont() { return Fonts::rounded(24, Fonts::Weight::black); }

    qreal contentHeight() const
    {
        const qreal block = lineHeight(matchupFont()) + (m_result.isEmpty() ? 0 : 1 + lineHeight(resultFont()));
        return std::max(block, lineHeight(cellFont()));
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (m_rule)
            drawRule(painter, width(), 0.05);
        const qreal top = (m_rule ? 1 : 0) + 6;
        const qreal height = contentHeight();
        const qreal leading = 120;
        const qreal block = lineHeight(matchupFont()) + (m_result.isEmpty() ? 0 : 1 + lineHeight(resultFont()));
        qreal y = top + (height - block) / 2;
        drawLine(painter, QRectF(0, y, leading - 6, lineHeight(matchupFont())), Qt::AlignLeft | Qt::AlignVCenter,
                 m_matchup, matchupFont(), Qt::white, 0.7);
        if (!m_result.isEmpty()) {
            y += lineHeight(matchupFont()) + 1;
            drawLine(painter, QRectF(0, y, leading - 6, lineHeight(resultFont())), Qt::AlignLeft | Qt::AlignVCenter,
                     m_result, resultFont(), m_resultColor, 0.7, true);
        }
        m_fade.paint(painter, 1, m_cells, [&](const QStringList &cells) {
            for (qsizetype i = 0; i < cells.size(); ++i)
                drawLine(painter, cellRect(leading, width(), cells.size(), i, top, height),
                         Qt::AlignRight | Qt::AlignVCenter, cells.at(i), cellFont(), Qt::white, 0.6, true);
        });
    }

private:
    bool m_rule;
    PlayerLogGame m_game;
    TextCrossFade m_fade;
    QString m_matchup;
    QString m_result;
    QColor m_resultColor;
    QStringList m_cells;
};

struct RowLook
{
    qreal leading;
    QFont date;
    QFont atVs;
    QFont badgeText;
    qreal badge;
    QFont cell;
};

RowLook rowLook(LogGameRow::Kind kind)
{
    if (kind == LogGameRow::Kind::schedule)
        return {132, Fonts::rounded(21, Fonts::Weight::black), Fonts::rounded(16, Fonts::Weight::black),
                Fonts::rounded(19, Fonts::Weight::black), 26, Fonts::rounded(24, Fonts::Weight::heavy)};
    return {150, Fonts::rounded(24, Fonts::Weight::black), Fonts::rounded(17, Fonts::Weight::black),
            Fonts::rounded(21, Fonts::Weight::black), 30, Fonts::rounded(30, Fonts::Weight::heavy)};
}

} // namespace

// The fold of one earlier season.
class LogSeasonHeader : public QAbstractButton
{
public:
    LogSeasonHeader(qint64 season, qsizetype games, QWidget *parent)
        : QAbstractButton(parent)
        , m_season(QString::number(season) + QStringLiteral(" SEASON"))
        , m_games(seasonGamesText(games))
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName(QString::number(season) + QStringLiteral(" season, ") + QString::number(games)
                          + QStringLiteral(" games"));
        setOpen(false);
        setFixedHeight(int(lineHeight(seasonFont()) + 20));
        repaintOnAccentChange(this);
    }

    void setOpen(bool open)
    {
        setAccessibleDescription(open ? QStringLiteral("Collapses the season") : QStringLiteral("Expands the season"));
    }

    // The chevron follows the season's openness, 0 to 1.
    void setTurn(qreal turn)
    {
        m_turn = turn;
        update();
    }

    QSize sizeHint() const override { return {400, int(lineHeight(seasonFont()) + 20)}; }

protected:
    static QFont seasonFont() { return Fonts::rounded(16, Fonts::Weight::black, 1.2); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF line(0, 10, width(), height() - 20);
        const QFont season = seasonFont();
        const QFont games = Fonts::rounded(14, Fonts::Weight::black, 1);
        drawLine(painter, line, Qt::AlignLeft | Qt::AlignVCenter, m_season, season, Qt::white);
        const qreal x = textWidth(season, m_season) + 10;
        drawLine(painter, QRectF(x, line.top(), std::max(0.0, line.width() - x - 30), line.height()),
                 Qt::AlignLeft | Qt::AlignVCenter, m_games, games, DarkTheme::white(0.45), 1.0, true);
        const QRectF chevron(width() - 20, line.top(), 20, line.height());
        painter.save();
        painter.translate(chevron.center());
        painter.rotate(180 * m_turn);
        Icons::draw(painter, QRectF(-10, -10, 20, 20), QStringLiteral("chevron.down"), accentColor(), 14);
        painter.restore();
    }

private:
    QString m_season;
    QString m_games;
    qreal m_turn = 0;
};

LogGameRow::LogGameRow(Kind kind, Content content, bool rule, QWidget *parent)
    : QAbstractButton(parent)
    , m_kind(kind)
    , m_content(std::move(content))
    , m_rule(rule)
    , m_logos(new LogoImages(this))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(m_content.date + QLatin1Char(' ') + m_content.atVs + QLatin1Char(' ') + m_content.badgeText);
}

qreal LogGameRow::rowHeight() const
{
    const RowLook look = rowLook(m_kind);
    const qreal content = std::max({look.badge + 8, lineHeight(look.date), lineHeight(look.cell)});
    return (m_rule ? 1 : 0) + 7 + content + 7;
}

int LogGameRow::panelHeight(int width) const
{
    return m_part ? m_part->heightForWidth(width) : 0;
}

QSize LogGameRow::sizeHint() const
{
    return {600, heightForWidth(width() > 0 ? width() : 600)};
}

QSize LogGameRow::minimumSizeHint() const
{
    return {0, int(std::ceil(rowHeight()))};
}

int LogGameRow::heightForWidth(int width) const
{
    return int(std::ceil(rowHeight())) + panelHeight(width);
}

bool LogGameRow::isOpen() const
{
    return m_part && m_part->isOpen();
}

void LogGameRow::setOpen(bool open, bool animated, const std::function<QWidget *(QWidget *)> &make)
{
    if (!m_part) {
        if (!open)
            return;
        m_part = new ExpandingPart(this);
        m_part->setDuration(openMs);
        connect(m_part, &ExpandingPart::opennessChanged, this, [this] {
            placePart();
            updateGeometry();
        });
        connect(m_part, &ExpandingPart::closed, this, [this] {
            if (m_panel) {
                // The click that closed the row may have come through the panel.
                m_part->column()->removeWidget(m_panel);
                m_panel->hide();
                m_panel->deleteLater();
                m_panel = nullptr;
            }
            updateGeometry();
        });
    }
    // Reopened while closing, the row keeps the panel it has.
    if (open && !m_panel && make) {
        m_panel = make(m_part->content());
        if (m_panel)
            m_part->column()->addWidget(m_panel);
    }
    m_part->setOpen(open, animated);
    placePart();
    updateGeometry();
}

void LogGameRow::settle()
{
    if (m_part && m_part->openness().isRunning())
        m_part->setOpen(m_part->isOpen(), false);
}

void LogGameRow::setCells(const QStringList &cells)
{
    if (m_cellFade.replace(m_content.cells, cells))
        update();
}

void LogGameRow::setCellFade(qreal fade)
{
    m_cellFade.setProgress(fade);
    update();
}

void LogGameRow::placePart()
{
    if (m_part)
        m_part->setGeometry(0, int(std::ceil(rowHeight())), width(), panelHeight(width()));
}

void LogGameRow::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    placePart();
}

bool LogGameRow::event(QEvent *event)
{
    // The hosted panel grew or shrank (a recap arrived): so does the row.
    if (event->type() == QEvent::LayoutRequest && m_part) {
        placePart();
        updateGeometry();
    }
    return QAbstractButton::event(event);
}

void LogGameRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_rule)
        drawRule(painter, width(), 0.055);
    const RowLook look = rowLook(m_kind);
    const qreal top = (m_rule ? 1 : 0) + 7;
    const qreal height = rowHeight() - top - 7;
    if (isDown())
        painter.setOpacity(0.7);

    qreal x = 0;
    const qreal dateWidth = textWidth(look.date, m_content.date, true);
    drawLine(painter, QRectF(x, top, dateWidth + 1, height), Qt::AlignLeft | Qt::AlignVCenter, m_content.date,
             look.date, Qt::white, 1.0, true);
    if (!m_content.date.isEmpty())
        x += dateWidth + 7;
    const qreal atVsWidth = textWidth(look.atVs, m_content.atVs);
    drawLine(painter, QRectF(x, top, atVsWidth + 1, height), Qt::AlignLeft | Qt::AlignVCenter, m_content.atVs,
             look.atVs, DarkTheme::white(0.55));
    x += atVsWidth + 7;

    // The opponent, ringed in the colour of the result.
    const bool hasBadge = !m_content.badgeLogo.isEmpty() || !m_content.badgeText.isEmpty();
    if (hasBadge) {
        const qreal inner = m_content.badgeLogo.isEmpty()
                                ? std::max(look.badge, textWidth(look.badgeText, m_content.badgeText))
                                : look.badge;
        const QRectF box(x, top + (height - look.badge - 8) / 2, inner + 8, look.badge + 8);
        const QRectF content = box.adjusted(4, 4, -4, -4);
        if (!m_content.badgeLogo.isEmpty())
            m_logos->draw(painter, content, sizedLogoURL(m_content.badgeLogo, look.badge), m_content.badgeText);
        else
            drawLine(painter, content, Qt::AlignCenter, m_content.badgeText, look.badgeText, Qt::white);
        painter.setPen(QPen(m_content.ring, 2.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1.25, 1.25, -1.25, -1.25), 9, 9);
    }

    const qreal left = std::max(look.leading, x + (hasBadge ? look.badge + 8 + 7 : 0));
    if (m_content.cells.isEmpty()) {
        drawLine(painter, QRectF(left, top, width() - left, height), Qt::AlignRight | Qt::AlignVCenter, m_content.time,
                 Fonts::rounded(21, Fonts::Weight::black), DarkTheme::white(0.45), 1.0, true);
        return;
    }
    m_cellFade.paint(painter, painter.opacity(), m_content.cells, [&](const QStringList &cells) {
        for (qsizetype i = 0; i < cells.size(); ++i)
            drawLine(painter, cellRect(look.leading, width(), cells.size(), i, top, height),
                     Qt::AlignRight | Qt::AlignVCenter, cells.at(i), look.cell, DarkTheme::white(0.92), 0.6, true);
    });
}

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
    m_switch.setOn(true, false);
    connect(&m_switch, &ToggleAnimation::progressChanged, this, [this](qreal fade) {
        for (LogGameRow *row : std::as_const(m_rows))
            row->setCellFade(fade);
        if (m_columnHeader)
            m_columnHeader->setFade(fade);
        for (const SeasonBlock &block : std::as_const(m_seasons)) {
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
    if (m_page.league == u"nfl" || m_page.league == u"cfb")
        buildFootball(column);
    else
        buildRecent(column);
    m_layout->addWidget(m_body);
}

void GameLogSection::buildFootball(QVBoxLayout *column)
{
    const PlayerGameLog log = m_page.gameLog.value_or(PlayerGameLog());
    const QList<PlayerLogGame> games = log.games.value_or(QList<PlayerLogGame>());
    const QList<PlayerLogGroup> groups = log.groups.value_or(QList<PlayerLogGroup>());
    const QList<TeamGame> schedule = logSchedule(m_page.season);

    if (schedule.isEmpty()) {
        // No regular season to lay out: the games as logged.
        column->addWidget(new LogHeading(QStringLiteral("GAMES"), Fonts::rounded(19, Fonts::Weight::black, 1.4), 8,
                                         m_body));
        std::optional<PlayerLogGroup> first;
        if (!groups.isEmpty())
            first = groups.first();
        buildPlainRows(column, m_body, games.mid(0, kAllGamesRows), plainLogColumns(log, first));
        return;
    }

    const QHash<QString, PlayerLogGame> byID = gamesByID(games);
    m_ordered = orderedLogGroups(groups, m_page.player.position);
    const QList<PlayerLogGroup> &ordered = m_ordered;
    const int chosen = chosenLogGroup(m_state->logGroup, ordered.size());
    m_columns = ordered.isEmpty() ? QList<LogColumn>() : logColumns(ordered.at(chosen));
    const QList<LogColumn> &columns = m_columns;
    const int current = seasonYear(QDateTime::currentDateTime());

    column->addWidget(new LogHeading(QString::number(current) + QStringLiteral(" SEASON"),
                                     Fonts::rounded(15, Fonts::Weight::black, 1.4), 8, m_body));

    if (ordered.size() >= 2) {
        auto *chooser = new QWidget(m_body);
        auto *chips = new QHBoxLayout(chooser);
        chips->setContentsMargins(0, 0, 0, 10);
        chips->setSpacing(14);
        for (qsizetype i = 0; i < ordered.size(); ++i) {
            auto *chip = new LogCategoryChip(ordered.at(i).title.value_or(QString()).toUpper(), i == chosen, chooser);
            connect(chip, &QAbstractButton::clicked, this, [this, i] { chooseCategory(int(i)); });
            chips->addWidget(chip);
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
        content.ring = played ? ringColor(logged->result) : DarkTheme::white(0.14);
        if (played) {
            content.cells = scheduleCells(*logged);
        } else {
            content.time = pagedates::shortTime(game.date.value_or(QString()));
        }
        auto *row = new LogGameRow(LogGameRow::Kind::schedule, content, i > 0, m_body);
        if (!played) {
            // Not played yet: nothing to open.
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
        m_scheduleGames.insert(row, *logged);
        addGameRow(column, row, request);
    }

    std::optional<PlayerLogGroup> category;
    if (!ordered.isEmpty())
        category = ordered.at(chosen);
    else if (!groups.isEmpty())
        category = groups.first();
    buildPastSeasons(column, category);
}

void GameLogSection::buildPastSeasons(QVBoxLayout *column, const std::optional<PlayerLogGroup> &category)
{
    const PlayerGameLog log = m_page.gameLog.value_or(PlayerGameLog());
    const QList<PlayerLogGame> games = log.games.value_or(QList<PlayerLogGame>());
    m_seasonColumns = plainLogColumns(log, category);
    const int current = seasonYear(QDateTime::currentDateTime());
    for (const qint64 season : pastLogSeasons(games, current)) {
        SeasonBlock block;
        block.season = season;
        for (const PlayerLogGame &game : games) {
            if (logSeason(game) == season)
                block.games.append(game);
        }
        block.games = block.games.mid(0, kPastSeasonRows);
        block.header = new LogSeasonHeader(season, block.games.size(), m_body);
        block.part = new ExpandingPart(m_body);
        connect(block.part, &ExpandingPart::opennessChanged, block.header, &LogSeasonHeader::setTurn);
        // Closed seasons hold no rows.
        ExpandingPart *part = block.part;
        connect(part, &ExpandingPart::closed, part, [part] {
            while (QLayoutItem *item = part->column()->takeAt(0)) {
                delete item->widget();
                delete item;
            }
        });
        connect(block.header, &QAbstractButton::clicked, this, [this, season] { toggleSeason(season); });
        column->addWidget(block.header);
        column->addWidget(block.part);
        m_seasons.append(block);
        openSeason(block, m_state->openSeasons.contains(season), false);
    }
}

void GameLogSection::openSeason(const SeasonBlock &block, bool open, bool animated)
{
    block.header->setOpen(open);
    if (!animated)
        block.header->setTurn(open ? 1 : 0);
    // A season reopened while it closes keeps its rows.
    if (open && block.part->column()->isEmpty())
        buildPlainRows(block.part->column(), block.part->content(), block.games, m_seasonColumns);
    block.part->setOpen(open, animated);
}

void GameLogSection::buildPlainRows(QVBoxLayout *column, QWidget *parent, const QList<PlayerLogGame> &games,
                                    const PlainColumns &columns)
{
    QStringList labels;
    for (const QString &label : columns.labels)
        labels << label.toUpper();
    column->addWidget(new LogColumnHeader(120, labels, Fonts::rounded(17, Fonts::Weight::black), 4, parent));
    for (qsizetype i = 0; i < games.size(); ++i)
        column->addWidget(new LogPlainRow(games.at(i), columns, i > 0, parent));
}

void GameLogSection::buildRecent(QVBoxLayout *column)
{
    const PlayerGameLog log = m_page.gameLog.value_or(PlayerGameLog());
    const QList<PlayerLogGame> games = log.games.value_or(QList<PlayerLogGame>());
    const QList<PlayerLogGroup> groups = log.groups.value_or(QList<PlayerLogGroup>());
    if (games.isEmpty() || groups.isEmpty())
        return;
    const QList<LogColumn> columns = logColumns(groups.first());
    if (columns.isEmpty())
        return;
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
        auto *row = new LogGameRow(LogGameRow::Kind::recent, content, i > 0, m_body);
        RecapRequest request;
        request.gameID = game.id;
        request.league = m_page.league;
        request.game = game;
        request.playerTeam = m_page.player.team;
        request.groups = groups;
        request.headers = log.headers.value_or(QList<QString>());
        request.columns = columns;
        addGameRow(column, row, request);
    }
}

void GameLogSection::addGameRow(QVBoxLayout *column, LogGameRow *row, const RecapRequest &request)
{
    row->setCursor(Qt::PointingHandCursor);
    m_rows.append(row);
    m_requests.insert(row, request);
    if (m_state->openGames.contains(request.gameID))
        row->setOpen(true, false, [this, row](QWidget *parent) { return openPanel(m_requests.value(row), parent); });
    const QString id = request.gameID;
    connect(row, &QAbstractButton::clicked, this, [this, id] { toggleGame(id); });
    column->addWidget(row);
}

QWidget *GameLogSection::openPanel(const RecapRequest &request, QWidget *parent) const
{
    return m_recapPanels ? m_recapPanels(request, parent) : nullptr;
}

QStringList GameLogSection::scheduleCells(const PlayerLogGame &game) const
{
    QStringList cells;
    for (const LogColumn &c : m_columns)
        cells << logCellText(c.cell, game);
    return cells;
}

void GameLogSection::chooseCategory(int index)
{
    if (m_state->logGroup == index)
        return;
    m_state->logGroup = index;
    if (m_ordered.isEmpty())
        return;
    // The chooser, the columns and the rows change in place: open recaps and
    // seasons stay as they are.
    const int chosen = chosenLogGroup(index, m_ordered.size());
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
        m_requests[it.key()].columns = m_columns;
        if (auto *recap = qobject_cast<RecapPanel *>(it.key()->panel()))
            recap->setColumns(m_columns);
    }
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

void GameLogSection::toggleSeason(qint64 season)
{
    const bool open = !m_state->openSeasons.remove(season);
    if (open)
        m_state->openSeasons.insert(season);
    for (const SeasonBlock &block : std::as_const(m_seasons)) {
        if (block.season == season)
            openSeason(block, open, isVisible());
    }
}

void GameLogSection::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Nothing moves off screen: what is on its way settles where it was going.
    for (const SeasonBlock &block : std::as_const(m_seasons)) {
        if (block.part->openness().isRunning()) {
            block.part->setOpen(block.part->isOpen(), false);
            block.header->setTurn(block.part->isOpen() ? 1 : 0);
        }
    }
    for (LogGameRow *row : std::as_const(m_rows))
        row->settle();
    for (LogCategoryChip *chip : std::as_const(m_chips))
        chip->setSelected(chip->isSelected(), false);
    if (m_switch.isRunning())
        m_switch.setOn(true, false);
}

void GameLogSection::toggleGame(const QString &id)
{
    const bool open = !m_state->openGames.remove(id);
    if (open)
        m_state->openGames.insert(id);
    // Only the rows of that game change; other open panels stay as they are.
    for (LogGameRow *row : std::as_const(m_rows)) {
        if (m_requests.value(row).gameID != id)
            continue;
        row->setOpen(open, isVisible(),
                     [this, row](QWidget *parent) { return openPanel(m_requests.value(row), parent); });
    }
}

} // namespace orvanta
