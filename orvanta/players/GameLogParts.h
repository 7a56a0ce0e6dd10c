#pragma once

// The pieces the game log's blocks share: its column header, headings, the
// plain rows of earlier seasons and of the all-games block, and the drawing
// helpers of every row.

#include "GameLog.h"
#include "GameLogSection.h"
#include "Fonts.h"
#include "SectionPaint.h"

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QWidget>

#include <optional>

namespace orvanta::playerpage {

// The ring around an opponent: the result's colour, fainter for anything
// that is neither a win nor a loss.
QColor ringColor(const std::optional<QString> &result);
// The x of each of `count` equal cells filling `left`..`right`.
QRectF cellRect(qreal left, qreal right, qsizetype count, qsizetype index, qreal top, qreal height);
void drawRule(QPainter &painter, qreal width, double opacity);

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

} // namespace orvanta::playerpage
