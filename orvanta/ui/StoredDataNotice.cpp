/*
 * Turns a stored-document read problem into notice text and shows that text as a tinted panel that
 * sizes itself to the text. The notice builders produce a title line and, after the first newline,
 * a body. layNotice splits on that newline and lays both parts out through layText. With a null
 * painter it only measures, which heightForWidth uses; paintEvent passes a painter and draws.
 * Because both go through the same steps, the measured height matches what is drawn. setText hides
 * the widget while the text is empty and asks the layout for a new height whenever the text
 * changes.
 */
#include "StoredDataNotice.h"

#include "DarkTheme.h"
#include "Fonts.h"
#include "Shapes.h"

#include <QDir>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {

using DarkTheme::white;
using Fonts::Weight;

// Inset from every edge of the panel to the text; kGap separates the title from the body.
constexpr qreal kPadding = 12;
constexpr qreal kGap = 4;

QColor warningColor()
{
    return DarkTheme::srgb(1.0, 0.72, 0.3);
}

// The path as the user would type it.
QString shownPath(const QString &path)
{
    const QString home = QDir::homePath();
    // Only a path strictly below home is shortened, because the check includes the trailing slash:
    // with home /home/u, /home/u/x.json shows as ~/x.json, while /home/uv/x stays whole. An empty
    // or root home is skipped, since every path would then match.
    if (!home.isEmpty() && home != QLatin1String("/") && path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return QDir::toNativeSeparators(path);
}

QString notice(const StoredDocumentProblem &problem, const QString &what, const QString &changes)
{
    // A readable document has nothing to report, and the empty text keeps the panel hidden.
    if (!problem.unreadable)
        return {};
    const QString first = QStringLiteral("Your %1 could not be read.").arg(what);
    // Everything before the newline becomes the bold title and everything after it becomes the
    // body, so each message keeps exactly one leading line.
    if (problem.backupPath.isEmpty())
        return first + QStringLiteral("\nThe file was left as it is, and %1 cannot be saved until it can be read.").arg(changes);
    return first + QStringLiteral("\nA copy of the file was kept at %1").arg(shownPath(problem.backupPath));
}

// Lays `text` out in `width` from `top`, drawing when a painter is given;
// returns the height used.
qreal layText(QPainter *painter, const QString &text, const QFont &font, qreal left, qreal top, qreal width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    // Breaking anywhere lets a long path with no spaces wrap instead of running past the panel's
    // edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Lines are stacked from 0 inside the layout and only offset by left and top at draw time,
        // so measuring and drawing give the same height.
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    if (painter)
        layout.draw(painter, QPointF(left, top));
    return y;
}

QFont titleFont()
{
    return Fonts::rounded(12, Weight::bold);
}

QFont bodyFont()
{
    return Fonts::rounded(11);
}

// Draws (or only measures) the notice in `width`; returns its height.
qreal layNotice(QPainter *painter, const QString &text, qreal width)
{
    const qsizetype split = text.indexOf(QLatin1Char('\n'));
    const QString title = split < 0 ? text : text.left(split);
    const QString body = split < 0 ? QString() : text.mid(split + 1);
    // Kept at least 1, so a very narrow widget still gets a positive line width.
    const qreal inner = std::max<qreal>(1, width - 2 * kPadding);
    if (painter)
        painter->setPen(warningColor());
    // The title starts one padding down and in; afterwards y holds the bottom of the title.
    qreal y = kPadding + layText(painter, title, titleFont(), kPadding, kPadding, inner);
    if (!body.isEmpty()) {
        if (painter)
            painter->setPen(white(0.75));
        y += kGap + layText(painter, body, bodyFont(), kPadding, y + kGap, inner);
    }
    // Padding is added below as well as above: a title-only notice whose title is 16 tall comes to
    // 12 + 16 + 12 = 40.
    return y + kPadding;
}

} // namespace

QString favoriteTeamsNotice(const StoredDocumentProblem &problem)
{
    return notice(problem, QStringLiteral("saved teams"), QStringLiteral("changes to your teams"));
}

QString trackedPlayersNotice(const StoredDocumentProblem &problem)
{
    return notice(problem, QStringLiteral("followed players"), QStringLiteral("changes to the players you follow"));
}

StoredDataNotice::StoredDataNotice(QWidget *parent)
    : QWidget(parent)
{
    // A minimum vertical policy with height-for-width lets the layout give the panel exactly the
    // wrapped text's height at its current width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setVisible(false);
}

void StoredDataNotice::setText(const QString &text)
{
    // Setting the same text again skips the geometry update and repaint.
    if (text == m_text)
        return;
    m_text = text;
    setVisible(!text.isEmpty());
    updateGeometry();
    update();
}

int StoredDataNotice::heightForWidth(int width) const
{
    // Measured without a painter and rounded up, so the last line is not cut off.
    return m_text.isEmpty() ? 0 : int(std::ceil(layNotice(nullptr, m_text, width)));
}

QSize StoredDataNotice::sizeHint() const
{
    return QSize(300, heightForWidth(300));
}

QSize StoredDataNotice::minimumSizeHint() const
{
    return QSize(120, 0);
}

void StoredDataNotice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the 1-pixel stroke falls on whole pixels inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = warningColor();
    fill.setAlphaF(0.1f);
    QColor edge = warningColor();
    edge.setAlphaF(0.35f);
    Shapes::fillRoundedRect(painter, frame, 10, fill);
    Shapes::strokeRoundedRect(painter, frame, 10, edge, 1);
    // Drawn after the frame so the text sits on top of the tint.
    layNotice(&painter, m_text, width());
}

} // namespace orvanta
