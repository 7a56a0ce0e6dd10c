/*
 * Builds the player page. A top bar holds the close button and a status slot, and a PageBody shows
 * the loading and empty states and hosts a column that is rebuilt each time the model delivers a
 * page. PlayerPageView owns the model, the recap store and a 20-second refresh loop: showing the
 * view loads and starts refreshing, hiding it stops, and each refresh tick reloads only while the
 * page has live groups. The column holds a PlayerHeader (headshot, name lines, badge, detail, team
 * button and follow star), then an optional live card, the game log, the contract, valuation and
 * info sections. The follow state lives in the view and is pushed into every new header.
 */
#include "PlayerPageView.h"

#include "AccentSettings.h"
#include "ContractBlocks.h"
#include "DarkTheme.h"
#include "EffectText.h"
#include "Effects.h"
#include "FavoritesStore.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "Icons.h"
#include "InfoCard.h"
#include "LogoCache.h"
#include "LogoImages.h"
#include "NameLines.h"
#include "PageParts.h"
#include "PlainText.h"
#include "PlayerLiveCard.h"
#include "PlayerPageModel.h"
#include "RecapPanel.h"
#include "RecapStore.h"
#include "ScreenFit.h"
#include "StatusSlot.h"
#include "SymbolButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace orvanta {

namespace {

constexpr qreal kHeadshotWidth = 140;
constexpr qreal kHeadshotHeight = 118;
// The text column starts after the 20 left margin, the 140-wide headshot and an 18 gap: 178.
constexpr qreal kTextLeft = 20 + kHeadshotWidth + 18;
constexpr qreal kFirstRow = 34;
constexpr qreal kNameRow = 64;
constexpr qreal kBadgeRow = 30;

QColor accentColor()
{
    return AccentSettings::instance().accent().color();
}

void followAccent(QWidget *view)
{
    // Repaints the view whenever the accent changes, for widgets that draw in the accent colour.
    QObject::connect(&AccentSettings::instance(), &AccentSettings::accentChanged, view, qOverload<>(&QWidget::update));
}

QFont firstLineFont() { return Fonts::rounded(24, Fonts::Weight::semibold, 0.9); }
QFont badgeFont() { return Fonts::rounded(23, Fonts::Weight::black, 1.2); }
QFont detailFont() { return Fonts::rounded(23, Fonts::Weight::black); }

qreal advance(const QFont &font, const QString &text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

} // namespace

PlayerTeamButton::PlayerTeamButton(const QString &logo, const QString &abbr, QWidget *parent)
    : QAbstractButton(parent)
    , m_logo(logo)
    , m_abbr(abbr)
    , m_logos(new LogoImages(this))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(abbr);
    setFixedSize(34, 34);
    FocusRing::follow(this, 8);
}

void PlayerTeamButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A pressed button is drawn at 60% opacity as press feedback.
    if (isDown())
        painter.setOpacity(0.6);
    m_logos->draw(painter, QRectF(rect()), sizedLogoURL(m_logo, 34), m_abbr);
}

PlayerFollowStar::PlayerFollowStar(QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(34, 30);
    FocusRing::follow(this, 8);
    followAccent(this);
    m_fill.setDuration(150);
    connect(&m_fill, &ToggleAnimation::progressChanged, this, qOverload<>(&QWidget::update));
    setTracked(false);
}

// Records the state, swaps the tooltip and accessible name, and drives the fill animation that
// paintEvent cross-fades.
void PlayerFollowStar::setTracked(bool tracked, bool animated)
{
    m_tracked = tracked;
    const QString text = tracked ? QStringLiteral("Remove from FFL") : QStringLiteral("Follow in FFL");
    setToolTip(text);
    setAccessibleName(text);
    m_fill.setOn(tracked, animated);
    update();
}

void PlayerFollowStar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The empty and the filled star cross-fade while the fill eases.
    const qreal filled = m_fill.progress();
    // At a progress of 0.3, the empty star draws at 0.7 opacity and the filled one at 0.3. At
    // either end, only one of the two is drawn.
    if (filled < 1) {
        painter.setOpacity(1 - filled);
        Icons::draw(painter, QRectF(rect()), QStringLiteral("star"), DarkTheme::white(0.35), 22);
    }
    if (filled > 0) {
        painter.setOpacity(filled);
        Icons::draw(painter, QRectF(rect()), QStringLiteral("star.fill"), accentColor(), 22);
    }
}

PlayerHeader::PlayerHeader(const PlayerPage &page, bool showStar, QWidget *parent)
    : QWidget(parent)
    , m_headshot(page.player.headshotURL())
    , m_jersey(page.player.jersey.value_or(QString()))
    , m_badge(playerpage::injuryStatus(page.player))
    , m_detail(playerpage::detailLine(page.league, page.player))
    , m_logos(new LogoImages(this))
{
    // The name is split into two upper-cased lines: a small first line, and a large second line
    // drawn below it.
    const NameLines lines = splitNameLines(page.player.name);
    m_firstLine = lines.first.toUpper();
    m_secondLine = lines.second.toUpper();
    if (page.player.team) {
        m_teamButton = new PlayerTeamButton(page.player.team->logoURL(), page.player.team->abbr, this);
        // The tooltip falls back to the abbreviation when the team has no name.
        m_teamButton->setToolTip(plainToolTip(page.player.team->name.value_or(page.player.team->abbr)));
    }
    if (showStar)
        m_star = new PlayerFollowStar(this);
    // 34 + 2 + 64 + 2 + 4 + 30 = 136, which is taller than the 118 headshot, so the rows set the
    // height.
    setFixedHeight(int(std::max(kHeadshotHeight, kFirstRow + 2 + kNameRow + 2 + 4 + kBadgeRow)));
}

void PlayerHeader::setSaveFailed(bool failed)
{
    // An unchanged value skips the repaint.
    if (m_saveFailed == failed)
        return;
    m_saveFailed = failed;
    update();
}

void PlayerHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The buttons are placed after each resize, since their positions depend on the header's
    // layout.
    placeButtons();
}

void PlayerHeader::placeButtons()
{
    if (m_teamButton) {
        // The team button sits 10 to the right of the first name line, or at the text's left edge
        // when that line is empty.
        const qreal x = kTextLeft + (m_firstLine.isEmpty() ? 0 : advance(firstLineFont(), m_firstLine) + 10);
        m_teamButton->move(int(std::round(x)), 0);
    }
    if (m_star) {
        // The star is placed after the badge and the detail, using the same fonts and 12 gaps that
        // paintEvent uses. Its y of 106 is the top of the badge row, so the two must change
        // together.
        qreal x = kTextLeft + advance(badgeFont(), m_badge.text) + 12;
        if (!m_detail.isEmpty())
            x += advance(detailFont(), m_detail) + 12;
        m_star->move(int(std::round(x)), int(kFirstRow + 2 + kNameRow + 2 + 4));
    }
}

void PlayerHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // Headshot, standing on the bottom of its rounded box.
    const QRectF box(20, 0, kHeadshotWidth, kHeadshotHeight);
    // The headshot is clipped to the rounded box. Without a headshot URL, a person icon is drawn
    // instead.
    if (!m_headshot.isEmpty()) {
        painter.save();
        QPainterPath clip;
        clip.addRoundedRect(box, 14, 14);
        painter.setClipPath(clip);
        m_logos->draw(painter, box, sizedLogoURL(m_headshot, 140), m_jersey);
        painter.restore();
    } else {
        Icons::draw(painter, box, QStringLiteral("person.fill"), DarkTheme::white(0.18), 46);
    }

    const qreal right = width() - 20;
    qreal y = 0;
    if (!m_firstLine.isEmpty()) {
        painter.setFont(firstLineFont());
        painter.setPen(DarkTheme::white(0.62));
        painter.drawText(QRectF(kTextLeft, y, right - kTextLeft, kFirstRow), Qt::AlignLeft | Qt::AlignVCenter,
                         m_firstLine);
    }
    y += kFirstRow + 2;

    // The family name shrinks to 60 % before it is cut short.
    QFont nameFont = Fonts::rounded(52, Fonts::Weight::black);
    const qreal available = right - kTextLeft;
    const qreal natural = advance(nameFont, m_secondLine);
    QString name = m_secondLine;
    if (natural > available) {
        // The family name shrinks in proportion but not below 60%, then is elided. With 400 of
        // room, a natural width of 480 gives 52 × 0.833 ≈ 43, while 800 hits the floor at 31.2 and
        // is then cut short.
        nameFont = Fonts::rounded(52 * std::max(0.6, available / natural), Fonts::Weight::black);
        name = QFontMetricsF(nameFont).elidedText(m_secondLine, Qt::ElideRight, available);
    }
    paintText(painter, QRectF(kTextLeft, y, available, kNameRow), Qt::AlignLeft | Qt::AlignVCenter, name,
              TextLook(nameFont, GradientSpec::flat(Qt::white), DizazodeVevu{1.6, true, 2}.shadows()));
    // 2 for the row gap plus 4 more of space before the badge row.
    y += kNameRow + 2 + 4;

    qreal x = kTextLeft;
    const QRectF badgeRow(x, y, right - x, kBadgeRow);
    painter.setFont(badgeFont());
    painter.setPen(playerpage::badgeColor(m_badge.tint));
    painter.drawText(badgeRow, Qt::AlignLeft | Qt::AlignVCenter, m_badge.text);
    x += advance(badgeFont(), m_badge.text) + 12;
    if (!m_detail.isEmpty()) {
        painter.setFont(detailFont());
        painter.setPen(DarkTheme::white(0.5));
        painter.drawText(QRectF(x, y, right - x, kBadgeRow), Qt::AlignLeft | Qt::AlignVCenter, m_detail);
        x += advance(detailFont(), m_detail) + 12;
    }
    if (m_star && m_saveFailed) {
        // The star went back: say why beside it.
        x += 34 + 6;
        painter.setFont(Fonts::rounded(12, Fonts::Weight::semibold));
        painter.setPen(QColor(255, 105, 97));
        painter.drawText(QRectF(x, y, right - x, kBadgeRow), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Not saved"));
    }
}

PlayerPageView::PlayerPageView(const PlayerTarget &target, QWidget *parent)
    : QWidget(parent)
    , m_target(target)
    , m_model(new PlayerPageModel(this))
    , m_recaps(new RecapStore(this))
    , m_refresh(new PageRefreshLoop(std::chrono::seconds(20), [this] { return refreshLive(); }, *m_model, this))
{
    setAccessibleName(target.name.isEmpty() ? QStringLiteral("Player") : target.name);
    // Asks for less on a small screen, and scrolls what does not fit.
    m_screenFit = new ScreenFit(this, QSize(900, 700));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QHBoxLayout();
    bar->setContentsMargins(18, 14, 18, 14);
    auto *close = new SymbolButton(QStringLiteral("xmark"), 16, QSize(22, 22), 0.5, this);
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &QAbstractButton::clicked, this, &PlayerPageView::closeRequested);
    bar->addWidget(close);
    bar->addStretch(1);
    m_status = new StatusSlot(this);
    bar->addWidget(m_status);
    column->addLayout(bar);
    // Like the team page: a live line that cannot be refreshed stays, with
    // its age and what failed, named as every face names it.
    connect(m_model, &PageModelBase::freshnessChanged, this, [this] {
        const QDateTime &updated = m_model->updatedAt();
        m_status->setState(false,
                           m_model->isOffline() ? failureStatusText(m_model->offlineFailure(), updated) : QString());
    });

    m_body = new PageBody(Fonts::rounded(19, Fonts::Weight::semibold), true, this);
    column->addWidget(m_body, 1);
    m_body->setIdentity({target.name, {}, {}});
    // Each delivered page rebuilds the column, and retrying reloads the current target.
    m_body->follow(
        *m_model, QStringLiteral("No page for this player"), [this] { rebuildColumn(); },
        [this] { m_model->load(m_target, false); });
}

void PlayerPageView::setRefreshInterval(std::chrono::milliseconds interval)
{
    m_refresh->setInterval(interval);
}

void PlayerPageView::setTarget(const PlayerTarget &target)
{
    // Only a change of id reloads; a new name only updates the identity shown. A hidden view picks
    // up the change when it is next shown.
    const bool changed = target.id != m_target.id;
    m_target = target;
    m_body->setIdentity({target.name, {}, {}});
    if (!changed || !isVisible())
        return;
    stop();
    start();
}

void PlayerPageView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    start();
}

void PlayerPageView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    stop();
}

void PlayerPageView::start()
{
    m_model->load(m_target, false);
    // The tracked IDs are read again on every start, so changes made elsewhere reach the star,
    // without animation.
    const bool tracked = trackedPlayerIDs().contains(m_target.playerID);
    if (tracked != m_isTracked) {
        m_isTracked = tracked;
        if (m_header && m_header->star())
            m_header->star()->setTracked(tracked);
    }
    m_refresh->start();
}

void PlayerPageView::stop()
{
    m_refresh->stop();
}

QCoro::Task<> PlayerPageView::refreshLive()
{
    // While there are no live groups, a tick does nothing. While there are, the page refreshes
    // whatever the game's state.
    if (playerpage::hasLiveGroups(m_model->page()))
        co_await m_model->refresh(m_target);
}

QString PlayerPageView::offlineNote() const
{
    return m_status->offlineText();
}

QString PlayerPageView::stateText() const
{
    return m_body->stateText();
}

void PlayerPageView::toggleFollow()
{
    const auto &page = m_model->page();
    if (!page)
        return;
    bool saved = true;
    // When the write fails, m_isTracked keeps its old value, so the star animates back to where it
    // was and the "Not saved" note appears.
    const bool added = toggleTrackedPlayer(playerpage::trackedPlayer(page->player), &saved);
    // An unwritten change leaves the store as it was, and so the star.
    if (saved)
        m_isTracked = added;
    m_saveFailed = !saved;
    if (m_header) {
        m_header->setSaveFailed(m_saveFailed);
        if (m_header->star())
            m_header->star()->setTracked(m_isTracked, true);
    }
}

void PlayerPageView::openTeam()
{
    const auto &page = m_model->page();
    if (!page || !page->player.team)
        return;
    // The team is opened only when the league key maps to a sport.
    if (const auto team = playerpage::teamTarget(page->league, *page->player.team))
        emit teamOpened(*team);
}

void PlayerPageView::rebuildColumn()
{
    const auto &page = m_model->page();
    if (!page)
        return;
    // A new column is built for every delivered page and handed to m_body through setColumn.
    auto *column = new QWidget;
    column->setAttribute(Qt::WA_NoSystemBackground);
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    // The star appears only for NFL pages with a player id, since the tracked record is keyed on
    // that id.
    const bool showStar = m_target.sport == Sport::nfl && !page->player.id.isEmpty();
    auto *header = new PlayerHeader(*page, showStar, column);
    if (header->teamButton())
        connect(header->teamButton(), &QAbstractButton::clicked, this, &PlayerPageView::openTeam);
    if (header->star()) {
        header->star()->setTracked(m_isTracked);
        connect(header->star(), &QAbstractButton::clicked, this, &PlayerPageView::toggleFollow);
    }
    // Carries the failure note and the follow state over to the rebuilt header.
    header->setSaveFailed(m_saveFailed);
    stack->addWidget(header);
    // Kept so that toggleFollow and start can update the star of the current header.
    m_header = header;
    if (playerpage::showsLiveCard(page))
        stack->addWidget(new PlayerLiveCard(*page, column));

    auto *sections = new QVBoxLayout();
    sections->setContentsMargins(20, 22, 20, 0);
    sections->setSpacing(0);
    const auto recapPanel = [this](const playerpage::RecapRequest &request, QWidget *parent) {
        return makeRecapPanel(request, parent);
    };
    // The game log section is added only when make returns a widget; recap panels are created
    // through makeRecapPanel.
    if (auto *log = GameLogSection::make(*page, m_logState, recapPanel, column))
        sections->addWidget(log);
    if (page->contract)
        sections->addWidget(new ContractBlock(*page->contract, column));
    if (page->nil_)
        sections->addWidget(new ValuationBlock(*page->nil_, column));
    if (playerpage::showsPlayerInfoCard(page->bio))
        sections->addWidget(new PlayerInfoCard(*page->bio, column), 0, Qt::AlignLeft);
    stack->addLayout(sections);
    stack->addSpacing(24);
    stack->addStretch(1);

    m_body->setColumn(column);
}

QWidget *PlayerPageView::makeRecapPanel(const playerpage::RecapRequest &request, QWidget *parent)
{
    const auto &page = m_model->page();
    // Returns null when there is no page to build the recap from.
    if (!page)
        return nullptr;
    RecapPanel::Input input{m_target.sport, *page,           request.game,   request.scheduleGame,
                            request.groups, request.headers, request.columns};
    return new RecapPanel(*m_recaps, std::move(input), parent);
}

void PlayerPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The whole view is painted black underneath its children.
    painter.fillRect(rect(), Qt::black);
}

} // namespace orvanta
