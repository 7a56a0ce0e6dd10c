/*
 * A popup scoreboard with a header (wordmark, live badge, offline note and four symbol buttons), a
 * sideways-scrolling strip of a LIVE tab plus one tab per in-season league, and one of four faces:
 * loading, empty, failed, or a scrolling list of game cards or golf rows. ScoresModel backs a
 * selected league and AllSportsModel backs the LIVE tab; their change signals are folded through a
 * zero-interval single-shot timer into refreshList, which picks the face, updates the cards or
 * rows and refits the window. Expansion and dark mode are read from QSettings and only change when
 * storing the new value succeeds. Width and list height are interpolated between collapsed and
 * expanded sizes by a 0-to-1 animation value. Polling starts on an explicit show and stops on an
 * explicit hide, and popUp turns the view into a frameless popup placed beside an anchor
 * rectangle.
 */
#include "MenuBarView.h"

#include "AccentSettings.h"
#include "AdaptiveGrid.h"
#include "BoardParts.h"
#include "BringForward.h"
#include "DarkTheme.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "Icons.h"
#include "MBGameCard.h"
#include "MBGolfRow.h"
#include "MBTabStyle.h"
#include "PlainText.h"
#include "ScreenFit.h"
#include "Shapes.h"
#include "StatusSlot.h"
#include "StoreSetting.h"
#include "ThemedSpinner.h"
#include "WindowBackground.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QEasingCurve>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShowEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {

using Fonts::Weight;

// Keys read once in the constructor and written through storeSetting by setExpanded and
// setDarkMode.
const QString expandedKey = QStringLiteral("menuBarExpanded");
const QString darkKey = QStringLiteral("menuBarDark");

// Scales the theme colour's own alpha rather than replacing it: with an opaque secondary, opacity
// 0.6 gives alpha 0.6.
QColor secondary(qreal opacity = 1)
{
    QColor color = DarkTheme::secondary();
    color.setAlphaF(color.alphaF() * float(opacity));
    return color;
}

// White at 0.12 alpha, times opacity: the golf rows' dividers at 0.3 come out at 0.036.
QColor dividerColor(qreal opacity = 1)
{
    return DarkTheme::white(0.12 * opacity);
}

// One source for the name, so the painted wordmark and the header's size hint measure the same
// text.
QString product() { return QStringLiteral("Orvanta"); }

// The wordmark with its last two letters in the accent, then the live
// badge when games are on. While the polls fail the badge goes grey and
// the age of the games shown follows it ("Offline · updated 7:42 PM"), or,
// when the answers come but cannot be read, what failed instead.
class HeaderTitle : public QWidget
{
public:
    using QWidget::QWidget;

    // Returns early when nothing changed, so repeated header styling costs no repaint. Geometry is
    // asked for again only when the size hint can change: the badge appearing or going, the count
    // gaining or losing a digit (9 to 10), or a new offline note; an accent change alone only
    // repaints.
    void set(const QColor &accent, qsizetype live, const QString &offline)
    {
        if (accent == m_accent && live == m_live && offline == m_offline)
            return;
        const bool resized = (live > 0) != (m_live > 0)
            || QString::number(live).size() != QString::number(m_live).size() || offline != m_offline;
        m_accent = accent;
        m_live = live;
        m_offline = offline;
        if (resized)
            updateGeometry();
        update();
    }
    // Read by MenuBarView::offlineMarker to report what the header currently shows.
    const QString &offlineText() const { return m_offline; }

    static QFont wordFont() { return Fonts::font(14, Weight::black); }
    static QFont badgeFont() { return Fonts::font(10, Weight::black); }
    static QFont offlineFont() { return Fonts::font(11, Weight::semibold); }
    QString badgeText() const { return QStringLiteral("%1 LIVE").arg(m_live); }

    // Width is the wordmark, plus a 10-pixel gap and the badge text with 14 pixels of padding when
    // games are live, plus another gap and the offline note when there is one. The height is the
    // wordmark's line only; the badge and note are centred inside it.
    QSize sizeHint() const override
    {
        qreal width = QFontMetricsF(wordFont()).horizontalAdvance(product());
        if (m_live > 0)
            width += 10 + QFontMetricsF(badgeFont()).horizontalAdvance(badgeText()) + 14;
        if (!m_offline.isEmpty())
            width += 10 + QFontMetricsF(offlineFont()).horizontalAdvance(m_offline);
        return {int(std::ceil(width)), int(std::ceil(QFontMetricsF(wordFont()).height()))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        const QFontMetricsF word(wordFont());
        // The name is split into all but its last two letters and those two; the tail is drawn
        // starting at the head's advance so the halves join as one word in two colours.
        const QString head = product().chopped(2);
        const QString tail = product().right(2);
        painter.setFont(wordFont());
        painter.setPen(Qt::white);
        const QRectF line(0, 0, width(), height());
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, head);
        const qreal headWidth = word.horizontalAdvance(head);
        painter.setPen(m_accent);
        painter.drawText(line.adjusted(headWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, tail);
        // x tracks the right edge of what is drawn so far, so the note sits 10 pixels after the
        // badge, or after the wordmark when no badge is shown.
        qreal x = word.horizontalAdvance(product());
        const bool offline = !m_offline.isEmpty();
        if (m_live > 0) {
            const QFontMetricsF badge(badgeFont());
            const QString text = badgeText();
            const QSizeF size(badge.horizontalAdvance(text) + 14, badge.height() + 6);
            // Same 10-pixel gap and 14 by 6 padding as sizeHint, so the pill fits the width the
            // layout gave.
            const QRectF pill(x + 10, (height() - size.height()) / 2, size.width(), size.height());
            // Frozen scores must not look live.
            Shapes::fillCapsule(painter, pill, offline ? DarkTheme::white(0.14) : m_accent);
            painter.setFont(badgeFont());
            painter.setPen(offline ? DarkTheme::white(0.5) : QColor(Qt::black));
            painter.drawText(pill, Qt::AlignCenter, text);
            x = pill.right();
        }
        if (offline) {
            painter.setFont(offlineFont());
            painter.setPen(secondary());
            // The note takes whatever width is left to the right of x.
            painter.drawText(QRectF(x + 10, 0, width() - x - 10, height()), Qt::AlignLeft | Qt::AlignVCenter,
                             m_offline);
        }
    }

private:
    QColor m_accent;
    qsizetype m_live = 0;
    QString m_offline;
};

// A header button: one symbol in its colour.
class SymbolButton : public QAbstractButton
{
public:
    // Tab focus only, so a mouse click does not move keyboard focus onto the button; the fixed
    // 22-pixel square keeps the header row steady whatever symbol is set.
    explicit SymbolButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        FocusRing::follow(this, 6);
        setFixedSize(22, 22);
    }

    // Replaces symbol, colour, glyph size and tooltip together and repaints; no geometry update is
    // needed because the size is fixed.
    void set(const QString &symbol, const QColor &color, qreal size, const QString &help)
    {
        m_symbol = symbol;
        m_color = color;
        m_size = size;
        setToolTip(help);
        update();
    }
    QString symbol() const { return m_symbol; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        QColor color = m_color;
        // While pressed the symbol is drawn at 60% of its alpha as the press feedback.
        if (isDown())
            color.setAlphaF(color.alphaF() * 0.6f);
        Icons::draw(painter, QRectF(rect()), m_symbol, color, m_size);
    }

private:
    QString m_symbol;
    QColor m_color;
    qreal m_size = 15;
};

// Lines of centred text: the loading row's label and the empty message.
class CentredText : public QWidget
{
public:
    struct Line
    {
        QString text;
        QFont font;
        QColor color;
    };

    explicit CentredText(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        // Fixed vertically, so the height is exactly the sum computed in sizeHint.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    // Replaces every line; spacing is added between consecutive lines only, not above the first or
    // below the last.
    void setLines(QList<Line> lines, qreal spacing)
    {
        m_lines = std::move(lines);
        m_spacing = spacing;
        updateGeometry();
        update();
    }
    QString text(int index) const { return m_lines.value(index).text; }

    // Width is the widest line; height is the sum of line heights plus one spacing per gap, so two
    // lines with spacing 4 add 4. The max with 0 keeps an empty list at zero height instead of
    // subtracting one spacing.
    QSize sizeHint() const override
    {
        qreal width = 0;
        qreal height = 0;
        for (const Line &line : m_lines) {
            const QFontMetricsF metrics(line.font);
            width = std::max(width, metrics.horizontalAdvance(line.text));
            height += metrics.height();
        }
        height += m_spacing * std::max<qsizetype>(0, m_lines.size() - 1);
        return {int(std::ceil(width)), int(std::ceil(height))};
    }

protected:
    // Each line gets a band of its own font height, centred and elided to the widget's width, so a
    // long league name ends in an ellipsis rather than being clipped.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        qreal y = 0;
        for (const Line &line : m_lines) {
            const qreal height = QFontMetricsF(line.font).height();
            painter.setFont(line.font);
            painter.setPen(line.color);
            painter.drawText(QRectF(0, y, width(), height), Qt::AlignCenter,
                             QFontMetricsF(line.font).elidedText(line.text, Qt::ElideRight, width()));
            y += height + m_spacing;
        }
    }

private:
    QList<Line> m_lines;
    qreal m_spacing = 0;
};

// One left-aligned line with padding: the tournament name and the golf
// column header.
class GolfHeading : public QWidget
{
public:
    // With columns set, the fixed column labels are drawn and the text passed to set is ignored;
    // otherwise the text is drawn as one elided line.
    GolfHeading(QFont font, qreal padY, bool columns, QWidget *parent)
        : QWidget(parent)
        , m_font(std::move(font))
        , m_padY(padY)
        , m_columns(columns)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    void set(const QString &text, const QColor &color)
    {
        m_text = text;
        m_color = color;
        update();
    }

    QSize sizeHint() const override
    {
        // The 320 width is only a hint; the height is one line of the font plus padY above and
        // below.
        return {320, int(std::ceil(QFontMetricsF(m_font).height() + 2 * m_padY))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(m_font);
        painter.setPen(m_color);
        // Insets by MBGolfColumns::padX horizontally and padY vertically, then MBGolfColumns::in
        // splits the rest into the four column cells.
        const QRectF content =
            QRectF(rect()).adjusted(MBGolfColumns::padX, m_padY, -MBGolfColumns::padX, -m_padY);
        if (!m_columns) {
            painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter,
                             QFontMetricsF(m_font).elidedText(m_text, Qt::ElideRight, content.width()));
            return;
        }
        const MBGolfColumns cells = MBGolfColumns::in(content);
        painter.drawText(cells.positionRect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("POS"));
        painter.drawText(cells.nameRect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("PLAYER"));
        painter.drawText(cells.scoreRect, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("SCORE"));
        painter.drawText(cells.thruRect, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("THRU"));
    }

private:
    QFont m_font;
    qreal m_padY;
    bool m_columns;
    QString m_text;
    QColor m_color;
};

// The tab strip scrolls sideways with the wheel as well.
class SidewaysScroll : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

protected:
    // A horizontal wheel movement is used when present, otherwise the vertical one is turned
    // sideways; the step is halved. A usual wheel turn down gives y −120, so the value rises by 60
    // and the strip moves right. Accepting stops the event reaching the enclosing view.
    void wheelEvent(QWheelEvent *event) override
    {
        const QPoint delta = event->angleDelta();
        const int step = delta.x() != 0 ? delta.x() : delta.y();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step / 2);
        event->accept();
    }
};

// True only when both lists have the same length and every pair matches on id, position, name,
// score and thru; any other field is not compared, so a change there alone does not redraw the
// rows.
bool samePlayers(const QList<GolfPlayer> &a, const QList<GolfPlayer> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const GolfPlayer &x, const GolfPlayer &y) {
        return x.id == y.id && x.position == y.position && x.name == y.name && x.score == y.score
            && x.thru == y.thru;
    });
}

// Widget-resizable so the content follows the area's width; the transparent viewport lets the
// view's own background paint through.
QScrollArea *makeScrollArea(QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    // Its cards and tabs are the keyboard's stops and come into view as they
    // take it; the area itself would be a stop that shows nothing.
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

} // namespace

MenuBarView::MenuBarView(QWidget *parent)
    : QWidget(parent)
{
    QSettings settings;
    // Both flags default to false when nothing has been stored yet.
    m_expanded = settings.value(expandedKey, false).toBool();
    m_darkMode = settings.value(darkKey, false).toBool();

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // The height follows the content; only the list area has a fixed one.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_header = new QWidget(this);
    m_header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *header = new QHBoxLayout(m_header);
    header->setContentsMargins(14, 9, 14, 9);
    header->setSpacing(10);
    m_title = new HeaderTitle(m_header);
    header->addWidget(m_title);
    header->addStretch(1);
    // Beside the buttons when the look the user just chose could not be
    // saved; the button kept the stored one.
    m_notSaved = makePlainLabel(QStringLiteral("Not saved"), m_header);
    m_notSaved->setFont(Fonts::font(11, Weight::semibold));
    QPalette notSaved = m_notSaved->palette();
    notSaved.setColor(QPalette::WindowText, QColor(255, 105, 97));
    m_notSaved->setPalette(notSaved);
    m_notSaved->hide();
    header->addWidget(m_notSaved);
    // The buttons' order is fixed by index: 0 refresh, 1 dark mode, 2 expand, 3 open main window;
    // styleHeader assigns symbols by the same indices.
    for (int index = 0; index < 4; ++index) {
        auto *button = new SymbolButton(m_header);
        m_buttons.append(button);
        header->addWidget(button);
    }
    connect(m_buttons[0], &QAbstractButton::clicked, this, &MenuBarView::refreshNow);
    connect(m_buttons[1], &QAbstractButton::clicked, this, [this] { setDarkMode(!m_darkMode); });
    connect(m_buttons[2], &QAbstractButton::clicked, this, [this] { setExpanded(!m_expanded); });
    connect(m_buttons[3], &QAbstractButton::clicked, this, &MenuBarView::openMainWindow);
    root->addWidget(m_header);
    root->addWidget(new Rule(dividerColor(), 0, 1, this));

    // The strip takes no focus; the tab buttons inside it are the keyboard stops.
    auto *strip = new SidewaysScroll(this);
    strip->setFocusPolicy(Qt::NoFocus);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setWidgetResizable(true);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->viewport()->setAutoFillBackground(false);
    auto *tabs = new QWidget;
    tabs->setAutoFillBackground(false);
    m_tabRow = new QHBoxLayout(tabs);
    m_tabRow->setContentsMargins(12, 7, 12, 7);
    m_tabRow->setSpacing(6);
    strip->setWidget(tabs);
    // One tab's height plus 14, which is the 7-pixel top and bottom margins of the tab row.
    strip->setFixedHeight(int(std::ceil(MBTabStyle::size(QStringLiteral("LIVE")).height())) + 14);
    root->addWidget(strip);
    root->addWidget(new Rule(dividerColor(), 0, 1, this));

    m_loading = new QWidget(this);
    m_loading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *loading = new QHBoxLayout(m_loading);
    loading->setContentsMargins(24, 24, 24, 24);
    loading->setSpacing(8);
    loading->addStretch(1);
    loading->addWidget(new ThemedSpinner(0.7, m_loading), 0, Qt::AlignVCenter);
    auto *loadingText = new CentredText(m_loading);
    // Static text: only the empty face's lines are reset later, in refreshList.
    loadingText->setLines({{QStringLiteral("Loading…"), Fonts::font(12), secondary()}}, 0);
    loading->addWidget(loadingText, 0, Qt::AlignVCenter);
    loading->addStretch(1);
    root->addWidget(m_loading);

    m_empty = new QWidget(this);
    m_empty->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *empty = new QVBoxLayout(m_empty);
    empty->setContentsMargins(24, 24, 24, 24);
    m_emptyText = new CentredText(m_empty);
    empty->addWidget(m_emptyText);
    root->addWidget(m_empty);

    // The main window's face for a board whose loads fail: not a day
    // without games.
    m_failed = new QWidget(this);
    m_failed->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *failed = new QVBoxLayout(m_failed);
    failed->setContentsMargins(24, 28, 24, 28);
    // Built first with the default failure held in m_faceFailure; refreshList rebuilds it when the
    // shown failure differs.
    m_failureFace = makeScoresFailureFace(m_faceFailure, m_failed);
    failed->addWidget(m_failureFace);
    root->addWidget(m_failed);

    // The only part whose height fitWindow sets directly; the faces above keep their hinted
    // heights.
    m_listArea = makeScrollArea(this);
    auto *pages = new QWidget;
    pages->setAutoFillBackground(false);
    auto *pageColumn = new QVBoxLayout(pages);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(0);

    m_gamesPage = new QWidget(pages);
    auto *games = new QVBoxLayout(m_gamesPage);
    games->setContentsMargins(10, 10, 10, 10);
    // Two columns at either window width.
    // Cards of one row start level, whatever their heights.
    m_grid = new AdaptiveGrid(GridColumns{220, 0, 8, Qt::AlignTop}, m_gamesPage);
    m_grid->setRowSpacing(8);
    games->addWidget(m_grid);
    pageColumn->addWidget(m_gamesPage);

    m_golfPage = new QWidget(pages);
    auto *golf = new QVBoxLayout(m_golfPage);
    golf->setContentsMargins(0, 0, 0, 0);
    golf->setSpacing(0);
    // The tournament name heading, with 8 pixels of padding, above the column header, which uses
    // 5.
    m_golfTitle = new GolfHeading(Fonts::font(11, Weight::bold), 8, false, m_golfPage);
    golf->addWidget(m_golfTitle);
    golf->addWidget(new Rule(dividerColor(), 0, 1, m_golfPage));
    auto *columns = new GolfHeading(Fonts::font(9, Weight::black), 5, true, m_golfPage);
    // The column header draws fixed labels, so only its colour matters here.
    columns->set(QString(), secondary());
    golf->addWidget(columns);
    golf->addWidget(new Rule(dividerColor(), 0, 1, m_golfPage));
    // Holder for the rows that updateGolf rebuilds.
    auto *rowsHolder = new QWidget(m_golfPage);
    m_golfRows = new QVBoxLayout(rowsHolder);
    m_golfRows->setContentsMargins(0, 0, 0, 0);
    m_golfRows->setSpacing(0);
    golf->addWidget(rowsHolder);
    pageColumn->addWidget(m_golfPage);
    // The stretch keeps a short page at the top of the fixed-height list.
    pageColumn->addStretch(1);
    m_listArea->setWidget(pages);
    root->addWidget(m_listArea);

    // A zero-interval single-shot timer: several model signals fired in one pass of the event loop
    // restart the same pending timeout and produce one refreshList.
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, &MenuBarView::refreshList);
    for (auto signal : {&ScoresModel::gamesChanged, &ScoresModel::golfPlayersChanged,
                        &ScoresModel::tournamentNameChanged, &ScoresModel::isLoadingChanged,
                        &ScoresModel::fetchFailedChanged})
        connect(&m_model, signal, this, &MenuBarView::scheduleRefresh);
    for (auto signal : {&AllSportsModel::gamesChanged, &AllSportsModel::isLoadingChanged,
                        &AllSportsModel::fetchFailedChanged})
        connect(&m_allModel, signal, this, &MenuBarView::scheduleRefresh);
    // The time of the last good poll is only in the header's offline note.
    connect(&m_model, &ScoresModel::lastUpdatedChanged, this, &MenuBarView::styleHeader);
    connect(&m_allModel, &AllSportsModel::lastUpdatedChanged, this, &MenuBarView::styleHeader);
    // A new accent is pushed to every already built part by applyAccent.
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, &MenuBarView::applyAccent);

    // The animated value runs from 0 (collapsed) to 1 (expanded) and each step resizes through
    // applySize.
    m_expansion.setDuration(350);
    m_expansion.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_expansion, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { applySize(value.toReal()); });

    // The list's state first: the window is sized with only that state's face shown.
    buildTabs();
    styleHeader();
    refreshList();
    // The stored expansion is applied at once, without animation.
    applySize(m_expanded ? 1 : 0);
}

MenuBarView::~MenuBarView() = default;

QColor MenuBarView::accent()
{
    return AccentSettings::instance().accent().color();
}

// Soccer gets a fixed label; every other league uses its display label.
QString MenuBarView::tabTitle(Sport sport)
{
    return sport == Sport::soccer ? QStringLiteral("⚽️ WC26") : sport.displayLabel();
}

// No sport means the LIVE tab; PGA has its own wording because it shows a tournament rather than
// games.
QString MenuBarView::emptyTitle(std::optional<Sport> sport)
{
    if (!sport)
        return QStringLiteral("No live games right now");
    if (*sport == Sport::pga)
        return QStringLiteral("No active PGA tournament");
    return QStringLiteral("No live ") + sport->displayLabel() + QStringLiteral(" games");
}

// An empty optional compares unequal to PGA, so the LIVE tab gets the game-time wording.
QString MenuBarView::emptySubtitle(std::optional<Sport> sport)
{
    return sport == Sport::pga ? QStringLiteral("Check back during tournament week")
                               : QStringLiteral("Check back at game time");
}

qsizetype MenuBarView::liveGameCount() const
{
    // Counts the games of the model behind the current tab; the PGA list is judged by golfPlayers
    // in refreshList instead.
    return m_selected ? m_model.games().size() : m_allModel.games().size();
}

bool MenuBarView::isOffline() const
{
    // Offline is judged only by the model behind the current tab, so a failure on the other model
    // does not show.
    return fetchFailure().failed();
}

FetchFailure MenuBarView::fetchFailure() const
{
    return m_selected ? m_model.fetchFailure() : m_allModel.fetchFailure();
}

QString MenuBarView::offlineMarker() const
{
    // The offline note the header last received from styleHeader.
    return static_cast<HeaderTitle *>(m_title)->offlineText();
}

// Both models are stopped before one is started, so only the model for the new tab polls, and a
// league change restarts ScoresModel for the new sport. The tabs and list are then restyled for
// the new selection.
void MenuBarView::selectSport(std::optional<Sport> sport)
{
    m_selected = sport;
    if (sport) {
        m_allModel.stop();
        m_model.stop();
        m_model.start(*sport);
    } else {
        m_model.stop();
        m_allModel.start();
    }
    styleTabs();
    refreshList();
}

void MenuBarView::refreshNow()
{
    // Refreshes only the model behind the current tab.
    if (m_selected)
        m_model.refresh();
    else
        m_allModel.refresh();
}

// A registered callback takes precedence. Otherwise the first top-level widget that is not this
// view, has a title and is not a popup is brought forward; when none qualifies nothing happens.
void MenuBarView::openMainWindow()
{
    if (m_openMainWindow) {
        m_openMainWindow();
        return;
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window == this || window->windowTitle().isEmpty() || window->windowType() == Qt::Popup)
            continue;
        bringForward(window);
        return;
    }
}

// The league of a tab shown again polls too: only restarting the
// all-leagues model would leave a league list frozen. What the tab showed
// stays on screen and is refreshed in place.
void MenuBarView::startPolling()
{
    if (m_selected) {
        m_allModel.stop();
        m_model.resume(*m_selected);
    } else {
        m_model.stop();
        m_allModel.resume();
    }
    // Refreshes the faces at once so they match the resumed model's state before its next answer.
    refreshList();
}

void MenuBarView::stopPolling()
{
    // Stops both, whichever was active.
    m_model.stop();
    m_allModel.stop();
}

// Returns true when the state already matches or the new value was stored. When storing fails it
// returns false, shows "Not saved" and leaves m_expanded and the size as they were; a successful
// store hides the label again. An animation starts from where the width now sits: a width a
// quarter of the way from collapsed to expanded starts at 0.25, so a reversal mid-animation does
// not jump.
bool MenuBarView::setExpanded(bool expanded, bool animated)
{
    if (expanded == m_expanded)
        return true;
    const bool saved = storeSetting(expandedKey, expanded);
    m_notSaved->setVisible(!saved);
    if (!saved)
        return false;
    m_expanded = expanded;
    styleHeader();
    m_expansion.stop();
    // While hidden, or when asked not to animate, the size is set straight to the end value.
    if (animated && isVisible()) {
        const qreal from = std::clamp(qreal(width() - collapsedWidth) / (expandedWidth - collapsedWidth), 0.0, 1.0);
        m_expansion.setStartValue(from);
        m_expansion.setEndValue(expanded ? 1.0 : 0.0);
        m_expansion.start();
    } else {
        applySize(expanded ? 1 : 0);
    }
    return true;
}

// Same storing rule as setExpanded; update repaints the background that paintEvent picks by this
// flag.
bool MenuBarView::setDarkMode(bool dark)
{
    if (dark == m_darkMode)
        return true;
    const bool saved = storeSetting(darkKey, dark);
    m_notSaved->setVisible(!saved);
    if (!saved)
        return false;
    m_darkMode = dark;
    styleHeader();
    update();
    return true;
}

bool MenuBarView::isNotSaved() const
{
    // isHidden rather than isVisible, so the answer holds even while the view itself is not shown.
    return !m_notSaved->isHidden();
}

void MenuBarView::applySize(qreal expansion)
{
    // Keeps the last expansion so fitWindow can size again later, such as when refreshList changes
    // faces.
    m_sizedExpansion = expansion;
    fitWindow();
}

void MenuBarView::fitWindow()
{
    // Linear interpolation, rounded: at 0.5 between 100 and 301 it gives 201.
    const auto lerp = [this](int a, int b) { return int(std::lround(a + (b - a) * m_sizedExpansion)); };
    setFixedWidth(lerp(collapsedWidth, expandedWidth));
    const int list = lerp(listHeight, expandedListHeight);
    m_listArea->setFixedHeight(list);
    // Inside another window the parent's layout does the rest; only a top-level view fits itself
    // to a screen.
    if (!isWindow())
        return;
    // The layout is activated first so adjustSize sees the new list height in its hints.
    layout()->activate();
    adjustSize();
    // The anchor's screen when there is an anchor, else the widget's own; screenAt can return
    // null, which the move below checks.
    QScreen *screen = m_anchor.isNull() ? this->screen() : QApplication::screenAt(m_anchor.center());
    // Like the main window's sheets, the window stays within its screen: the list gives up the height.
    if (const int over = height() - fitToScreen(size(), screen).height(); over > 0) {
        // Only the list shrinks, by exactly the overflow and never below zero, so the header and
        // tabs stay whole.
        m_listArea->setFixedHeight(std::max(0, list - over));
        layout()->activate();
        adjustSize();
    }
    // Repositions only while visible with an anchor; popUp places the window itself before the
    // first show.
    if (isVisible() && !m_anchor.isNull() && screen)
        move(popupPosition(m_anchor, size(), screen->availableGeometry()));
}

// Tabs are rebuilt only when none exist yet or the in-season league list changed. Deleting the
// buttons also takes them out of the row; the loop then frees every item left, the trailing
// stretch among them. Tab 0 is LIVE and tab i + 1 maps to m_tabLeagues[i], the mapping styleTabs
// relies on.
void MenuBarView::buildTabs()
{
    const QList<Sport> leagues = sportsInSeason();
    if (!m_tabs.isEmpty() && leagues == m_tabLeagues)
        return;
    m_tabLeagues = leagues;
    qDeleteAll(m_tabs);
    m_tabs.clear();
    while (QLayoutItem *item = m_tabRow->takeAt(0))
        delete item;

    auto *live = new MBTabButton(QStringLiteral("LIVE"), m_tabRow->parentWidget());
    connect(live, &QAbstractButton::clicked, this, [this] { selectSport(std::nullopt); });
    m_tabs.append(live);
    m_tabRow->addWidget(live);
    for (const Sport sport : leagues) {
        auto *tab = new MBTabButton(tabTitle(sport), m_tabRow->parentWidget());
        connect(tab, &QAbstractButton::clicked, this, [this, sport] { selectSport(sport); });
        m_tabs.append(tab);
        m_tabRow->addWidget(tab);
    }
    m_tabRow->addStretch(1);
    styleTabs();
}

void MenuBarView::styleTabs()
{
    const QColor color = accent();
    for (qsizetype index = 0; index < m_tabs.size(); ++index) {
        // Tab 0 is active when no league is selected; any other is active when the selection
        // equals its league.
        const bool active = index == 0 ? !m_selected : m_selected == m_tabLeagues.value(index - 1);
        m_tabs[index]->setTabStyle({active, color});
    }
}

void MenuBarView::styleHeader()
{
    const QColor color = accent();
    // The update time comes from the model behind the current tab, to match the failure it
    // reports.
    const QDateTime updated = m_selected ? m_model.lastUpdated() : m_allModel.lastUpdated();
    // The note's text comes from failureStatusText with that failure and time.
    static_cast<HeaderTitle *>(m_title)->set(color, liveGameCount(), failureStatusText(fetchFailure(), updated));
    const auto button = [this](int index) { return static_cast<SymbolButton *>(m_buttons[index]); };
    button(0)->set(QStringLiteral("arrow.clockwise"), secondary(), 13, QStringLiteral("Refresh"));
    // The dark and expand buttons take the accent while their mode is on and the secondary colour
    // while off; the other two are always secondary.
    button(1)->set(m_darkMode ? QStringLiteral("circle.lefthalf.filled") : QStringLiteral("circle.righthalf.filled"),
                   m_darkMode ? color : secondary(), 15,
                   m_darkMode ? QStringLiteral("Switch to glass background")
                              : QStringLiteral("Switch to dark background"));
    button(2)->set(m_expanded ? QStringLiteral("chevron.up.square.fill") : QStringLiteral("chevron.down.square.fill"),
                   m_expanded ? color : secondary(), 15,
                   m_expanded ? QStringLiteral("Collapse") : QStringLiteral("Show all games"));
    button(3)->set(QStringLiteral("arrow.up.right.square"), secondary(), 15, QStringLiteral("Open Orvanta"));
}

// Pushes the new accent to tabs, header, every card in the grid, every golf row still alive and
// the tournament title.
void MenuBarView::applyAccent()
{
    const QColor color = accent();
    styleTabs();
    styleHeader();
    for (const QString &id : m_grid->ids()) {
        if (auto *card = m_grid->widgetAs<MBGameCard>(id))
            card->setAccent(color);
    }
    for (MBGolfRow *row : golfRows())
        row->setAccent(color);
    static_cast<GolfHeading *>(m_golfTitle)->set(m_model.tournamentName(), color);
}

void MenuBarView::scheduleRefresh()
{
    // Restarting a pending timer does not add a second timeout.
    m_refresh.start();
}

void MenuBarView::refreshList()
{
    m_refresh.stop();
    // The PGA tab shows players, not games, so emptiness is judged on golfPlayers there.
    const bool golf = m_selected == Sport::pga;
    const bool loading = m_selected ? m_model.isLoading() : m_allModel.isLoading();
    const bool empty = golf ? m_model.golfPlayers().isEmpty() : liveGameCount() == 0;

    // A failed load stays on screen while the next poll runs.
    ListState state = ListState::empty;
    // Order of precedence: failed when empty and offline, loading when empty and loading, a list
    // when anything is there, otherwise empty. Cached games therefore stay listed through a failed
    // or running poll, shown offline rather than replaced.
    if (empty && isOffline())
        state = ListState::failed;
    else if (loading && empty)
        state = ListState::loading;
    else if (!empty)
        state = golf ? ListState::golf : ListState::games;

    // The grid is emptied when golf shows so its cards do not linger hidden; golf rows are left as
    // they are while other tabs show.
    if (golf) {
        updateGolf();
        if (m_grid->count() > 0)
            m_grid->setIds({}, {});
    } else {
        updateGames();
    }

    // The empty message is only rebuilt when that face is shown, from the current tab.
    if (state == ListState::empty) {
        static_cast<CentredText *>(m_emptyText)
            ->setLines({{emptyTitle(m_selected), Fonts::font(13, Weight::semibold), secondary()},
                        {emptySubtitle(m_selected), Fonts::font(11), secondary(0.6)}},
                       4);
    }
    styleHeader();
    // changed decides whether the window is refitted: a new state or a rebuilt failure face.
    bool changed = state != m_listState;
    m_listState = state;
    m_loading->setVisible(state == ListState::loading);
    m_empty->setVisible(state == ListState::empty);
    m_failed->setVisible(state == ListState::failed);
    // The face is rebuilt only when the failure differs from the one on screen. replaceWidget
    // hands back the old layout item, which is freed, then the old face is deleted; show is needed
    // because a child added to a visible parent starts hidden.
    if (state == ListState::failed && fetchFailure() != m_faceFailure) {
        m_faceFailure = fetchFailure();
        QWidget *face = makeScoresFailureFace(m_faceFailure, m_failed);
        delete m_failed->layout()->replaceWidget(m_failureFace, face);
        delete m_failureFace;
        m_failureFace = face;
        face->show();
        changed = true;
    }
    m_listArea->setVisible(state == ListState::games || state == ListState::golf);
    m_gamesPage->setVisible(state == ListState::games);
    m_golfPage->setVisible(state == ListState::golf);
    if (changed)
        fitWindow();
}

// Ids are collected in model order and mapped to pointers into the model's list, valid only during
// this call; with duplicate ids the hash keeps the last game. setIds builds cards for new ids
// through the factory, then every card in the grid gets the latest game and offline flag. The
// loops rely on the grid's ids being exactly those passed, since byId.value is dereferenced
// unchecked.
void MenuBarView::updateGames()
{
    const QColor color = accent();
    const bool offline = isOffline();
    const auto open = [this] { openMainWindow(); };
    if (m_selected) {
        const Sport sport = *m_selected;
        QHash<QString, const Game *> byId;
        QStringList ids;
        for (const Game &game : m_model.games()) {
            ids.append(game.id);
            byId.insert(game.id, &game);
        }
        m_grid->setIds(ids, [&](const QString &id) { return new MBGameCard(*byId.value(id), sport, color, open); });
        for (const QString &id : m_grid->ids()) {
            auto *card = m_grid->widgetAs<MBGameCard>(id);
            card->setGame(*byId.value(id), sport);
            card->setOffline(offline);
        }
        return;
    }
    QHash<QString, const AllSportsModel::LiveGame *> byId;
    QStringList ids;
    for (const AllSportsModel::LiveGame &live : m_allModel.games()) {
        ids.append(live.id);
        byId.insert(live.id, &live);
    }
    m_grid->setIds(ids, [&](const QString &id) {
        const AllSportsModel::LiveGame *live = byId.value(id);
        return new MBGameCard(live->game, live->sport, color, open);
    });
    for (const QString &id : m_grid->ids()) {
        const AllSportsModel::LiveGame *live = byId.value(id);
        auto *card = m_grid->widgetAs<MBGameCard>(id);
        card->setGame(live->game, live->sport);
        card->setOffline(offline);
    }
}

// QPointer skips rows already destroyed, such as those from an earlier rebuild.
QList<MBGolfRow *> MenuBarView::golfRows() const
{
    QList<MBGolfRow *> rows;
    for (const QPointer<MBGolfRow> &row : m_golfRowList) {
        if (row)
            rows.append(row);
    }
    return rows;
}

void MenuBarView::updateGolf()
{
    const QColor color = accent();
    // The title is updated before the comparison so a renamed tournament shows even with unchanged
    // players.
    static_cast<GolfHeading *>(m_golfTitle)->set(m_model.tournamentName(), color);
    const QList<GolfPlayer> &players = m_model.golfPlayers();
    if (samePlayers(players, m_shownPlayers))
        return;
    // Same ids in the same order means each existing row can take its new player in place, keeping
    // row widgets and their layout.
    const bool sameIds = std::equal(players.begin(), players.end(), m_shownPlayers.begin(), m_shownPlayers.end(),
                                    [](const GolfPlayer &a, const GolfPlayer &b) { return a.id == b.id; });
    m_shownPlayers = players;
    if (sameIds) {
        for (qsizetype index = 0; index < players.size(); ++index) {
            // value returns null past the end, which the check skips.
            if (MBGolfRow *row = m_golfRowList.value(index))
                row->setPlayer(players[index]);
        }
        return;
    }
    QWidget *holder = m_golfRows->parentWidget();
    // Old rows are hidden at once and freed later through deleteLater, so they vanish from the
    // list before deletion runs.
    while (QLayoutItem *item = m_golfRows->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_golfRowList.clear();
    for (const GolfPlayer &player : players) {
        auto *row = new MBGolfRow(player, color, holder);
        m_golfRowList.append(row);
        m_golfRows->addWidget(row);
        // Each row is followed by a faint divider.
        m_golfRows->addWidget(new Rule(dividerColor(0.3), 0, 1, holder));
    }
}

void MenuBarView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window gets a second, spontaneous show from the window system.
    if (event->spontaneous())
        return;
    // An explicit show rebuilds the tabs, since the season list may have changed while hidden,
    // then resumes polling.
    buildTabs();
    startPolling();
}

void MenuBarView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Skips the window system's spontaneous hide, so the time and the stop come from the explicit
    // one only.
    if (event->spontaneous())
        return;
    // Marks the time read by justHidden.
    m_hiddenAt.start();
    stopPolling();
}

bool MenuBarView::justHidden() const
{
    // The click on the tray icon that closed the popup also reaches the
    // icon; it must not open the popup again at once.
    return m_hiddenAt.isValid() && m_hiddenAt.elapsed() < 300;
}

void MenuBarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Dark mode fills black; as its own window the glass background is painted through
    // WindowBackground; embedded, a translucent fill is used.
    if (m_darkMode) {
        painter.fillRect(rect(), Qt::black);
    } else if (isWindow()) {
        WindowBackground::paint(painter, QRectF(rect()), true, DarkTheme::windowBackground());
    } else {
        // Inside another window the glass lies over that window's pixels.
        QColor glass = DarkTheme::windowBackground();
        glass.setAlphaF(float(WindowBackground::glassOpacity));
        painter.fillRect(rect(), glass);
    }
}

// The first call, or any call while embedded, turns the view into a frameless top-level popup;
// later calls keep those flags. An invalid or empty anchor falls back to a 1 by 1 rectangle at the
// cursor. The size is fixed before moving so the position uses the final size; the screen falls
// back to the primary one.
void MenuBarView::popUp(const QRect &anchor)
{
    if (!isWindow() || windowType() != Qt::Popup) {
        setParent(nullptr);
        setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
        WindowBackground::prepareWindow(this);
    }
    m_anchor = anchor.isValid() && !anchor.isEmpty() ? anchor : QRect(QCursor::pos(), QSize(1, 1));
    fitWindow();
    QScreen *screen = QApplication::screenAt(m_anchor.center());
    if (!screen)
        screen = QApplication::primaryScreen();
    if (screen)
        move(popupPosition(m_anchor, size(), screen->availableGeometry()));
    show();
    raise();
    activateWindow();
}

// Centred horizontally on the anchor, 4 pixels below it when the anchor lies in the screen's upper
// half, otherwise 4 pixels above. Both coordinates are clamped into the screen; the max pins an
// oversized window to the left or top edge. For a screen 0 to 1919 wide and a 400-wide popup with
// the anchor centred at x 1900, x is 1700, clamped to 1520; an anchor whose bottom is 24 gives y =
// 29.
QPoint MenuBarView::popupPosition(const QRect &anchor, const QSize &size, const QRect &screen)
{
    constexpr int gap = 4;
    int x = anchor.center().x() - size.width() / 2;
    int y = anchor.center().y() < screen.center().y() ? anchor.bottom() + 1 + gap : anchor.top() - gap - size.height();
    x = std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - size.width()));
    y = std::clamp(y, screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
    return {x, y};
}

} // namespace orvanta
