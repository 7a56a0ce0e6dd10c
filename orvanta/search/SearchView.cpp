/*
 * Implements the search sheet: a query field above a stack that shows a spinner, a message or the
 * results list. Typing restarts a 0.1 s timer; runSearch then folds the query and matches it on a
 * background pool against the shared store's keys. showMatches turns the four result lists into
 * SearchResultList sections whose row actions emit the opened target. refresh picks the stack page
 * from resultState after edits, results and store changes. SearchResultList addresses rows by one
 * flat index across sections, which selection, hover, clicks and painting all share.
 */
#include "SearchView.h"

#include "AccentSettings.h"
#include "BackgroundPool.h"
#include "DarkTheme.h"
#include "Fonts.h"
#include "Icons.h"
#include "LogoCache.h"
#include "LogoImages.h"
#include "PageParts.h"
#include "PlainText.h"
#include "SearchIndexStore.h"
#include "SymbolButton.h"

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace orvanta {

namespace search {

namespace {

const QString kSeparator = QStringLiteral("  \u00B7  ");

QString joined(const QStringList &parts)
{
    // Empty parts are dropped so that no separator stands alone.
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            kept.append(part);
    }
    return kept.join(kSeparator);
}

} // namespace

SearchRowContent teamRow(const IndexTeam &team)
{
    QStringList parts;
    if (team.s)
        parts.append(*team.s);
    parts.append(team.league().toUpper());
    // The subtitle is the optional text, if present, followed by the upper-cased league.
    return {team.logoURL(), team.a.value_or(QString()), team.n, parts.join(kSeparator)};
}

SearchRowContent playerRow(const IndexPlayer &player)
{
    QStringList parts;
    if (player.p)
        parts.append(*player.p);
    if (player.t)
        parts.append(*player.t);
    parts.append(player.league().toUpper());
    return {player.headshotURL(), player.t.value_or(QString()), player.n, parts.join(kSeparator)};
}

SearchRowContent coachRow(const IndexCoach &coach)
{
    // joined drops every empty part, including the sign of a league that leagueSign does not know.
    return {QString(), coach.t.value_or(QString()), coach.n,
            joined({coach.t.value_or(QString()), coach.r.value_or(QString()), leagueSign(coach.league())})};
}

SearchRowContent crewRow(const IndexCrew &crew)
{
    QStringList parts;
    // Example: 12 games and 2.0 give "12 GAMES  ·  2.0 FLAGS/G".
    if (crew.g)
        parts.append(QString::number(*crew.g) + QStringLiteral(" GAMES"));
    if (crew.f)
        parts.append(QString::asprintf("%.1f FLAGS/G", *crew.f));
    return {QString(), QStringLiteral("\u2691"), crew.n, parts.join(kSeparator)};
}

QString leagueSign(const QString &league)
{
    // "wc" has no Sport value but shares the soccer sign.
    if (league == QLatin1String("wc"))
        return QStringLiteral("\u26BD");
    const std::optional<Sport> sport = Sport::fromRawValue(league);
    if (!sport)
        return {};
    switch (Sport::Value(*sport)) {
    case Sport::nfl:
    case Sport::cfb: return QStringLiteral("\U0001F3C8");
    case Sport::mlb:
    case Sport::cbase: return QStringLiteral("\u26BE");
    case Sport::nba:
    case Sport::ncaam:
    case Sport::ncaaw: return QStringLiteral("\U0001F3C0");
    case Sport::nhl: return QStringLiteral("\U0001F3D2");
    case Sport::mls:
    case Sport::soccer: return QStringLiteral("\u26BD");
    case Sport::pga: return QStringLiteral("\u26F3");
    }
    return {};
}

TeamTarget teamTarget(const IndexTeam &team)
{
    const QString league = team.league();
    // "wc" opens as soccer, and a league Sport cannot parse falls back to nfl.
    const Sport sport = league == QLatin1String("wc") ? Sport(Sport::soccer) : Sport::fromRawValue(league).value_or(Sport::nfl);
    return TeamTarget::make(sport, team.teamID(), team.a.value_or(QString()), team.logoURL(), team.n);
}

std::optional<PlayerTarget> playerTarget(const IndexPlayer &player)
{
    const std::optional<Sport> sport = Sport::fromRawValue(player.league());
    if (!sport)
        return std::nullopt;
    // Only these five sports give a target; for any other, openPlayer emits nothing.
    switch (Sport::Value(*sport)) {
    case Sport::nfl:
    case Sport::cfb:
    case Sport::mlb:
    case Sport::nba:
    case Sport::nhl: return PlayerTarget::make(*sport, player.playerID(), player.n);
    default: return std::nullopt;
    }
}

CoachTarget coachTarget(const IndexCoach &coach)
{
    return CoachTarget{coach.league(), coach.key(), coach.n};
}

CrewTarget crewTarget(const IndexCrew &crew)
{
    return CrewTarget{crew.league(), crew.slug(), crew.n};
}

int characterCount(const QString &text)
{
    // Counts grapheme clusters: "é" written as "e" plus a combining mark counts 1, "ab" counts 2
    // and an empty string counts 0.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

} // namespace search

SearchResultList::SearchResultList(QWidget *parent)
    : QWidget(parent)
    , m_logos(new LogoImages(this))
{
    // Mouse tracking lets moves without a pressed button update the hovered row.
    setMouseTracking(true);
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, qOverload<>(&QWidget::update));
}

void SearchResultList::setSections(QList<Section> sections)
{
    m_sections = std::move(sections);
    // A new result set selects its first row, or none when it is empty, and clears the hover.
    m_selected = rowCount() > 0 ? 0 : -1;
    m_hovered = -1;
    // The size hint follows the row count, so the scroll area must lay out again.
    updateGeometry();
    update();
}

int SearchResultList::rowCount() const
{
    int count = 0;
    for (const Section &section : m_sections)
        count += int(section.rows.size());
    return count;
}

// With sections of 3 and 2 rows, index 4 is row 1 of the second section. A negative index gives
// nullptr.
const SearchResultList::Row *SearchResultList::row(int index) const
{
    for (const Section &section : m_sections) {
        if (index < section.rows.size())
            return index >= 0 ? &section.rows.at(index) : nullptr;
        index -= int(section.rows.size());
    }
    return nullptr;
}

QRectF SearchResultList::rowRect(int index) const
{
    qreal y = 0;
    for (const Section &section : m_sections) {
        // Each section's header comes before its rows: with sections of 3 and 2, row 4 starts
        // below two headers and four rows.
        y += headerHeight;
        if (index < section.rows.size())
            return QRectF(0, y + index * rowHeight, width(), rowHeight);
        y += section.rows.size() * rowHeight;
        index -= int(section.rows.size());
    }
    return {};
}

int SearchResultList::rowAt(const QPointF &point) const
{
    for (int i = 0, n = rowCount(); i < n; ++i) {
        if (rowRect(i).contains(point))
            return i;
    }
    // -1 for headers and for the space below the last row.
    return -1;
}

QSize SearchResultList::sizeHint() const
{
    // Leaves 16 px of space after the last row.
    qreal height = 16;
    for (const Section &section : m_sections)
        height += headerHeight + section.rows.size() * rowHeight;
    return {560, int(std::ceil(height))};
}

QSize SearchResultList::minimumSizeHint() const
{
    // Any width: the titles elide to the sheet's.
    return {0, sizeHint().height()};
}

void SearchResultList::moveSelection(int step)
{
    const int count = rowCount();
    if (count == 0)
        return;
    // Clamped at both ends; the emitted rect lets the view scroll the row into sight.
    m_selected = std::clamp(m_selected + step, 0, count - 1);
    update();
    emit selectionMoved(rowRect(m_selected).toAlignedRect());
}

void SearchResultList::openSelected()
{
    // A row without an action does nothing.
    if (const Row *selected = row(m_selected); selected && selected->open)
        selected->open();
}

void SearchResultList::mouseMoveEvent(QMouseEvent *event)
{
    const int hovered = rowAt(event->position());
    // Cursor and repaint change only when the hovered row changes.
    if (hovered != m_hovered) {
        m_hovered = hovered;
        setCursor(hovered >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

void SearchResultList::leaveEvent(QEvent *)
{
    m_hovered = -1;
    update();
}

void SearchResultList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int clicked = rowAt(event->position());
    // Headers and empty space hit no row, so such clicks are ignored.
    if (const Row *hit = row(clicked); hit && hit->open) {
        m_selected = clicked;
        // Opening may close the sheet: take a copy of the action first.
        const std::function<void()> open = hit->open;
        open();
    }
}

void SearchResultList::paintEvent(QPaintEvent *event)
{
    // The list is as tall as all its rows and shown through a scroll area:
    // only the rows in the exposed part are drawn.
    const QRect exposed = event->rect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QColor accent = AccentSettings::instance().accent().color();
    const QFont headerFont = Fonts::rounded(10, Fonts::Weight::black, 1.4);
    const QFont titleFont = Fonts::rounded(15, Fonts::Weight::heavy);
    const QFont subtitleFont = Fonts::rounded(11, Fonts::Weight::semibold);
    const qreal titleHeight = QFontMetricsF(titleFont).height();
    const qreal subtitleHeight = QFontMetricsF(subtitleFont).height();
    // The text column is the width left after an 18 px margin, the 26 px logo and a 10 px gap,
    // less an 18 px right margin and 4 px more.
    const qreal textWidth = width() - 18 - 26 - 10 - 18 - 4;

    qreal y = 0;
    int index = 0;
    for (const Section &section : std::as_const(m_sections)) {
        // A header is drawn only if it is exposed, but y advances past it either way.
        if (QRectF(0, y, width(), headerHeight).intersects(exposed)) {
            painter.setFont(headerFont);
            painter.setPen(accent);
            painter.drawText(QRectF(18, y + 16, width() - 36, headerHeight - 22), Qt::AlignLeft | Qt::AlignVCenter,
                             section.title);
        }
        y += headerHeight;
        for (const Row &row : section.rows) {
            const QRectF rect(0, y, width(), rowHeight);
            if (!rect.intersects(exposed)) {
                // Skipped rows still advance y and the flat index, so later rows keep the indexes
                // that m_hovered and m_selected use.
                y += rowHeight;
                ++index;
                continue;
            }
            if (index == m_hovered || index == m_selected)
                painter.fillRect(rect, DarkTheme::white(index == m_hovered ? 0.06 : 0.04));
            const SearchRowContent &c = row.content;
            m_logos->draw(painter, QRectF(18, y + 7, 26, 26), sizedLogoURL(c.imageURL, 26), c.placeholder);
            const qreal x = 18 + 26 + 10;
            const bool twoLines = !c.subtitle.isEmpty();
            const qreal block = twoLines ? titleHeight + 1 + subtitleHeight : titleHeight;
            // Title and subtitle are centred as one block: a 20 px title and a 14 px subtitle make
            // a 35 px block that starts 17.5 px above the row's centre.
            const qreal top = rect.center().y() - block / 2;
            painter.setFont(titleFont);
            painter.setPen(Qt::white);
            painter.drawText(QRectF(x, top, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             QFontMetricsF(titleFont).elidedText(c.title, Qt::ElideRight, textWidth));
            if (twoLines) {
                painter.setFont(subtitleFont);
                painter.setPen(DarkTheme::white(0.35));
                painter.drawText(QRectF(x, top + titleHeight + 1, textWidth, subtitleHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter,
                                 QFontMetricsF(subtitleFont).elidedText(c.subtitle, Qt::ElideRight, textWidth));
            }
            y += rowHeight;
            ++index;
        }
    }
}

SearchView::SearchView(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Search"));
    setMinimumSize(560, 520);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *fieldRow = new QHBoxLayout();
    fieldRow->setContentsMargins(18, 16, 18, 16);
    fieldRow->setSpacing(10);
    auto *glass = new QLabel(this);
    glass->setPixmap(Icons::pixmap(QStringLiteral("magnifyingglass"), DarkTheme::white(0.35), 13, devicePixelRatioF()));
    fieldRow->addWidget(glass);
    m_field = new QLineEdit(this);
    m_field->setPlaceholderText(QStringLiteral("Teams and players"));
    m_field->setFont(Fonts::rounded(20, Fonts::Weight::semibold));
    m_field->setFrame(false);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: white; }"));
    // The filter takes the arrow, Return and Escape keys from the field and applies them to the
    // list and the sheet.
    m_field->installEventFilter(this);
    fieldRow->addWidget(m_field, 1);
    auto *close = new SymbolButton(QStringLiteral("xmark"), 12, QSize(22, 22), 0.5, this);
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &QAbstractButton::clicked, this, &SearchView::closeRequested);
    fieldRow->addWidget(close);
    column->addLayout(fieldRow);
    // The rule under the field is painted by the view.
    column->addSpacing(1);

    m_area = new QStackedWidget(this);
    // Page 0 is the spinner, which refresh selects by index; the message and the scroll area
    // follow it.
    m_area->addWidget(makeSpinnerPage(0.9, m_area));
    m_message = makePlainLabel(QString(), m_area);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setContentsMargins(24, 0, 24, 0);
    m_area->addWidget(m_message);
    m_scroll = makeClearScrollArea(m_area);
    m_list = new SearchResultList(m_scroll);
    setClearWidget(m_scroll, m_list);
    connect(m_list, &SearchResultList::selectionMoved, this,
            [this](const QRect &rect) { m_scroll->ensureVisible(rect.center().x(), rect.center().y(), 0, rect.height()); });
    m_area->addWidget(m_scroll);
    column->addWidget(m_area, 1);

    m_debounce.setSingleShot(true);
    m_debounce.setInterval(100);
    connect(&m_debounce, &QTimer::timeout, this, &SearchView::runSearch);
    // Every edit restarts the timer and refreshes the page at once.
    connect(m_field, &QLineEdit::textChanged, this, &SearchView::scheduleSearch);

    SearchIndexStore &store = SearchIndexStore::shared();
    // Results for the text already typed appear as soon as the index does.
    connect(&store, &SearchIndexStore::indexChanged, this, &SearchView::runSearch);
    connect(&store, &SearchIndexStore::isLoadingChanged, this, &SearchView::refresh);
    connect(&store, &SearchIndexStore::failureChanged, this, &SearchView::refresh);
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, qOverload<>(&QWidget::update));
    // Sets a page before the view is first shown.
    refresh();
}

QString SearchView::query() const
{
    return m_field->text();
}

void SearchView::setQuery(const QString &query)
{
    m_field->setText(query);
}

void SearchView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show starts the index load and focuses the field; load(false) returns if an
    // index is held or a load is running.
    if (m_started)
        return;
    m_started = true;
    SearchIndexStore::shared().load(false);
    m_field->setFocus();
    refresh();
}

bool SearchView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Down: m_list->moveSelection(1); return true;
        case Qt::Key_Up: m_list->moveSelection(-1); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Return opens the selection only while the results page is shown; under the spinner
            // or a message it does nothing.
            if (m_area->currentWidget() == m_scroll)
                m_list->openSelected();
            // Handled keys are consumed so the line edit never sees them; all other keys pass
            // through.
            return true;
        case Qt::Key_Escape: emit closeRequested(); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SearchView::scheduleSearch()
{
    // Typing quickly runs one search, 0.1 s after the last change.
    m_debounce.start();
    // refresh runs now, before the timer fires, so the page follows the text as it is typed.
    refresh();
}

void SearchView::runSearch()
{
    const QByteArray folded = search::foldedKey(query());
    // Each run takes a new number, short queries included, so a background result from an earlier
    // query is dropped.
    const quint64 search = ++m_searches;
    if (folded.size() < 2) {
        // A query of fewer than two folded bytes clears the results without matching.
        showMatches({});
        return;
    }
    // A short query against a hundred thousand names takes milliseconds:
    // it is matched on a background thread, over the store's names (shared,
    // not copied), and the results shown only if no later search started.
    auto *watcher = new QFutureWatcher<search::Matches>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, search] {
        // The watcher is deleted after each finish, whether its result is shown or dropped.
        watcher->deleteLater();
        if (search == m_searches && watcher->future().resultCount() > 0)
            showMatches(watcher->result());
    });
    // The task captures the store's keys and the folded query by value, so it reads neither the
    // store nor the view while it runs.
    watcher->setFuture(QtConcurrent::run(&backgroundPool(), [keys = SearchIndexStore::shared().keys(), folded] {
        return search::matchAll(keys, folded);
    }));
}

void SearchView::showMatches(search::Matches matches)
{
    // Kept for resultState and for the snapshot's readiness check.
    m_teams = std::move(matches.teams);
    m_players = std::move(matches.players);
    m_crews = std::move(matches.crews);
    m_coaches = std::move(matches.coaches);

    QList<SearchResultList::Section> sections;
    // add skips an empty list; each row's action captures its record by value.
    const auto add = [&sections](const QString &title, const auto &records, auto content, auto open) {
        if (records.isEmpty())
            return;
        SearchResultList::Section section{title, {}};
        for (const auto &record : records)
            section.rows.append({content(record), [open, record] { open(record); }});
        sections.append(std::move(section));
    };
    // The actions hold a QPointer to the view, so an action called after the view is gone does
    // nothing.
    QPointer<SearchView> self(this);
    add(QStringLiteral("TEAMS"), m_teams, search::teamRow, [self](const IndexTeam &t) { if (self) self->openTeam(t); });
    add(QStringLiteral("PLAYERS"), m_players, search::playerRow,
        [self](const IndexPlayer &p) { if (self) self->openPlayer(p); });
    // Coaches are listed before crews.
    add(QStringLiteral("COACHES"), m_coaches, search::coachRow,
        [self](const IndexCoach &c) { if (self) self->openCoach(c); });
    add(QStringLiteral("CREWS"), m_crews, search::crewRow, [self](const IndexCrew &c) { if (self) self->openCrew(c); });
    m_list->setSections(std::move(sections));
    // A new result set starts scrolled to the top.
    m_scroll->verticalScrollBar()->setValue(0);
    refresh();
    emit searched();
}

QString SearchView::resultState() const
{
    const SearchIndexStore &store = SearchIndexStore::shared();
    // Characters are counted as the user sees them, not as folded bytes. "é." is 2 characters but
    // folds to "e", so after its empty search the sheet says "Nothing for" rather than showing the
    // hint.
    const bool longQuery = search::characterCount(query()) > 1;
    const bool none = m_teams.isEmpty() && m_players.isEmpty() && m_crews.isEmpty() && m_coaches.isEmpty();
    // While loading, the spinner shows only if no teams or players are on hand, so results already
    // found stay visible during a reload.
    if (store.isLoading() && m_teams.isEmpty() && m_players.isEmpty())
        return QStringLiteral("spinner");
    // A failed load must not read as "nothing found".
    if (longQuery && none && !store.index() && store.failure())
        return QStringLiteral("failure");
    if (longQuery && none)
        return QStringLiteral("nothing");
    if (longQuery)
        return QStringLiteral("results");
    // Queries of 0 or 1 character get the hint.
    return QStringLiteral("hint");
}

QString SearchView::messageText() const
{
    return m_message->text();
}

void SearchView::refresh()
{
    const QString state = resultState();
    if (state == QLatin1String("spinner")) {
        // Index 0 is the spinner page, added first in the constructor.
        m_area->setCurrentIndex(0);
    } else if (state == QLatin1String("results")) {
        m_area->setCurrentWidget(m_scroll);
    } else {
        QString text;
        QFont font;
        qreal opacity = 0.3;
        if (state == QLatin1String("failure")) {
            // The "failure" state is chosen only while failure() holds a value, so the dereference
            // has one.
            text = QStringLiteral("Couldn\u2019t load the search index: ") + *SearchIndexStore::shared().failure();
            font = Fonts::rounded(14, Fonts::Weight::semibold);
            opacity = 0.45;
        } else if (state == QLatin1String("nothing")) {
            text = QStringLiteral("Nothing for \u201C") + query() + QStringLiteral("\u201D");
            font = Fonts::rounded(14, Fonts::Weight::semibold);
        } else {
            text = QStringLiteral("Type two letters");
            font = Fonts::rounded(13, Fonts::Weight::semibold);
            opacity = 0.25;
        }
        m_message->setText(text);
        m_message->setFont(font);
        // Opacity scales the white's alpha: 0.25 gives 64 of 255.
        DarkTheme::setTextColor(m_message, QColor(255, 255, 255, int(std::lround(opacity * 255))));
        m_area->setCurrentWidget(m_message);
    }
}

void SearchView::openTeam(const IndexTeam &team)
{
    emit teamOpened(search::teamTarget(team));
}

void SearchView::openPlayer(const IndexPlayer &player)
{
    // A league without a player page yields no target, and the click does nothing.
    if (const auto target = search::playerTarget(player))
        emit playerOpened(*target);
}

void SearchView::openCoach(const IndexCoach &coach)
{
    emit coachOpened(search::coachTarget(coach));
}

void SearchView::openCrew(const IndexCrew &crew)
{
    emit crewOpened(search::crewTarget(crew));
}

void SearchView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // Paints the 1 px rule into the spacing the constructor left above the stack.
    painter.fillRect(QRectF(0, m_area->geometry().top() - 1, width(), 1), DarkTheme::white(0.07));
}

} // namespace orvanta
