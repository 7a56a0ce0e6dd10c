/*
 * Formats contract and NIL money text and paints the contract and NIL valuation blocks of a player
 * page. Each block has one routine, paintAt, that both measures and paints: with a null painter it
 * only advances y and returns the height for heightForWidth, with a painter it also draws, so the
 * size given to the layout matches what is painted. Every drawing step is therefore guarded by a
 * painter check while the y arithmetic always runs. The free helpers turn amounts, terms, the
 * season and the valuation source into the strings the blocks draw.
 */
#include "ContractBlocks.h"

#include "DarkTheme.h"
#include "Fonts.h"
#include "SectionPaint.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>

#include <cmath>

namespace orvanta::playerpage {

QString moneyText(qint64 amount)
{
    // The locale decides the group sizes; the separator is always ",".
    QLocale locale;
    // Clearing this option makes the locale insert group separators even where it would leave them
    // out.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    QString digits = locale.toString(amount);
    // An empty result falls back to plain digits with no grouping.
    if (digits.isEmpty())
        digits = QString::number(amount);
    else if (locale.groupSeparator() != u",")
        digits.replace(locale.groupSeparator(), QStringLiteral(","));
    return QLatin1Char('$') + digits;
}

std::optional<QString> contractTermText(const PlayerContract &contract)
{
    QStringList parts;
    // Only counts of 1 or more are shown, with "1 year left" singular and "2 years left" plural.
    if (contract.yearsRemaining && *contract.yearsRemaining >= 1) {
        const qint64 n = *contract.yearsRemaining;
        parts << QString::number(n) + (n == 1 ? QStringLiteral(" year left") : QStringLiteral(" years left"));
    }
    // Years below 1901 are not shown.
    if (contract.signedThrough && *contract.signedThrough >= 1901)
        parts << QStringLiteral("through ") + QString::number(*contract.signedThrough);
    // The deal length is used only when neither remaining years nor an end year is shown: 4 gives
    // "4-year deal", and nothing at all gives nullopt, which makes the block skip the term line.
    if (parts.isEmpty()) {
        if (contract.years && *contract.years >= 1)
            return QString::number(*contract.years) + QStringLiteral("-year deal");
        return std::nullopt;
    }
    return parts.join(QStringLiteral("  \u00b7  "));
}

QString salaryCaption(const std::optional<QString> &season)
{
    // Only spaces and tabs are trimmed, as the caption is built.
    QString caption = season.value_or(QString()) + QStringLiteral(" SALARY");
    qsizetype start = 0;
    while (start < caption.size() && (caption.at(start) == u' ' || caption.at(start) == u'\t'))
        ++start;
    qsizetype end = caption.size();
    while (end > start && (caption.at(end - 1) == u' ' || caption.at(end - 1) == u'\t'))
        --end;
    return caption.mid(start, end - start);
}

QString valuationSourceLine(const std::optional<QString> &source)
{
    QString line = QStringLiteral("EST. VALUATION");
    // An empty or absent source leaves the bare "EST. VALUATION"; a given one is appended in upper
    // case.
    if (source && !source->isEmpty())
        line += QStringLiteral("  \u00b7  ") + source->toUpper();
    return line;
}

} // namespace orvanta::playerpage

namespace orvanta {

using namespace playerpage;

namespace {

QFont titleFont() { return Fonts::rounded(14, Fonts::Weight::black, 1.4); }
// Differs from titleFont only in its final argument.
QFont captionFont() { return Fonts::rounded(14, Fonts::Weight::black, 1.2); }

// A line with its baseline at `baseline`.
void drawAtBaseline(QPainter *painter, qreal x, qreal baseline, const QString &text, const QFont &font,
                    const QColor &color, bool tabular)
{
    // The measuring pass has no painter and draws nothing.
    if (!painter)
        return;
    const QFontMetricsF metrics(font);
    // The box's top is the baseline minus the ascent, so the text lands on the given baseline; 2
    // extra pixels keep the last glyph from being clipped.
    const QRectF rect(x, baseline - metrics.ascent(), textWidth(font, text, tabular) + 2, metrics.height());
    drawLine(*painter, rect, Qt::AlignLeft | Qt::AlignTop, text, font, color, 1.0, tabular);
}

// Wraps `text` to `width` and returns its height; draws it when a painter is given.
qreal drawWrapped(QPainter *painter, qreal x, qreal y, qreal width, const QString &text, const QFont &font,
                  const QColor &color, int maxLines)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    int lines = 0;
    // Lines beyond maxLines are never laid out, so the text simply stops there, with no ellipsis;
    // a maxLines of 0 or less means no limit.
    while (maxLines <= 0 || lines < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // Each line is placed below the previous one, so the layout draws stacked from its
        // top-left.
        line.setPosition(QPointF(0, height));
        height += line.height();
        ++lines;
    }
    layout.endLayout();
    if (painter) {
        painter->save();
        painter->setPen(color);
        layout.draw(painter, QPointF(x, y));
        painter->restore();
    }
    // The height is rounded up so callers that add it to y stay on whole pixels.
    return std::ceil(height);
}

} // namespace

ContractBlock::ContractBlock(const PlayerContract &contract, QWidget *parent)
    : QWidget(parent)
    , m_contract(contract)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(QStringLiteral("Contract"));
    // The remaining amount and the rank use the accent colour, so an accent change needs a
    // repaint.
    repaintOnAccentChange(this);
}

int ContractBlock::heightForWidth(int width) const
{
    // The measuring pass: paintAt with no painter only sums the heights.
    return int(std::ceil(paintAt(nullptr, width)));
}

QSize ContractBlock::sizeHint() const
{
    // The hint is given at a nominal width of 400.
    return {400, heightForWidth(400)};
}

void ContractBlock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintAt(&painter, width());
}

qreal ContractBlock::paintAt(QPainter *painter, qreal width) const
{
    constexpr qreal spacing = 10;
    qreal y = 0;
    const QFont title = titleFont();
    if (painter)
        drawLine(*painter, QRectF(0, y, width, lineHeight(title)), Qt::AlignLeft | Qt::AlignTop,
                 QStringLiteral("CONTRACT"), title, DarkTheme::white(0.4));
    y += lineHeight(title) + spacing;

    // Salary and bonus share the amounts' baseline.
    const QFont salaryFont = Fonts::rounded(32, Fonts::Weight::black);
    const QFont bonusFont = Fonts::rounded(22, Fonts::Weight::black);
    const QFont caption = captionFont();
    // The salary and the bonus share this baseline although the bonus uses a smaller font.
    const qreal baseline = y + QFontMetricsF(salaryFont).ascent();
    const QString salary = moneyText(m_contract.salary);
    const QString salaryLabel = salaryCaption(m_contract.season);
    drawAtBaseline(painter, 0, baseline, salary, salaryFont, Qt::white, true);
    // The salary caption sits 1 pixel below the salary line.
    const qreal captionTop = y + lineHeight(salaryFont) + 1;
    if (painter)
        drawLine(*painter, QRectF(0, captionTop, width, lineHeight(caption)), Qt::AlignLeft | Qt::AlignTop, salaryLabel,
                 caption, DarkTheme::white(0.4));
    qreal rowBottom = captionTop + lineHeight(caption);
    // A bonus is shown only when it is at least 1, placed 14 pixels past the wider of the salary
    // amount and its caption.
    if (m_contract.bonus && *m_contract.bonus >= 1) {
        const qreal x = std::max(textWidth(salaryFont, salary, true), textWidth(caption, salaryLabel)) + 14;
        drawAtBaseline(painter, x, baseline, moneyText(*m_contract.bonus), bonusFont, DarkTheme::white(0.9), true);
        // The bonus caption hangs below the bonus's own descent, so it may sit higher than the
        // salary caption; the row ends at the lower of the two.
        const qreal bonusCaptionTop = baseline + QFontMetricsF(bonusFont).descent() + 1;
        if (painter)
            drawLine(*painter, QRectF(x, bonusCaptionTop, width - x, lineHeight(caption)), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("BONUS"), caption, DarkTheme::white(0.4));
        rowBottom = std::max(rowBottom, bonusCaptionTop + lineHeight(caption));
    }
    y = rowBottom;

    // The remaining total is shown only when it exceeds the current salary.
    if (m_contract.remaining > m_contract.salary) {
        y += spacing;
        const QFont remainingFont = Fonts::rounded(25, Fonts::Weight::black);
        if (painter) {
            drawLine(*painter, QRectF(0, y, width, lineHeight(remainingFont)), Qt::AlignLeft | Qt::AlignTop,
                     moneyText(m_contract.remaining), remainingFont, accentColor(), 1.0, true);
            drawLine(*painter, QRectF(0, y + lineHeight(remainingFont) + 1, width, lineHeight(caption)),
                     Qt::AlignLeft | Qt::AlignTop, QStringLiteral("REMAINING ON DEAL"), caption, DarkTheme::white(0.4));
        }
        y += lineHeight(remainingFont) + 1 + lineHeight(caption);
    }

    if (const auto term = contractTermText(m_contract)) {
        y += spacing;
        // The term text wraps to at most 2 lines.
        y += drawWrapped(painter, 0, y, width, *term, Fonts::rounded(16, Fonts::Weight::bold), DarkTheme::white(0.55),
                         2);
    }

    // Only the exact source "manual" adds the mark.
    if (m_contract.source == QStringLiteral("manual")) {
        y += spacing;
        const QFont mark = Fonts::rounded(13, Fonts::Weight::black, 1.2);
        if (painter)
            drawLine(*painter, QRectF(0, y, width, lineHeight(mark)), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("ENTERED MANUALLY"), mark, DarkTheme::white(0.3));
        y += lineHeight(mark);
    }
    // The 22 pixels are padding below the last item.
    return y + 22;
}

ValuationBlock::ValuationBlock(const PlayerNIL &valuation, QWidget *parent)
    : QWidget(parent)
    , m_valuation(valuation)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(QStringLiteral("NIL valuation"));
    repaintOnAccentChange(this);
}

int ValuationBlock::heightForWidth(int width) const
{
    return int(std::ceil(paintAt(nullptr, width)));
}

QSize ValuationBlock::sizeHint() const
{
    return {400, heightForWidth(400)};
}

void ValuationBlock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintAt(&painter, width());
}

qreal ValuationBlock::paintAt(QPainter *painter, qreal width) const
{
    constexpr qreal spacing = 8;
    qreal y = 0;
    const QFont title = titleFont();
    if (painter)
        drawLine(*painter, QRectF(0, y, width, lineHeight(title)), Qt::AlignLeft | Qt::AlignTop,
                 QStringLiteral("NIL VALUATION"), title, DarkTheme::white(0.4));
    y += lineHeight(title) + spacing;

    const QFont amountFont = Fonts::rounded(32, Fonts::Weight::black);
    const QString amount = moneyText(m_valuation.valuation);
    const qreal baseline = y + QFontMetricsF(amountFont).ascent();
    drawAtBaseline(painter, 0, baseline, amount, amountFont, Qt::white, true);
    // A rank of 1 or more sits 12 pixels right of the amount, on the same baseline.
    if (m_valuation.rank && *m_valuation.rank >= 1)
        drawAtBaseline(painter, textWidth(amountFont, amount, true) + 12, baseline,
                       QStringLiteral("NO. ") + QString::number(*m_valuation.rank),
                       Fonts::rounded(17, Fonts::Weight::black), accentColor(), false);
    y += lineHeight(amountFont) + spacing;

    const QFont caption = captionFont();
    if (painter)
        drawLine(*painter, QRectF(0, y, width, lineHeight(caption)), Qt::AlignLeft | Qt::AlignTop,
                 valuationSourceLine(m_valuation.source), caption, DarkTheme::white(0.4));
    y += lineHeight(caption) + spacing;

    // The note wraps with no line limit, so its height depends on the width.
    y += drawWrapped(painter, 0, y, width,
                     QStringLiteral("An estimate of what his name and likeness is worth, not a disclosed deal."),
                     Fonts::rounded(15, Fonts::Weight::semibold), DarkTheme::white(0.5), 0);
    return y + 22;
}

} // namespace orvanta
