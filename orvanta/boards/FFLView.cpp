/*
 * Lists the followed players in a scrolling column. FFLView loads them when it is shown by the
 * app, then rebuild swaps in either an empty-state message or a list face. The list face holds an
 * optional stored-data notice, a header with the count, and one FFLRow per player with a rule
 * after each. FFLRow paints the name and position itself and holds a round headshot and a team
 * logo as child widgets that let clicks through; a tap calls its callback, which opens that
 * player. A later setAccent reaches the rows and header through their own setAccent, while the
 * view rebuilds itself only on its empty face.
 */
#include "FFLView.h"

#include "CachedLogo.h"
#include "DarkTheme.h"
#include "FavoritesStore.h"
#include "FollowedPlayersOrder.h"
#include "Icons.h"
#include "StoredDataNotice.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QShowEvent>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvanta {
namespace {

using DarkTheme::white;
using Fonts::Weight;

// Row height is 8 px above and below a 40 px headshot, 56 px in all.
constexpr int kRowHeight = 8 + 40 + 8;

// A headshot clipped to a circle.
class CircleLogo : public CachedLogo
{
public:
    using CachedLogo::CachedLogo;

protected:
    // Everything is clipped to the circle. A loaded image is scaled to fit with its aspect kept
    // and then centred; without one, a faint disc shows a placeholder letter built from abbr().
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QRectF frame(0, 0, logoSize(), logoSize());
        QPainterPath circle;
        circle.addEllipse(frame);
        p.setClipPath(circle);
        if (hasImage()) {
            QRectF target(QPointF(), QSizeF(image().size()).scaled(frame.size(), Qt::KeepAspectRatio));
            target.moveCenter(frame.center());
            p.drawImage(target, image());
            return;
        }
        p.fillPath(circle, white(0.12));
        p.setFont(Fonts::font(0.55 * logoSize(), Weight::bold));
        p.setPen(white(0.7));
        p.drawText(frame, Qt::AlignCenter, placeholderLetter(abbr()));
    }
};

class FFLHeader : public QWidget, public AccentedView
{
public:
    void setAccent(const QColor &accent) override
    {
        m_accent = accent;
        update();
    }
    // Fixed height: a 14 px top margin, a 20 px text line and 8 px below.
    FFLHeader(QColor accent, int count, QWidget *parent) : QWidget(parent), m_accent(accent), m_count(count)
    {
        setFixedHeight(14 + 20 + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Both texts share one 20 px line inset 20 px on each side, the title on the left and, on
        // the right, the count over kTrackedPlayerLimit in tabular digits.
        const QRectF line(20, 14, width() - 40, 20);
        drawCellText(p, line, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MY PLAYERS"),
                     Fonts::rounded(15, Weight::black, 1.2), m_accent);
        drawCellText(p, line, Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("%1 / %2").arg(m_count).arg(kTrackedPlayerLimit),
                     Fonts::rounded(15, Weight::heavy), white(0.4), true);
    }

private:
    QColor m_accent;
    int m_count;
};

} // namespace

FFLRow::FFLRow(TrackedPlayer player, QColor accent, std::function<void()> onOpen, QWidget *parent)
    : Tappable(parent)
    , m_player(std::move(player))
    , m_accent(accent)
{
    // The headshot's place is fixed; the team logo's x depends on the width, so it is placed in
    // resizeEvent.
    setOnTap(std::move(onOpen));
    setFixedHeight(kRowHeight);
    m_headshot = new CircleLogo(followedHeadshotURL(m_player), m_player.name, 40, this);
    m_headshot->setGeometry(18, 8, 40, 40);
    // Clicks on the headshot pass through to the row, so the whole row reacts to a tap.
    m_headshot->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_teamLogo = new CachedLogo(followedTeamLogoURL(m_player), m_player.teamAbbr, 30, this);
    m_teamLogo->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString FFLRow::headshotURL() const
{
    return m_headshot->url();
}

QString FFLRow::teamLogoURL() const
{
    return m_teamLogo->url();
}

void FFLRow::resizeEvent(QResizeEvent *event)
{
    Tappable::resizeEvent(event);
    // Measured from the right edge: an 18 px margin, the 13 px chevron, a 12 px gap, then the 30
    // px logo, centred vertically; at width 400 the logo's x is 327.
    m_teamLogo->setGeometry(width() - 18 - 13 - 12 - 30, (height() - 30) / 2, 30, 30);
}

void FFLRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal chevronLeft = width() - 18 - 13;
    Icons::draw(p, QRectF(chevronLeft, 0, 13, height()), QStringLiteral("chevron.right"), white(0.25), 13);

    // The position keeps its room; the name shrinks first.
    const qreal left = 18 + 40 + 12;
    // The text ends 12 px left of the logo, with 4 px more to spare.
    const qreal right = width() - 18 - 13 - 12 - 30 - 12 - 4;
    const QFont positionFont = Fonts::rounded(15, Weight::black, 0.6);
    const QString position = m_player.position.toUpper();
    const qreal positionWidth = position.isEmpty() ? 0 : textWidth(positionFont, position) + 1;
    const QFont nameFont = Fonts::font(23, Weight::heavy);
    // The room left for the name after the position and its 8 px gap, never below 0.
    const qreal room = std::max<qreal>(0, right - left - positionWidth - (position.isEmpty() ? 0 : 8));
    QFont fitted = nameFont;
    const qreal natural = textWidth(nameFont, m_player.name);
    // Only a name wider than the room shrinks, and to no less than 65% of its pixel size. A 23 px
    // name 260 px wide with 200 px of room gives a ratio of 0.77, so it drops to 17 px; if it is
    // still too wide, it is elided below.
    if (natural > room && natural > 0)
        fitted.setPixelSize(std::max(1, int(nameFont.pixelSize() * std::max(0.65, room / natural))));
    // Capped at the room, so the position starts right after the name as drawn, even when the name
    // is elided.
    const qreal nameWidth = std::min(room, textWidth(fitted, m_player.name));
    // Both texts sit on one baseline.
    const qreal baseline = height() / 2.0 + QFontMetricsF(fitted).capHeight() / 2.0;
    p.setFont(fitted);
    p.setPen(Qt::white);
    // The extra half pixel lets a name measured at exactly nameWidth through uncut.
    p.drawText(QPointF(left, baseline), QFontMetricsF(fitted).elidedText(m_player.name, Qt::ElideRight, nameWidth + 0.5));
    if (!position.isEmpty()) {
        p.setFont(positionFont);
        p.setPen(m_accent);
        p.drawText(QPointF(left + nameWidth + 8, baseline), position);
    }
}

FFLView::FFLView(QColor accent, Sport sport, std::function<void(const PlayerTarget &)> onOpenPlayer,
                       QWidget *parent)
    : QWidget(parent)
    , m_accent(accent)
    , m_sport(sport)
    , m_onOpenPlayer(std::move(onOpenPlayer))
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    rebuild();
}

void FFLView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shows that come from the window system do not reload; each show made by the app reads the
    // stored players again.
    if (!event->spontaneous())
        loadPlayers();
}

void FFLRow::setAccent(const QColor &accent)
{
    m_accent = accent;
    update();
}

void FFLView::setAccent(const QColor &accent)
{
    // The new colour is stored for the next rebuild, which hands it to a new header and new rows.
    m_accent = accent;
    // The rows and header are told on their own; the empty face is made in it.
    if (m_players.isEmpty())
        rebuild();
}

void FFLView::loadPlayers()
{
    // The notice text is derived from the load's problem, and rebuild uses it to pick the list
    // face over the empty one.
    m_players = loadTrackedPlayers();
    m_notice = trackedPlayersNotice(trackedPlayersProblem());
    rebuild();
}

void FFLView::open(const TrackedPlayer &player)
{
    // Nothing happens without a callback; the target pairs the view's sport with the player's id
    // and name.
    if (m_onOpenPlayer)
        m_onOpenPlayer(PlayerTarget::make(m_sport, player.id, player.name));
}

QList<FFLRow *> FFLView::rows() const
{
    return m_rows;
}

void FFLView::rebuild()
{
    // m_rows is filled from scratch on each build and stays empty on the message face.
    m_rows.clear();
    // Players that could not be read are not "no players yet".
    if (m_players.isEmpty() && m_notice.isEmpty()) {
        QWidget *next = makeMessageFace(QStringLiteral("star"), 40, withOpacity(m_accent, 0.5),
                                    {{QStringLiteral("No players yet"), Fonts::font(22, Weight::heavy), Qt::white},
                                     {QStringLiteral("Open any NFL player and click the star\nbeside his number to "
                                                     "follow him here."),
                                      Fonts::font(16, Weight::medium), white(0.5)}},
                                    12, this);
        replaceFace(m_layout, m_current, next);
        return;
    }
    ScrollColumn column = makeScrollColumn(this);
    column.layout->setContentsMargins(0, 0, 0, 24);
    if (!m_notice.isEmpty()) {
        auto *notice = new StoredDataNotice(column.content);
        notice->setText(m_notice);
        auto *inset = new QHBoxLayout;
        inset->setContentsMargins(20, 14, 20, 0);
        inset->addWidget(notice);
        column.layout->addLayout(inset);
    }
    column.layout->addWidget(new FFLHeader(m_accent, int(m_players.size()), column.content));
    // Rows follow orderedPlayers' order, while the header count is the number of loaded players.
    for (const TrackedPlayer &player : orderedPlayers(m_players)) {
        // Each row's callback captures its own copy of the player together with `this`.
        auto *row = new FFLRow(player, m_accent, [this, player] { open(player); }, column.content);
        m_rows.append(row);
        column.layout->addWidget(row);
        column.layout->addWidget(new Rule(white(0.07), 20, 1, column.content));
    }
    column.layout->addStretch(1);
    // Both branches end by handing their new face to replaceFace along with m_current.
    replaceFace(m_layout, m_current, column.area);
}

} // namespace orvanta
