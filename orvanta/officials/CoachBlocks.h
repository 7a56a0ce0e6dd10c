#pragma once

#include "CoachPage.h"
#include "PaintedBlock.h"
#include "PagePaint.h"

#include <QColor>
#include <QList>

#include <memory>
#include <vector>

namespace orvanta {

// The sizes of a record table: the page's RECORD block or a league block's
// career table.
struct RecordTableStyle
{
    qreal rowPadding;
    qreal leadSummarySize, summarySize;
    bool fixedDigits;       // else proportional, shrinking to 60 % to fit
    qreal minGap;           // before the percentage
    qreal leadPercentSize, percentSize;
    double percentOpacity;

    static RecordTableStyle recordBlock() { return {7, 30, 20, true, 10, 18, 14, 0.45}; }
    static RecordTableStyle leagueBlock() { return {6, 28, 19, false, 0, 17, 14, 0.55}; }
};

qreal recordRowsHeight(const QList<CoachRecordRow> &rows, const RecordTableStyle &style);
// Draws the rows from `top` across `width`; returns the height used.
qreal paintRecordRows(QPainter &painter, qreal top, qreal width, const QList<CoachRecordRow> &rows,
                      const RecordTableStyle &style, const QColor &accent);

// The year, or "—", with a dagger after it for a division title.
qreal yearCellHeight();
void paintYearCell(QPainter &painter, QPointF topLeft, qreal height, std::optional<qint64> year,
                   std::optional<qint64> div);

// Photo, name, team line and tenure caption.
class CoachHeader : public PaintedBlock
{
    Q_OBJECT

public:
    CoachHeader(const CoachPage &page, QWidget *parent = nullptr);
    qreal blockHeight(qreal width) const override;
    QString firstLine() const { return m_first; }
    QString nameLine() const { return m_second; }
    QString caption() const { return m_caption; }

protected:
    void paintBlock(QPainter &painter, qreal width) override;

private:
    qreal nameBlockHeight() const;

    QString m_first, m_second, m_caption;
    std::optional<PlayerTeamRef> m_team;
    bool m_hasHeadshotField = false;
    std::unique_ptr<PaintedLogo> m_photo;     // headshot, or the team logo at 54
    bool m_photoIsHeadshot = false;
    std::unique_ptr<PaintedLogo> m_teamLogo;  // the team line's logo
};

// The RECORD block: heading and the career rows.
class CoachRecordBlock : public PaintedBlock
{
    Q_OBJECT

public:
    CoachRecordBlock(QList<CoachRecordRow> rows, QColor accent, QWidget *parent = nullptr);
    qreal blockHeight(qreal width) const override;

protected:
    void paintBlock(QPainter &painter, qreal width) override;

private:
    QList<CoachRecordRow> m_rows;
    QColor m_accent;
};

// COACH INFO: labelled facts between thin rules.
class CoachInfoBlock : public PaintedBlock
{
    Q_OBJECT

public:
    CoachInfoBlock(QList<CoachInfoItem> items, QWidget *parent = nullptr);
    qreal blockHeight(qreal width) const override;

protected:
    void paintBlock(QPainter &painter, qreal width) override;

private:
    qreal rowHeight(const CoachInfoItem &item, qreal width) const;
    QList<CoachInfoItem> m_items;
};

// SEASONS: one row per season coached, in the order served.
class CoachSeasonsList : public PaintedBlock
{
    Q_OBJECT

public:
    CoachSeasonsList(const QList<CoachSeasonRow> &seasons, const std::optional<PlayerTeamRef> &pageTeam, QColor accent,
                     QWidget *parent = nullptr);
    qreal blockHeight(qreal width) const override;

    // The outcome line under a season's record: `result` when sent (even
    // empty), else the conference record with " CONF", else none.
    static std::optional<QString> outcomeLine(const CoachSeasonRow &row);

protected:
    void paintBlock(QPainter &painter, qreal width) override;

private:
    qreal rowHeight(const CoachSeasonRow &row) const;

    QList<CoachSeasonRow> m_rows;
    QList<bool> m_current;
    std::vector<std::unique_ptr<PaintedLogo>> m_logos;
    QColor m_accent;
};

// The coach's career in another league.
class CoachLeagueBlock : public PaintedBlock
{
    Q_OBJECT

public:
    CoachLeagueBlock(CoachPrior prior, QColor accent, QWidget *parent = nullptr);
    qreal blockHeight(qreal width) const override;

    // A log season's outcome: a non-empty result, else "<post> POST", else none.
    static std::optional<QString> logOutcome(const CoachPriorSeason &season);
    QString sourceLine() const;

protected:
    void paintBlock(QPainter &painter, qreal width) override;

private:
    qreal layout(QPainter *painter, qreal width) const;

    CoachPrior m_prior;
    QList<CoachRecordRow> m_rows;
    QColor m_accent;
};

} // namespace orvanta
