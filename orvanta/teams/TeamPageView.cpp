/*
 * Builds the team page: a view that loads a team's document through TeamPageModel and, each time
 * the document or the live-game lookup changes, rebuilds one column of custom-painted widgets from
 * it. Each widget takes its text from the teampage helpers and repaints when the accent colour
 * changes. The recent-games, prior-season and roster-group lists are ExpandingParts whose rows are
 * made only on opening and deleted once closed. The view keeps their open state in m_recentOpen,
 * m_priorOpen and m_openGroups, so a rebuild puts them back as they stood. While the view is
 * shown, a refresh loop reloads the document and then looks up the live game again, and
 * showFreshness merges the failures of both into the status slot.
 */
#include "TeamPageView.h"

#include "AccentSettings.h"
#include "DarkTheme.h"
#include "EffectText.h"
#include "Effects.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "Icons.h"
#include "LogoCache.h"
#include "LogoImages.h"
#include "PageParts.h"
#include "PlainText.h"
#include "ScoreCard.h"
#include "ScreenFit.h"
#include "Shapes.h"
#include "StatusSlot.h"
#include "SymbolButton.h"
#include "TeamPageModel.h"
#include "ToggleAnimation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTextOption>
#include <QVBoxLayout>

namespace orvanta {

namespace {

// Read at paint time rather than stored, so a widget connected through followAccent shows a new
// accent on its next repaint.
QColor accentColor()
{
    return AccentSettings::instance().accent().color();
}

// Win and loss get fixed greens and reds, and accent tracks the current accent. White breaks out
// of the switch to the Qt::white return, which also catches any value the switch does not list.
QColor tileColor(teampage::HeaderTile::Tint tint)
{
    switch (tint) {
    case teampage::HeaderTile::Tint::win: return DarkTheme::srgb(0.2, 0.9, 0.35);
    case teampage::HeaderTile::Tint::loss: return DarkTheme::srgb(1.0, 0.35, 0.32);
    case teampage::HeaderTile::Tint::accent: return accentColor();
    case teampage::HeaderTile::Tint::white: break;
    }
    return Qt::white;
}

// The view is the connection's context object, so the connection ends when the widget is destroyed
// and no update reaches a deleted widget.
void followAccent(QWidget *view)
{
    QObject::connect(&AccentSettings::instance(), &AccentSettings::accentChanged, view, qOverload<>(&QWidget::update));
}

// The penalties rank caption, the flags, yards and most-called tiles, and
// last season's rank.
class TeamPenaltiesSection : public QWidget
{
public:
    // Dereferences page.penalties, so it may only be built when the page has penalties;
    // rebuildColumn checks that first. Caption, tiles and previous-season line are all derived
    // once here.
    TeamPenaltiesSection(const TeamPage &page, QWidget *parent)
        : QWidget(parent)
        , m_caption(page.penalties->rankCaption(page.league))
        , m_seed(QStringLiteral("pen-") + page.id)
        , m_tiles(teampage::penaltyTiles(*page.penalties))
        , m_prev(teampage::penaltiesPrevLine(*page.penalties))
    {
        followAccent(this);
        // Height is caption 28 + gap 12 + tiles, plus 12 + 16 with a previous-season line.
        // Example: tiles without sub-lines are 38 + 2 + 13 = 53, so with a previous line the
        // height is 28 + 12 + 53 + 28 = 121.
        setFixedHeight(int(kCaption + 12 + tilesHeight() + (m_prev ? 12 + kPrev : 0)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AccentChoice stored = AccentSettings::instance().accent();
        // The caption's fill and shadows come from a ZivoduroDudar built on "pen-" plus the team
        // id, so one team always gets the same seed.
        const ZivoduroDudar swirl{m_seed};
        paintText(painter, QRectF(20, 0, width() - 40, kCaption), Qt::AlignLeft | Qt::AlignVCenter, m_caption,
                  TextLook{Fonts::rounded(22, Fonts::Weight::black), swirl.fill(GradientSpec::flat(accentColor()), stored),
                           swirl.shadows(stored)});
        qreal x = 20;
        const qreal top = kCaption + 12;
        const QFont valueFont = Fonts::rounded(32, Fonts::Weight::black);
        const QFont labelFont = Fonts::rounded(10, Fonts::Weight::black, 1.0);
        const QFont subFont = Fonts::rounded(10, Fonts::Weight::black, 0.8);
        // Tiles run left to right, and each column is as wide as its widest line plus 2. The next
        // tile starts 30 past that width.
        for (const teampage::PenaltyTile &tile : m_tiles) {
            const qreal valueWidth = Fonts::tabularWidth(valueFont, tile.value);
            // The label font is tracked at 1.0 and the sub-line font at 0.8, so the measured
            // advance adds tracking times the character count to cover the extra spacing.
            const qreal labelWidth = QFontMetricsF(labelFont).horizontalAdvance(tile.label) + tile.label.size();
            const qreal subWidth =
                tile.subLine ? QFontMetricsF(subFont).horizontalAdvance(*tile.subLine) + 0.8 * tile.subLine->size() : 0;
            const qreal w = std::max({valueWidth, labelWidth, subWidth}) + 2;
            painter.setFont(valueFont);
            painter.setPen(Qt::white);
            Fonts::drawTabular(painter, QRectF(x, top, w, kValue), Qt::AlignLeft | Qt::AlignVCenter, tile.value);
            painter.setFont(labelFont);
            painter.setPen(DarkTheme::white(0.45));
            painter.drawText(QRectF(x, top + kValue + 2, w, kLabel), Qt::AlignLeft | Qt::AlignVCenter, tile.label);
            // The sub-line sits one label row below the label, in the space that tilesHeight
            // reserves.
            if (tile.subLine) {
                painter.setFont(subFont);
                painter.setPen(DarkTheme::white(0.28));
                painter.drawText(QRectF(x, top + kValue + 2 + kLabel + 2, w, kLabel), Qt::AlignLeft | Qt::AlignVCenter,
                                 *tile.subLine);
            }
            x += w + 30;
        }
        // Drawn 12 below the tiles, matching the height the constructor reserved for this line.
        if (m_prev) {
            painter.setFont(Fonts::rounded(12, Fonts::Weight::heavy));
            painter.setPen(DarkTheme::white(0.35));
            painter.drawText(QRectF(20, top + tilesHeight() + 12, width() - 40, kPrev), Qt::AlignLeft | Qt::AlignVCenter,
                             *m_prev);
        }
    }

private:
    static constexpr qreal kCaption = 28;
    static constexpr qreal kValue = 38;
    static constexpr qreal kLabel = 13;
    static constexpr qreal kPrev = 16;

    // One sub-line row is reserved for all tiles as soon as any tile has one. This keeps the
    // values aligned and makes the constructor's fixed height agree with paintEvent.
    qreal tilesHeight() const
    {
        const bool anySub = std::any_of(m_tiles.cbegin(), m_tiles.cend(), [](const auto &t) { return t.subLine.has_value(); });
        return kValue + 2 + kLabel + (anySub ? 2 + kLabel : 0);
    }

    QString m_caption;
    QString m_seed;
    QList<teampage::PenaltyTile> m_tiles;
    std::optional<QString> m_prev;
};

// The home venue's name over its place.
class TeamVenueSection : public QWidget
{
public:
    // The place is upper-cased once here. The height is 20 for the name alone, or 20 + 3 + 14 = 37
    // with a place line under it.
    TeamVenueSection(const QString &name, const QString &place, QWidget *parent)
        : QWidget(parent)
        , m_name(name)
        , m_place(place.toUpper())
    {
        setFixedHeight(m_place.isEmpty() ? 20 : 20 + 3 + 14);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QFont nameFont = Fonts::rounded(16, Fonts::Weight::heavy);
        painter.setFont(nameFont);
        painter.setPen(Qt::white);
        // Both lines keep 20 on each side. The name is elided at the right when it is wider than
        // that.
        const qreal w = width() - 40;
        painter.drawText(QRectF(20, 0, w, 20), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(nameFont).elidedText(m_name, Qt::ElideRight, w));
        if (!m_place.isEmpty()) {
            painter.setFont(Fonts::rounded(11, Fonts::Weight::heavy, 1.0));
            painter.setPen(DarkTheme::white(0.35));
            painter.drawText(QRectF(20, 23, w, 14), Qt::AlignLeft | Qt::AlignVCenter, m_place);
        }
    }

private:
    QString m_name;
    QString m_place;
};

// The owner's name, the year since, and a note; name and note wrap.
class TeamOwnerSection : public QWidget
{
public:
    // The since line becomes "SINCE " followed by the number, and a note that is present but empty
    // is treated as absent. The height-for-width policy lets the layout ask heightForWidth as the
    // width changes, because the name and the note wrap.
    TeamOwnerSection(const TeamOwner &owner, QWidget *parent)
        : QWidget(parent)
        , m_name(owner.name)
        , m_since(owner.since ? std::optional<QString>(QStringLiteral("SINCE ") + QString::number(*owner.since))
                              : std::nullopt)
        , m_note(owner.note && !owner.note->isEmpty() ? owner.note : std::nullopt)
    {
        followAccent(this);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    // The last rectangle's bottom, rounded up, is the height. layoutFor always appends the name
    // rectangle, so back() has an element even without a since line or a note.
    int heightForWidth(int width) const override { return int(std::ceil(layoutFor(width).back().bottom())); }
    // The hint measures the content as if the widget were 600 wide.
    QSize sizeHint() const override { return {600, heightForWidth(600)}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Uses the same layoutFor as heightForWidth, so what is drawn fits the height the layout
        // reserved. Index 0 is the name, and i then steps through the since line and the note,
        // when present.
        const QList<QRectF> rects = layoutFor(width());
        painter.setFont(nameFont());
        painter.setPen(Qt::white);
        painter.drawText(rects.at(0), Qt::AlignLeft | Qt::TextWordWrap, m_name);
        int i = 1;
        if (m_since) {
            painter.setFont(sinceFont());
            painter.setPen(accentColor());
            painter.drawText(rects.at(i++), Qt::AlignLeft | Qt::AlignVCenter, *m_since);
        }
        if (m_note) {
            // The note is laid out again at the rectangle's width so its lines break exactly where
            // the measuring pass broke them.
            QTextLayout note(*m_note, noteFont(), this);
            layOutNote(note, rects.at(i).width());
            painter.setPen(DarkTheme::white(0.82));
            note.draw(&painter, rects.at(i).topLeft());
        }
    }

private:
    static QFont nameFont() { return Fonts::rounded(30, Fonts::Weight::heavy); }
    static QFont sinceFont() { return Fonts::rounded(15, Fonts::Weight::heavy, 1.4); }
    static QFont noteFont() { return Fonts::rounded(18, Fonts::Weight::medium); }
    static constexpr qreal kNoteLineGap = 2;

    // Wraps the note at `width` with its lines a little apart; its height.
    static qreal layOutNote(QTextLayout &note, qreal width)
    {
        // WrapAtWordBoundaryOrAnywhere lets a word longer than the width break mid-word instead of
        // running past the edge.
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        note.setTextOption(option);
        note.beginLayout();
        qreal y = 0;
        for (QTextLine line = note.createLine(); line.isValid(); line = note.createLine()) {
            line.setLineWidth(width);
            if (y > 0)
                y += kNoteLineGap;
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        note.endLayout();
        // Rounded up so the rectangle built from it never cuts off the last line's fraction of a
        // pixel.
        return std::ceil(y);
    }

    // The rectangles of name, since and note, as far as shown.
    QList<QRectF> layoutFor(int width) const
    {
        // Content width is the widget width minus 40 of margins, capped at 520 and at least 1. A
        // width of 600 gives 520, 300 gives 260, and 30 gives 1.
        const qreal w = std::max<qreal>(1, std::min<qreal>(520, width - 40));
        const auto wrapped = [w](const QFont &font, const QString &text) {
            // Measures word-wrapped text in a box with effectively unlimited height, the same
            // wrapping drawText uses with TextWordWrap in paintEvent.
            return std::ceil(QFontMetricsF(font).boundingRect(QRectF(0, 0, w, 1e6), Qt::TextWordWrap, text).height());
        };
        QList<QRectF> rects;
        qreal y = 0;
        rects.append(QRectF(20, y, w, wrapped(nameFont(), m_name)));
        y = rects.back().bottom();
        if (m_since) {
            // The since line sits 10 below the name in a fixed 20-high row.
            rects.append(QRectF(20, y + 10, w, 20));
            y = rects.back().bottom();
        }
        if (m_note) {
            QTextLayout note(*m_note, noteFont(), this);
            // The note's height comes from layOutNote itself, so the measured and painted note
            // agree line for line.
            rects.append(QRectF(20, y + 10, w, layOutNote(note, w)));
        }
        return rects;
    }

    QString m_name;
    std::optional<QString> m_since;
    std::optional<QString> m_note;
};

// The thin rule under a roster group.
class TeamRosterRule : public QWidget
{
public:
    explicit TeamRosterRule(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRectF(20, 0, width() - 40, 1), DarkTheme::white(0.055));
    }
};

// Roster groups open and close in 160 ms. The game lists in addGameList keep ExpandingPart's own
// duration.
constexpr int kRosterOpenMs = 160;

// Closed parts hold no rows.
void emptyOnceClosed(ExpandingPart *part)
{
    // When a part finishes closing, every item is taken out of its column and its widget deleted.
    // That leaves the column empty, which is the signal openGameList and openRosterBlock use to
    // build fresh rows on the next opening.
    QObject::connect(part, &ExpandingPart::closed, part, [part] {
        while (QLayoutItem *item = part->column()->takeAt(0)) {
            delete item->widget();
            delete item;
        }
    });
}

} // namespace

// The logo address is made absolute from the team's logo or its remote fallback. The tiles and the
// standing caption are computed once from the page.
TeamHeader::TeamHeader(const TeamPage &page, QWidget *parent)
    : QWidget(parent)
    , m_logo(teampage::absoluteAddress(page.team.logo, page.team.logoRemote))
    , m_abbr(page.team.abbr)
    , m_name(page.team.name)
    , m_tiles(teampage::headerTiles(page))
    , m_caption(teampage::standingCaption(page))
    , m_logos(new LogoImages(this))
{
    followAccent(this);
    // Name 34 + gap 4 + tiles 40 gives 78, and a caption adds 4 + 4 + 14 for 100. The height is
    // never less than the 64 of the logo.
    const qreal height = 34 + 4 + 40 + (m_caption ? 4 + 4 + 14 : 0);
    setFixedHeight(int(std::ceil(std::max<qreal>(height, 64))));
}

qreal TeamHeader::rowsTop() const
{
    // Centres the name, tiles and caption block vertically. With the height the constructor sets,
    // the difference is zero, so the rows start at the top.
    return (height() - (34 + 4 + 40 + (m_caption ? 22 : 0))) / 2;
}

QRectF TeamHeader::nameRect() const
{
    // The name starts after the 20 margin, the 64 logo and a 16 gap, at x = 100. It runs to 20
    // short of the right edge.
    const qreal x = 20 + 64 + 16;
    return QRectF(x, rowsTop(), width() - x - 20, 34);
}

void TeamHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The 64 × 64 logo is centred vertically, asked for at size 64, and drawn with the team
    // abbreviation.
    m_logos->draw(painter, QRectF(20, (height() - 64) / 2, 64, 64), sizedLogoURL(m_logo, 64), m_abbr);
    const QRectF name = nameRect();
    const qreal x = name.left();
    const qreal width = name.width();
    const QFont nameFont = Fonts::rounded(30, Fonts::Weight::black);
    // Under the tie-dye theme the name takes the split-colour lettering.
    const TextLook nameLook(nameFont, GradientSpec::flat(Qt::white), DizazodeVevu{1.3, true, 1}.shadows());
    paintText(painter, name, Qt::AlignLeft | Qt::AlignVCenter,
              QFontMetricsF(nameFont).elidedText(m_name, Qt::ElideRight, width), nameLook);
    const qreal y = name.bottom() + 4;
    qreal tileX = x;
    const QFont valueFont = Fonts::rounded(19, Fonts::Weight::black);
    const QFont labelFont = Fonts::rounded(9, Fonts::Weight::black, 0.7);
    // Each tile is a 24-high value over a 12-high label starting at y + 25. The next tile advances
    // by the wider of value and label plus 16.
    for (const teampage::HeaderTile &tile : m_tiles) {
        painter.setFont(valueFont);
        painter.setPen(tileColor(tile.tint));
        const qreal valueWidth = Fonts::tabularWidth(valueFont, tile.value);
        Fonts::drawTabular(painter, QRectF(tileX, y, valueWidth + 1, 24), Qt::AlignLeft | Qt::AlignVCenter, tile.value);
        painter.setFont(labelFont);
        painter.setPen(DarkTheme::white(0.35));
        const qreal labelWidth = QFontMetricsF(labelFont).horizontalAdvance(tile.label);
        painter.drawText(QRectF(tileX, y + 25, labelWidth + 2, 12), Qt::AlignLeft | Qt::AlignVCenter, tile.label);
        tileX += std::max(valueWidth, labelWidth) + 16;
    }
    if (m_caption) {
        painter.setFont(Fonts::rounded(11, Fonts::Weight::black, 1));
        painter.setPen(DarkTheme::white(0.4));
        // The caption sits below the 40 of tiles plus 4 + 4, in the 14 the constructor added for
        // it.
        painter.drawText(QRectF(x, y + 40 + 4 + 4, width, 14), Qt::AlignLeft | Qt::AlignVCenter, *m_caption);
    }
}

TeamSectionTitle::TeamSectionTitle(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
{
    followAccent(this);
    // Height 58: 26 of space above the title, 24 for the text and 8 below.
    setFixedHeight(26 + 24 + 8);
}

void TeamSectionTitle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(Fonts::rounded(19, Fonts::Weight::black, 1.2));
    painter.setPen(accentColor());
    painter.drawText(QRectF(20, 26, width() - 40, 24), Qt::AlignLeft | Qt::AlignVCenter, m_title);
}

// Height 61: 10 of padding, a 40 content row, 10 more, and 1 for the rule paintEvent draws on the
// last pixel row.
TeamGameRow::TeamGameRow(const TeamGame &game, const QString &teamID, QWidget *parent)
    : QWidget(parent)
    , m_content(teampage::gameRowContent(game, teamID))
    , m_logos(new LogoImages(this))
{
    followAccent(this);
    setFixedHeight(10 + 40 + 10 + 1);
}

void TeamGameRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const teampage::GameRowContent &c = m_content;
    const QRectF row(20, 10, width() - 40, 40);
    const qreal mid = row.center().y();

    // Left: the result letter, else the date.
    if (c.result != teampage::GameRowContent::Result::none) {
        // The result letter, or the date when there is no result, fills a 78-wide column at the
        // row's left.
        painter.setFont(Fonts::rounded(30, Fonts::Weight::black));
        painter.setPen(teampage::resultLetterColor(c.result));
        painter.drawText(QRectF(row.left(), row.top(), 78, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         teampage::resultLetter(c.result));
    } else {
        painter.setFont(Fonts::rounded(21, Fonts::Weight::heavy));
        painter.setPen(Qt::white);
        Fonts::drawTabular(painter, QRectF(row.left(), row.top(), 78, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                           c.dateText);
    }
    // "vs" or "@" sits 14 past the 78 column in a 34-wide box, then the 40 × 40 opponent logo
    // follows 14 further on, centred on the row.
    qreal x = row.left() + 78 + 14;
    painter.setFont(Fonts::rounded(20, Fonts::Weight::black));
    painter.setPen(DarkTheme::white(0.45));
    painter.drawText(QRectF(x, row.top(), 34, row.height()), Qt::AlignLeft | Qt::AlignVCenter, c.homeAway);
    x += 34 + 14;
    m_logos->draw(painter, QRectF(x, mid - 20, 40, 40), sizedLogoURL(c.opponentLogo, 40), c.opponentAbbr);

    // Right: the score, the live state or the start time.
    const QRectF right(row.right() - 110, row.top(), 110, row.height());
    // Final scores use 27 px and other texts 21 px. Text wider than the 110 box shrinks by the
    // ratio, but not below 0.7. Example: 157 wide at 27 px gives 110/157 ≈ 0.70, so 27 × 0.70 ≈
    // 18.9, truncated to 18.
    QFont rightFont = Fonts::rounded(c.final ? 27 : 21, Fonts::Weight::black);
    const qreal natural = Fonts::tabularWidth(rightFont, c.rightText);
    if (natural > right.width())
        rightFont.setPixelSize(std::max(1, int(rightFont.pixelSize() * std::max(0.7, right.width() / natural))));
    painter.setFont(rightFont);
    // Live takes precedence over final: a live row draws in the accent even when final is also
    // set. Otherwise final is pure white and the rest 90 % white.
    painter.setPen(c.live ? accentColor() : c.final ? QColor(Qt::white) : DarkTheme::white(0.9));
    Fonts::drawTabular(painter, right, Qt::AlignRight | Qt::AlignVCenter, c.rightText);

    // Middle: the favourite and its line, for games still to play.
    if (c.line) {
        // The line block is 112 wide and ends 14 left of the right text. The line is right-aligned
        // in it, and the 24-px favourite logo sits 7 left of the line's measured width.
        const QRectF block(right.left() - 14 - 112, row.top(), 112, row.height());
        const QFont lineFont = Fonts::rounded(20, Fonts::Weight::black);
        painter.setFont(lineFont);
        painter.setPen(DarkTheme::white(0.75));
        const qreal lineWidth = Fonts::tabularWidth(lineFont, *c.line);
        Fonts::drawTabular(painter, block, Qt::AlignRight | Qt::AlignVCenter, *c.line);
        if (c.favoriteLogo)
            m_logos->draw(painter, QRectF(block.right() - lineWidth - 7 - 24, mid - 12, 24, 24),
                          sizedLogoURL(*c.favoriteLogo, 24), c.favoriteAbbr);
    }
    // The row's own rule on its last pixel row, matching the extra 1 in the constructor's height.
    painter.fillRect(QRectF(20, height() - 1, width() - 40, 1), DarkTheme::white(0.055));
}

// A clickable row of text parts with a chevron. It takes Tab focus, and FocusRing makes Return
// click it like a mouse press.
TeamListToggle::TeamListToggle(QList<Part> parts, QWidget *parent)
    : QAbstractButton(parent)
    , m_parts(std::move(parts))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    FocusRing::clickOnReturn(this);
    followAccent(this);
}

// turn runs from 0 (closed) to 1 (open). addGameList connects it to the part's opennessChanged, so
// the chevron follows the animation frame by frame.
void TeamListToggle::setTurn(qreal turn)
{
    m_turn = turn;
    update();
}

QSize TeamListToggle::sizeHint() const
{
    // Height 58, the same 26 + 20 + 12 split as the section titles, so a toggle lines up as a
    // heading.
    return {400, 26 + 20 + 12};
}

void TeamListToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF row(20, 26, width() - 40, 20);
    qreal x = row.left();
    for (const Part &part : std::as_const(m_parts)) {
        const QFont font = Fonts::rounded(part.size, Fonts::Weight::black, part.tracking);
        painter.setFont(font);
        painter.setPen(part.accent ? accentColor() : DarkTheme::white(part.opacity));
        // Tracking is approximated as tracking times the character count added to the advance.
        // Parts are spaced 10 apart.
        const qreal w = QFontMetricsF(font).horizontalAdvance(part.text) + part.tracking * part.text.size();
        painter.drawText(QRectF(x, row.top(), w + 2, row.height()), Qt::AlignLeft | Qt::AlignVCenter, part.text);
        x += w + 10;
    }
    // The chevron turns to point up while the list is open.
    const QRectF chevron(row.right() - 14, row.top(), 14, row.height());
    painter.save();
    painter.translate(chevron.center());
    // Rotates about the chevron's centre: turn 0.5 gives 90°, and 1 points the down chevron
    // straight up.
    painter.rotate(180 * m_turn);
    painter.translate(-chevron.center());
    Icons::draw(painter, chevron, QStringLiteral("chevron.down"), accentColor(), 12);
    painter.restore();
    if (FocusRing::shows(this))
        FocusRing::paint(painter, QRectF(rect()).adjusted(12, 0, -12, 0), 8);
}

// The label also becomes the accessible name. count is only displayed; the rows themselves come
// from openRosterBlock.
TeamRosterHeader::TeamRosterHeader(const QString &label, qsizetype count, bool open, QWidget *parent)
    : QAbstractButton(parent)
    , m_label(label)
    , m_count(count)
    , m_open(open)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    FocusRing::clickOnReturn(this);
    setAccessibleName(label);
    followAccent(this);
}

// Only swaps the chevron. openRosterBlock calls this before it opens or closes the part, so the
// header flips at the start of the animation.
void TeamRosterHeader::setOpen(bool open)
{
    m_open = open;
    update();
}

QSize TeamRosterHeader::sizeHint() const
{
    return {400, 10 + 32 + 10};
}

void TeamRosterHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Laid out from the right: a 12 chevron, a 12 gap, then the count. The label gets what remains
    // less 18, at least 1, and is elided to fit.
    const QRectF row(20, 10, width() - 40, height() - 20);
    const QRectF chevron(row.right() - 12, row.top(), 12, row.height());
    Icons::draw(painter, chevron, m_open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"),
                DarkTheme::white(0.4), 12);
    const QString count = QString::number(m_count);
    const QFont countFont = Fonts::rounded(14, Fonts::Weight::bold);
    painter.setFont(countFont);
    painter.setPen(DarkTheme::white(0.4));
    const qreal countWidth = QFontMetricsF(countFont).horizontalAdvance(count) + 1;
    const QRectF countRect(chevron.left() - 12 - countWidth, row.top(), countWidth, row.height());
    painter.drawText(countRect, Qt::AlignRight | Qt::AlignVCenter, count);
    const QFont labelFont = Fonts::rounded(26, Fonts::Weight::black);
    painter.setFont(labelFont);
    painter.setPen(accentColor());
    const qreal labelWidth = std::max<qreal>(1, countRect.left() - 12 - 6 - row.left());
    painter.drawText(QRectF(row.left(), row.top(), labelWidth, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(labelFont).elidedText(m_label, Qt::ElideRight, labelWidth));
    if (FocusRing::shows(this))
        FocusRing::paint(painter, QRectF(rect()).adjusted(12, 0, -12, 0), 8);
}

// The opening is decided once from group, person and sport. A group whose kind is "coach" is drawn
// without headshots, and the headshot has no fallback address.
TeamRosterRow::TeamRosterRow(const RosterGroup &group, const RosterPlayer &person, Sport sport, QWidget *parent)
    : QAbstractButton(parent)
    , m_opening(teampage::rosterOpening(group, person, sport))
    , m_coachGroup(group.kind == QLatin1String("coach"))
    , m_name(person.name)
    , m_jersey(teampage::jerseyText(person.jersey))
    , m_injury(person.injury ? person.injury->shortText() : QString())
    , m_headshot(teampage::absoluteAddress(person.headshot, std::nullopt))
    , m_logos(new LogoImages(this))
{
    // Salary and years are shown only when a salary exists; years without a salary are not shown.
    if (person.pay && person.pay->salary) {
        m_salary = teampage::shortMoneyText(*person.pay->salary);
        m_years = teampage::yearsLeftText(person.pay->yearsRemaining);
    }
    setAccessibleName(person.name);
    // Only rows that open something get the pointer cursor, Tab focus and Return-to-click. Other
    // rows still emit clicked, but the handler in openRosterBlock then emits nothing.
    if (m_opening.openable()) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        FocusRing::clickOnReturn(this);
    } else {
        setFocusPolicy(Qt::NoFocus);
    }
    followAccent(this);
}

QSize TeamRosterRow::sizeHint() const
{
    return {400, 7 + 42 + 7};
}

void TeamRosterRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Content is inset 28 on the left, 20 on the right and 7 top and bottom, leaving 42 for a row
    // of sizeHint height.
    const QRectF row(28, 7, width() - 28 - 20, height() - 14);
    const qreal mid = row.center().y();
    qreal x = row.left();
    // A 42 circle clip crops the headshot round. painter.save and restore keep the clip from
    // reaching the text drawn after it.
    if (!m_coachGroup) {
        const QRectF shot(x, mid - 21, 42, 42);
        painter.save();
        QPainterPath circle;
        circle.addEllipse(shot);
        painter.setClipPath(circle);
        // An empty headshot passes an empty address rather than a sized one, along with the
        // person's name.
        m_logos->draw(painter, shot, m_headshot.isEmpty() ? QString() : sizedLogoURL(m_headshot, 42), m_name);
        painter.restore();
        x += 42 + 12;
    }
    painter.setFont(Fonts::rounded(15, Fonts::Weight::black));
    painter.setPen(DarkTheme::white(0.4));
    // The jersey is right-aligned in a 40 column so numbers of one and two digits line up on their
    // last digit.
    Fonts::drawTabular(painter, QRectF(x, row.top(), 40, row.height()), Qt::AlignRight | Qt::AlignVCenter, m_jersey);
    x += 40 + 12;

    // The right edge moves left past each block drawn there: 23 for the chevron, then the salary
    // width plus 20.
    qreal right = row.right();
    if (m_opening.openable()) {
        Icons::draw(painter, QRectF(right - 11, row.top(), 11, row.height()), QStringLiteral("chevron.right"),
                    DarkTheme::white(0.3), 11);
        right -= 11 + 12;
    }
    if (m_salary) {
        const QFont salaryFont = Fonts::rounded(19, Fonts::Weight::black);
        const QFont yearsFont = Fonts::rounded(12, Fonts::Weight::black, 0.5);
        const qreal salaryWidth = QFontMetricsF(salaryFont).horizontalAdvance(*m_salary) + 1;
        const qreal yearsWidth = m_years ? QFontMetricsF(yearsFont).horizontalAdvance(*m_years) + 0.5 * m_years->size() + 1 : 0;
        const qreal w = std::max(salaryWidth, yearsWidth);
        // The salary block is centred on the row: 23 high alone, or 38 with the years line, whose
        // top is then mid − 19.
        const qreal top = mid - (m_years ? 23 + 15 : 23) / 2.0;
        painter.setFont(salaryFont);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(right - w, top, w, 23), Qt::AlignRight | Qt::AlignVCenter, *m_salary);
        if (m_years) {
            painter.setFont(yearsFont);
            painter.setPen(accentColor());
            painter.drawText(QRectF(right - w, top + 23, w, 15), Qt::AlignRight | Qt::AlignVCenter, *m_years);
        }
        right -= w + 8 + 12;
    }

    // The name shrinks to 55 % of its size before it is cut.
    const qreal nameWidth = std::max<qreal>(1, right - x);
    // The name shrinks to fit the room, then is elided if still too wide. Natural 300 in 200 gives
    // 0.667, so 20 → 13 px. Natural 400 in 200 gives 0.5, raised to 0.55, so 11 px, then cut with
    // an ellipsis.
    QFont nameFont = Fonts::rounded(20, Fonts::Weight::bold);
    const qreal natural = QFontMetricsF(nameFont).horizontalAdvance(m_name);
    if (natural > nameWidth)
        nameFont.setPixelSize(std::max(1, int(nameFont.pixelSize() * std::max(0.55, nameWidth / natural))));
    const bool injured = !m_injury.isEmpty();
    // The name alone is a 24-high block; with an injury line it is 24 + 1 + 16 = 41, centred on
    // the row.
    const qreal blockTop = mid - (injured ? 24 + 1 + 16 : 24) / 2.0;
    painter.setFont(nameFont);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(x, blockTop, nameWidth, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(nameFont).elidedText(m_name, Qt::ElideRight, nameWidth));
    if (injured) {
        const QFont injuryFont = Fonts::rounded(13, Fonts::Weight::bold);
        painter.setFont(injuryFont);
        painter.setPen(DarkTheme::white(0.55));
        painter.drawText(QRectF(x, blockTop + 25, nameWidth, 16), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(injuryFont).elidedText(m_injury, Qt::ElideRight, nameWidth));
    }
    if (FocusRing::shows(this))
        FocusRing::paint(painter, QRectF(rect()).adjusted(12, 0, -12, 0), 8);
}

// The model is a child of the view. The refresh loop calls refreshShown every 15 seconds and is
// tied to the model.
TeamPageView::TeamPageView(const TeamTarget &target, QWidget *parent)
    : QWidget(parent)
    , m_target(target)
    , m_model(new TeamPageModel(this))
    , m_refresh(new PageRefreshLoop(std::chrono::seconds(15), [this] { return refreshShown(); }, *m_model, this))
{
    setAccessibleName(target.name.isEmpty() ? QStringLiteral("Team") : target.name);
    // Asks for less on a small screen, and scrolls what does not fit.
    m_screenFit = new ScreenFit(this, QSize(860, 720));

    // A top bar of close button, stretch, status slot and season label sits above the page body,
    // which takes all the remaining height.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QHBoxLayout();
    bar->setContentsMargins(18, 14, 18, 14);
    auto *close = new SymbolButton(QStringLiteral("xmark"), 12, QSize(22, 22), 0.5, this);
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &QAbstractButton::clicked, this, &TeamPageView::closeRequested);
    bar->addWidget(close);
    bar->addStretch(1);
    m_status = new StatusSlot(this);
    bar->addWidget(m_status);
    bar->addSpacing(14);
    m_season = makePlainLabel(QString(), this);
    m_season->setFont(Fonts::rounded(10, Fonts::Weight::black, 1.2));
    // Alpha 89 of 255 makes the season label about 35 % white.
    DarkTheme::setTextColor(m_season, QColor(255, 255, 255, 89));
    bar->addWidget(m_season);
    column->addLayout(bar);

    m_body = new PageBody(Fonts::rounded(15, Fonts::Weight::semibold), false, this);
    column->addWidget(m_body, 1);
    // An opener that knows only the abbreviation (the game sheet before the
    // search index has loaded) still names the team.
    m_body->setIdentity({target.name.isEmpty() ? target.abbr : target.name, target.logoURL, target.abbr});
    // Freshness and live-lookup signals are wired before follow, so a document arriving
    // immediately finds them connected.
    connect(m_model, &PageModelBase::freshnessChanged, this, &TeamPageView::showFreshness);
    connect(m_model, &TeamPageModel::liveGameLooked, this, &TeamPageView::showLiveGame);
    m_body->follow(
        *m_model, QStringLiteral("No page for this team"),
        [this] {
            const auto &page = m_model->page();
            // The season label shows the document's season plus " SEASON", or stays blank without
            // one. Each new document then rebuilds the whole column.
            m_season->setText(page && page->season ? *page->season + QStringLiteral(" SEASON") : QString());
            rebuildColumn();
        },
        [this] { m_model->load(m_target, false); });
}

void TeamPageView::setRefreshInterval(std::chrono::milliseconds interval)
{
    // Changes the period of the loop made in the constructor.
    m_refresh->setInterval(interval);
}

const std::optional<Game> &TeamPageView::liveGame() const
{
    return m_model->liveGame();
}

QString TeamPageView::offlineNote() const
{
    return m_status->offlineText();
}

QCoro::Task<> TeamPageView::refreshShown()
{
    // Guards against the view being destroyed while the document refresh is awaited, so
    // loadLiveGame is not called on a dead object.
    QPointer<TeamPageView> self(this);
    // A page without a document is loaded again by its retry instead.
    if (m_model->page())
        co_await m_model->refresh(m_target);
    // Today's game moves and ends between two refreshes: it is looked up
    // again each time, after the document, so that both agree.
    if (self)
        co_await loadLiveGame();
}

// Like the game sheet: while the page cannot be refreshed it keeps what it
// shows, says how old that is, and its live card stops looking live. The
// card is only as fresh as the last lookup that answered, whatever the
// document does.
void TeamPageView::showFreshness()
{
    // The card is stale only when a card exists and the last live lookup failed. The time shown
    // then becomes the older of the document's update and the last answered lookup.
    const bool cardStale = m_liveCard && m_model->liveLookupFailed();
    QDateTime updated = m_model->updatedAt();
    const QDateTime &looked = m_model->liveLookedAt();
    if (cardStale && looked.isValid() && (!updated.isValid() || looked < updated))
        updated = looked;
    // Named as every face names it, by the worse of the parts that failed:
    // "Can't read scores" only when each got an answer it could not read.
    const FetchFailure failure = FetchFailure::worse(m_model->offlineFailure(),
                                                     cardStale ? m_model->liveLookupFailure() : FetchFailure());
    m_status->setState(false, failureStatusText(failure, updated));
    if (m_liveCard)
        m_liveCard->setOffline(failure.failed());
}

// Hiding stops the refresh loop. Each list still animating is set to its target state without
// animation.
void TeamPageView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_refresh->stop();
    // Nothing moves off screen: a list on its way settles where it was going.
    QList<ExpandingPart *> parts{m_recentPart, m_priorPart};
    for (const RosterBlock &block : std::as_const(m_rosterBlocks))
        parts.append(block.part);
    for (ExpandingPart *part : std::as_const(parts)) {
        // Null parts are skipped, since the page may have no recent or prior-season list.
        if (part && part->openness().isRunning())
            part->setOpen(part->isOpen(), false);
    }
}

// The refresh loop restarts on every show, but the document and the live game are first asked for
// only once, on the first show.
void TeamPageView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_refresh->start();
    if (m_started)
        return;
    m_started = true;
    m_model->load(m_target, false);
    loadLiveGame();
}

QCoro::Task<> TeamPageView::loadLiveGame()
{
    // Returns the model's lookup task, so refreshShown can await it; showEvent starts it without
    // waiting.
    return m_model->lookUpLiveGame(m_target);
}

void TeamPageView::showLiveGame()
{
    // A failed lookup leaves the column as it was and only updates the freshness. A success
    // updates the same game's card in place, or rebuilds when a game appeared or a card must go.
    if (!m_model->liveLookupFailed()) {
        const std::optional<Game> &found = m_model->liveGame();
        // The card of the same game takes its new state in place, so a
        // touchdown flashes as on the boards.
        if (found && m_liveCard && m_liveCard->game().id == found->id)
            m_liveCard->setGame(*found);
        else if (found || m_liveCard)
            rebuildColumn();
    }
    showFreshness();
    // Emitted after the column and freshness reflect the lookup, so listeners see the final state.
    emit liveGameLooked();
}

QString TeamPageView::stateText() const
{
    return m_body->stateText();
}

// Does nothing if unchanged. The flag is kept even without a part, so the next rebuild opens the
// list, and it animates only while visible.
void TeamPageView::setRecentOpen(bool open)
{
    if (m_recentOpen == open)
        return;
    m_recentOpen = open;
    if (m_recentPart && m_model->page())
        openGameList(m_recentPart, teampage::lastGames(*m_model->page()), open, isVisible());
}

void TeamPageView::setPriorOpen(bool open)
{
    if (m_priorOpen == open)
        return;
    m_priorOpen = open;
    const auto &page = m_model->page();
    // Needs a prior season with a games list. A missing list leaves the flag set for a later
    // rebuild.
    if (m_priorPart && page && page->priorSeason && page->priorSeason->games)
        openGameList(m_priorPart, *page->priorSeason->games, open, isVisible());
}

// remove returns true when the label was open, so that toggle closes it; otherwise it is inserted.
// Every block with that label follows, so groups sharing a label open together.
void TeamPageView::toggleGroup(const QString &label)
{
    const bool open = !m_openGroups.remove(label);
    if (open)
        m_openGroups.insert(label);
    for (const RosterBlock &block : std::as_const(m_rosterBlocks)) {
        if (block.group.label == label)
            openRosterBlock(block, open, isVisible());
    }
}

ExpandingPart *TeamPageView::addGameList(QVBoxLayout *stack, TeamListToggle *toggle, bool open)
{
    // The part is parented to the stack's widget. The chevron is set to 0 or 1 at once, so a
    // restored open list shows it turned without animating.
    auto *part = new ExpandingPart(stack->parentWidget());
    connect(part, &ExpandingPart::opennessChanged, toggle, &TeamListToggle::setTurn);
    emptyOnceClosed(part);
    toggle->setTurn(open ? 1 : 0);
    stack->addWidget(toggle);
    stack->addWidget(part);
    return part;
}

void TeamPageView::openGameList(ExpandingPart *part, const QList<TeamGame> &games, bool open, bool animated)
{
    // Rows are made on opening; a part reopened while it closes keeps its own.
    if (open && part->column()->isEmpty()) {
        // Reads the page id without a check; callers only open a list after seeing that the page
        // exists.
        const QString teamID = m_model->page()->id;
        for (const TeamGame &game : games)
            part->column()->addWidget(new TeamGameRow(game, teamID, part->content()));
    }
    part->setOpen(open, animated);
}

void TeamPageView::openRosterBlock(const RosterBlock &block, bool open, bool animated)
{
    // A block without its header or part is skipped.
    if (!block.part || !block.header)
        return;
    block.header->setOpen(open);
    ExpandingPart *part = block.part;
    if (open && part->column()->isEmpty()) {
        for (const RosterPlayer &person : block.group.players) {
            auto *row = new TeamRosterRow(block.group, person, m_target.sport, part->content());
            const teampage::RosterOpening opening = row->opening();
            // The opening is copied into the handler, so the click needs no lookup. A coach is
            // preferred when both are set.
            connect(row, &QAbstractButton::clicked, this, [this, opening] {
                if (opening.coach)
                    emit coachOpened(*opening.coach);
                else if (opening.player)
                    emit playerOpened(*opening.player);
            });
            part->column()->addWidget(row);
        }
    }
    part->setOpen(open, animated);
}

// Builds a whole new column widget and hands it to the body. m_rosterBlocks is cleared first
// because its headers and parts belonged to the previous column.
void TeamPageView::rebuildColumn()
{
    const auto &page = m_model->page();
    if (!page)
        return;
    auto *column = new QWidget;
    column->setAttribute(Qt::WA_NoSystemBackground);
    m_rosterBlocks.clear();
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(new TeamHeader(*page, column));

    // Today's game in progress: the live card, else the document's own rows.
    ScoreCard *keptCard = m_liveCard;
    // Cleared so that a page without a live game ends with no card. It is set again only when a
    // card is placed below.
    m_liveCard = nullptr;
    if (const std::optional<Game> &liveGame = m_model->liveGame()) {
        stack->addWidget(new TeamSectionTitle(QStringLiteral("LIVE"), column));
        const Sport sport = m_target.sport;
        // A new document keeps the card of the same game (its score flash).
        ScoreCard *card = keptCard && keptCard->game().id == liveGame->id ? keptCard : nullptr;
        if (card) {
            // Moves the kept card into the new column and updates its game, so the same widget and
            // its state carry over instead of a new card being made.
            card->setParent(column);
            card->setGame(*liveGame);
        } else {
            // The click handler checks the view still exists and reads the current live game at
            // click time, not the one at build time.
            QPointer<TeamPageView> self(this);
            card = new ScoreCard(*liveGame, sport, accentColor(), std::nullopt, false,
                                 [self, sport] {
                                     if (self && self->liveGame())
                                         emit self->gameOpened(
                                             FocusTarget{self->liveGame()->id, sport, *self->liveGame(), std::nullopt});
                                 },
                                 column);
        }
        // As wide as a board card allows, up to 300 points, at the leading edge.
        card->setMaximumWidth(300);
        // Remembered so showLiveGame can update it in place and showFreshness can mark it offline.
        m_liveCard = card;
        auto *holder = new QHBoxLayout();
        holder->setContentsMargins(20, 0, 20, 0);
        holder->addWidget(card, 1);
        holder->addStretch(0);
        stack->addLayout(holder);
        card->show();
    } else if (page->live && !page->live->isEmpty()) {
        stack->addWidget(new TeamSectionTitle(QStringLiteral("LIVE"), column));
        for (const TeamGame &game : *page->live)
            stack->addWidget(new TeamGameRow(game, page->id, column));
    }

    // Each schedule line is either a heading or a game, never both, so one branch per line
    // suffices.
    for (const teampage::ScheduleLine &line : teampage::scheduleLines(*page, m_target.sport)) {
        if (line.heading)
            stack->addWidget(new TeamSectionTitle(*line.heading, column));
        else
            stack->addWidget(new TeamGameRow(*line.game, page->id, column));
    }

    // The lists open and close in place; a rebuild puts them back as they stood.
    const QList<TeamGame> last = teampage::lastGames(*page);
    if (!last.isEmpty()) {
        auto *toggle = new TeamListToggle(
            {{teampage::lastGamesTitle(last.size()), 15, false, 1.0, 1.2}}, column);
        connect(toggle, &QAbstractButton::clicked, this, [this] { setRecentOpen(!m_recentOpen); });
        // Rebuilt lists open without animation, showing at once as they stood before.
        m_recentPart = addGameList(stack, toggle, m_recentOpen);
        if (m_recentOpen)
            openGameList(m_recentPart, last, true, false);
    }

    if (page->priorSeason && page->priorSeason->games && !page->priorSeason->games->isEmpty()) {
        const TeamPriorSeason &prior = *page->priorSeason;
        QList<TeamListToggle::Part> parts{{QString::number(prior.season) + QStringLiteral(" SEASON"), 15, false, 1.0, 1.2}};
        if (prior.record && prior.record->summary && !prior.record->summary->isEmpty())
            parts.append({*prior.record->summary, 14, true, 1.0, 0});
        parts.append({teampage::gameCount(prior.games->size()), 12, false, 0.4, 1.0});
        auto *toggle = new TeamListToggle(parts, column);
        connect(toggle, &QAbstractButton::clicked, this, [this] { setPriorOpen(!m_priorOpen); });
        m_priorPart = addGameList(stack, toggle, m_priorOpen);
        if (m_priorOpen)
            openGameList(m_priorPart, *prior.games, true, false);
    }

    if (page->penalties) {
        stack->addWidget(new TeamSectionTitle(teampage::penaltiesTitle(*page->penalties), column));
        stack->addWidget(new TeamPenaltiesSection(*page, column));
    }

    if (page->roster && page->roster->groups && !page->roster->groups->isEmpty()) {
        const QList<RosterGroup> &groups = *page->roster->groups;
        const QList<std::optional<QString>> titles = teampage::rosterTitles(groups, m_target.sport);
        for (qsizetype i = 0; i < groups.size(); ++i) {
            const RosterGroup &group = groups.at(i);
            if (titles.at(i))
                stack->addWidget(new TeamSectionTitle(*titles.at(i), column));
            // Open state is keyed by the group label, so it survives a rebuild even if the group's
            // position changes.
            const bool open = m_openGroups.contains(group.label);
            RosterBlock block{group, new TeamRosterHeader(group.label, group.players.size(), open, column),
                              new ExpandingPart(column)};
            block.part->setDuration(kRosterOpenMs);
            emptyOnceClosed(block.part);
            const QString label = group.label;
            connect(block.header, &QAbstractButton::clicked, this, [this, label] { toggleGroup(label); });
            stack->addWidget(block.header);
            stack->addWidget(block.part);
            m_rosterBlocks.append(block);
            if (open)
                openRosterBlock(block, true, false);
            stack->addWidget(new TeamRosterRule(column));
        }
    }

    if (page->team.venue && page->team.venue->name && !page->team.venue->name->isEmpty()) {
        stack->addWidget(new TeamSectionTitle(QStringLiteral("VENUE"), column));
        stack->addWidget(new TeamVenueSection(*page->team.venue->name, page->team.venue->place(), column));
    }

    if (page->owner && !page->owner->name.isEmpty()) {
        stack->addWidget(new TeamSectionTitle(teampage::ownerTitle(*page->owner), column));
        stack->addWidget(new TeamOwnerSection(*page->owner, column));
    }
    // Trailing space and a stretch keep the sections packed at the top when the column is taller
    // than its content.
    stack->addSpacing(24);
    stack->addStretch(1);

    m_body->setColumn(column);
    m_column = column;
    // Run again because a fresh or newly parented card has to take the current offline state.
    showFreshness();
}

void TeamPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Fills the whole view black behind the bar and the body.
    painter.fillRect(rect(), Qt::black);
}

} // namespace orvanta
