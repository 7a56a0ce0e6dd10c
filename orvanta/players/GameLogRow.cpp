/*
 * Paints and sizes one row of a game log and hosts the recap panel that opens beneath it. The row
 * is a button whose own strip has a height fixed by its kind's fonts. An ExpandingPart is created
 * on first open and sits under that strip, and heightForWidth reports strip plus part so the
 * enclosing layout grows with the panel. The part's openness and close signals, resizes and layout
 * requests each call placePart and updateGeometry to keep the part under the strip. Cell changes
 * fade through a TextCrossFade whose progress is driven from outside by setCellFade.
 */
#include "GameLogSection.h"

#include "DarkTheme.h"
#include "FocusRing.h"
#include "ToggleAnimation.h"
#include "Fonts.h"
#include "GameLogParts.h"
#include "LogoCache.h"
#include "LogoImages.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvanta {

using namespace playerpage;

namespace {

// Measures for one row kind: leading is the x where the statistics cells begin, badge the side of
// the opponent's logo square.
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
    // Schedule rows are a smaller variant of recent rows, with a shorter leading and smaller fonts
    // and badge.
    if (kind == LogGameRow::Kind::schedule)
        return {132, Fonts::rounded(21, Fonts::Weight::black), Fonts::rounded(16, Fonts::Weight::black),
                Fonts::rounded(19, Fonts::Weight::black), 26, Fonts::rounded(24, Fonts::Weight::heavy)};
    return {150, Fonts::rounded(24, Fonts::Weight::black), Fonts::rounded(17, Fonts::Weight::black),
            Fonts::rounded(21, Fonts::Weight::black), 30, Fonts::rounded(30, Fonts::Weight::heavy)};
}

} // namespace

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
    FocusRing::follow(this, 8);
    setAccessibleName(m_content.date + QLatin1Char(' ') + m_content.atVs + QLatin1Char(' ') + m_content.badgeText);
    if (m_content.live)
        repaintOnAccentChange(this);
}

// Strip height is the tallest of the badge box (badge + 8), the date line and the cell line, with
// 7 pixels above and below and 1 more for the rule. For a recent row the badge box is 38 high, so
// a row with a rule is at least 1 + 7 + 38 + 7 = 53.
qreal LogGameRow::rowHeight() const
{
    const RowLook look = rowLook(m_kind);
    const qreal content = std::max({look.badge + 8, lineHeight(look.date), lineHeight(look.cell)});
    return (m_rule ? 1 : 0) + 7 + content + 7;
}

int LogGameRow::panelHeight(int width) const
{
    // Zero until the row first opens, because the part does not exist before then.
    return m_part ? m_part->heightForWidth(width) : 0;
}

QSize LogGameRow::sizeHint() const
{
    // Before the row has a width, its height is measured as if 600 pixels wide.
    return {600, heightForWidth(width() > 0 ? width() : 600)};
}

QSize LogGameRow::minimumSizeHint() const
{
    // The minimum covers the strip alone, without any panel.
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
    // Closing a row that never opened does nothing; the part and its two connections are made
    // once, on the first open, and reused after that.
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
            // Removing and hiding the panel takes it out of the layout and off screen at once,
            // while deleteLater defers its deletion. Resetting m_panel to null lets the next open
            // call make again.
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
        // make may return null, as openPanel does with no factory; the part then opens with
        // nothing in it.
        m_panel = make(m_part->content());
        if (m_panel)
            m_part->column()->addWidget(m_panel);
    }
    // The panel is added before setOpen so the part already holds it when it starts to open.
    m_part->setOpen(open, animated);
    placePart();
    updateGeometry();
}

void LogGameRow::settle()
{
    // Only a running animation is touched; setOpen with animated false jumps it to the state it
    // was heading for.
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
    // The part spans the full width, starting just under the rounded-up strip height that
    // heightForWidth also uses.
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
    // Content starts under the rule and a 7-pixel margin; height is what is left above the bottom
    // 7-pixel margin.
    const qreal top = (m_rule ? 1 : 0) + 7;
    const qreal height = rowHeight() - top - 7;
    // The pressed dimming is set on the painter, and the cell fade below multiplies its own
    // opacities by painter.opacity(), so pressed cells dim too.
    if (isDown())
        painter.setOpacity(0.7);

    qreal x = 0;
    const qreal dateWidth = textWidth(look.date, m_content.date, true);
    drawLine(painter, QRectF(x, top, dateWidth + 1, height), Qt::AlignLeft | Qt::AlignVCenter, m_content.date,
             look.date, Qt::white, 1.0, true);
    // An empty date takes no space, so the home-or-away text starts at x 0.
    if (!m_content.date.isEmpty())
        x += dateWidth + 7;
    const qreal atVsWidth = textWidth(look.atVs, m_content.atVs);
    drawLine(painter, QRectF(x, top, atVsWidth + 1, height), Qt::AlignLeft | Qt::AlignVCenter, m_content.atVs,
             look.atVs, DarkTheme::white(0.55));
    x += atVsWidth + 7;

    // The opponent, ringed in the colour of the result.
    const bool hasBadge = !m_content.badgeLogo.isEmpty() || !m_content.badgeText.isEmpty();
    if (hasBadge) {
        // A text badge widens to fit its text but is never narrower than the logo square. The box
        // adds 4 pixels of padding on each side and is centred in the content height.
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
        // Insetting by half the 2.5-pixel pen keeps the whole ring stroke inside the box.
        painter.drawRoundedRect(box.adjusted(1.25, 1.25, -1.25, -1.25), 9, 9);
    }

    // Used only when there are no cells: the time, mark and score start at the kind's leading, or
    // past the badge and a 7-pixel gap when the badge reaches further. Cells themselves always
    // start at look.leading.
    const qreal left = std::max(look.leading, x + (hasBadge ? look.badge + 8 + 7 : 0));
    if (m_content.cells.isEmpty()) {
        const QFont font = Fonts::rounded(21, Fonts::Weight::black);
        // No score means a game not yet played, so only its time is drawn, right-aligned and
        // dimmed.
        if (m_content.score.isEmpty()) {
            drawLine(painter, QRectF(left, top, width() - left, height), Qt::AlignRight | Qt::AlignVCenter,
                     m_content.time, font, DarkTheme::white(0.45), 1.0, true);
            return;
        }
        // The result's letter before the score, as the team page has them.
        const qreal scoreWidth = std::min(textWidth(font, m_content.score, true) + 1, width() - left);
        // The score's box is capped at the width left after left, so a long score cannot run back
        // over the badge; a game under way shows it in the accent colour.
        drawLine(painter, QRectF(width() - scoreWidth, top, scoreWidth, height), Qt::AlignRight | Qt::AlignVCenter,
                 m_content.score, font, m_content.live ? accentColor() : DarkTheme::white(0.92), 0.7, true);
        // The mark ends 10 pixels left of the score and is dropped when that leaves no room past
        // left.
        const qreal markRight = width() - scoreWidth - 10;
        if (!m_content.mark.isEmpty() && markRight > left)
            drawLine(painter, QRectF(left, top, markRight - left, height), Qt::AlignRight | Qt::AlignVCenter,
                     m_content.mark, font, m_content.markColor);
        return;
    }
    // Cells share the width from look.leading to the right edge in equal slices with 8-pixel gaps,
    // right-aligned in each.
    m_cellFade.paint(painter, painter.opacity(), m_content.cells, [&](const QStringList &cells) {
        for (qsizetype i = 0; i < cells.size(); ++i)
            drawLine(painter, cellRect(look.leading, width(), cells.size(), i, top, height),
                     Qt::AlignRight | Qt::AlignVCenter, cells.at(i), look.cell, DarkTheme::white(0.92), 0.6, true);
    });
}
} // namespace orvanta
