/*
 * Builds and paints the narrow player info card. playerInfoRows turns an optional bio into
 * labelled rows in a fixed order and drops the empty ones, and showsPlayerInfoCard uses them to
 * decide whether the card appears at all. PlayerInfoCard copies the college, its logo URL and the
 * rows when it is built, so later changes to the bio do not reach it. A single layout routine,
 * paintAt, both measures the card (given a null painter it only returns the height) and draws it,
 * so the measured size and the drawn content stay in step. The constructor fixes the widget size
 * from that measured height.
 */
#include "InfoCard.h"

#include "DarkTheme.h"
#include "Fonts.h"
#include "LogoCache.h"
#include "LogoImages.h"
#include "SectionPaint.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace orvanta {

namespace playerpage {

// A missing bio gives no rows. Height and weight merge into one SIZE value: height "6-2" and
// weight "215 lbs" give "6-2  ·  215 lbs", and with only one of them present, that one alone.
QList<std::pair<QString, QString>> playerInfoRows(const std::optional<PlayerBio> &bio)
{
    if (!bio)
        return {};
    QString size;
    if (bio->height || bio->weight) {
        QStringList parts;
        if (bio->height)
            parts << *bio->height;
        if (bio->weight)
            parts << *bio->weight;
        size = parts.join(QStringLiteral("  \u00b7  "));
    }
    // The order of this table is the display order. An absent field becomes an empty string, so
    // the filter below removes it.
    const std::pair<QString, QString> all[] = {
        {QStringLiteral("EXPERIENCE"), bio->experience.value_or(QString())},
        {QStringLiteral("DEBUT"), bio->debutYear ? QString::number(*bio->debutYear) : QString()},
        {QStringLiteral("HOMETOWN"), bio->birthPlace.value_or(QString())},
        {QStringLiteral("DRAFT"), bio->draft.value_or(QString())},
        {QStringLiteral("SIZE"), size},
        {QStringLiteral("AGE"), bio->age ? QString::number(*bio->age) : QString()},
    };
    QList<std::pair<QString, QString>> rows;
    // Drops every row whose value is empty, including fields that are present but hold an empty
    // string.
    for (const auto &row : all) {
        if (!row.second.isEmpty())
            rows.append(row);
    }
    return rows;
}

bool showsPlayerInfoCard(const std::optional<PlayerBio> &bio)
{
    // Only the presence of a college is tested, so an empty college string still shows the card.
    // Without a college, at least one row must have text.
    return bio && (bio->college || !playerInfoRows(bio).isEmpty());
}

} // namespace playerpage

using namespace playerpage;

namespace {

// Inset on every side, and the gap between the label and the right edge.
constexpr qreal kPadding = 14;
constexpr qreal kLogo = 26;

QFont titleFont() { return Fonts::rounded(15, Fonts::Weight::black, 1.4); }
QFont collegeFont() { return Fonts::rounded(19, Fonts::Weight::black); }
QFont labelFont() { return Fonts::rounded(14, Fonts::Weight::black, 1.0); }
QFont valueFont() { return Fonts::rounded(18, Fonts::Weight::black); }

} // namespace

PlayerInfoCard::PlayerInfoCard(const PlayerBio &bio, QWidget *parent)
    : QWidget(parent)
    , m_college(bio.college)
    , m_collegeLogo(bio.collegeLogoURL())
    , m_rows(playerInfoRows(bio))
    , m_logos(new LogoImages(this))
{
    setAccessibleName(QStringLiteral("Player info"));
    // The size is locked because the card's content never changes after construction; sizeHint
    // measures by running paintAt with no painter.
    setFixedSize(sizeHint());
}

QSize PlayerInfoCard::sizeHint() const
{
    // The height is rounded up so that a fractional layout height never clips the last row.
    return {kWidth, int(std::ceil(paintAt(nullptr)))};
}

void PlayerInfoCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 14, 14);
    // The faint rounded background goes down first; paintAt draws on top of it.
    painter.fillPath(card, DarkTheme::white(0.035));
    paintAt(&painter);
}

// Every y increment sits outside the painter checks, so the null-painter pass reaches the same
// total as the drawing pass. Moving a step inside a check would make the measured height disagree
// with the drawn content.
qreal PlayerInfoCard::paintAt(QPainter *painter) const
{
    const qreal inner = kWidth - 2 * kPadding;
    qreal y = kPadding;
    const QFont title = titleFont();
    if (painter)
        drawLine(*painter, QRectF(kPadding, y, inner, lineHeight(title)), Qt::AlignLeft | Qt::AlignVCenter,
                 QStringLiteral("PLAYER INFO"), title, Qt::white);
    y += lineHeight(title) + 8;

    if (m_college) {
        const QFont font = collegeFont();
        // The college row is as tall as the larger of the logo and the text line, and the logo is
        // centred vertically inside it.
        const qreal height = std::max(kLogo, lineHeight(font));
        y += 6;
        if (painter) {
            const QRectF logo(kPadding, y + (height - kLogo) / 2, kLogo, kLogo);
            m_logos->draw(*painter, logo, sizedLogoURL(m_collegeLogo, kLogo), QString());
            const qreal x = kPadding + kLogo + 9;
            drawLine(*painter, QRectF(x, y, kWidth - kPadding - x, height), Qt::AlignLeft | Qt::AlignVCenter,
                     *m_college, font, Qt::white);
        }
        y += height + 6;
    }

    const QFont label = labelFont();
    const QFont value = valueFont();
    // All rows share one height, so labels and values in a row sit on the same centre line.
    const qreal rowHeight = std::max(lineHeight(label), lineHeight(value));
    for (const auto &[name, text] : m_rows) {
        y += 5;
        if (painter) {
            // The label is measured so the value gets the rest of the width; the value is
            // right-aligned within that space.
            const qreal labelWidth = textWidth(label, name);
            drawLine(*painter, QRectF(kPadding, y, labelWidth + 1, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, name,
                     label, DarkTheme::white(0.4));
            const qreal valueLeft = kPadding + labelWidth + 10;
            drawLine(*painter, QRectF(valueLeft, y, kWidth - kPadding - valueLeft, rowHeight),
                     Qt::AlignRight | Qt::AlignVCenter, text, value, Qt::white);
        }
        // Each row has 5 above and 5 below it: with a rowHeight of 22, each row adds 32.
        y += rowHeight + 5;
    }
    return y + kPadding;
}

} // namespace orvanta
