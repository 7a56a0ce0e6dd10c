#pragma once

#include "CrewPage.h"
#include "CrewTexts.h"
#include "PaintedBlock.h"

#include <QAbstractButton>
#include <QColor>

namespace orvanta {

struct CrewChief;

// Chief's name on two lines and the games count.
class CrewHeader : public PaintedBlock
{
    Q_OBJECT

public:
    CrewHeader(const CrewDetail &crew, QColor accent, QWidget *parent = nullptr);
    qreal blockHeight(qreal width) const override;
    QString gamesLine() const { return m_games; }

protected:
    void paintBlock(QPainter &painter, qreal width) override;

private:
    QString m_first, m_second, m_games;
    QColor m_accent;
};

// A card of the crew page's grid: its title in the accent colour over its
// content, on a faint rounded panel.
class CrewCard : public PaintedBlock
{
    Q_OBJECT

public:
    CrewCard(QString title, QColor accent, QWidget *parent = nullptr);
    qreal blockHeight(qreal width) const override;
    QString title() const { return m_title; }

protected:
    virtual qreal contentHeight(qreal width) const = 0;
    virtual void paintContent(QPainter &painter, QPointF topLeft, qreal width) = 0;
    void paintBlock(QPainter &painter, qreal width) override;

    QColor m_accent;

private:
    QString m_title;
};

class CrewTendenciesCard : public CrewCard
{
    Q_OBJECT

public:
    CrewTendenciesCard(const CrewPage &page, QColor accent, QWidget *parent = nullptr);
    const QList<CrewTendencyRow> &rows() const { return m_rows; }

protected:
    qreal contentHeight(qreal width) const override;
    void paintContent(QPainter &painter, QPointF topLeft, qreal width) override;

private:
    qreal rowHeight(const CrewTendencyRow &row) const;
    QList<CrewTendencyRow> m_rows;
};

class CrewQuarterCard : public CrewCard
{
    Q_OBJECT

public:
    CrewQuarterCard(QList<double> quarters, QColor accent, QWidget *parent = nullptr);

protected:
    qreal contentHeight(qreal width) const override;
    void paintContent(QPainter &painter, QPointF topLeft, qreal width) override;

private:
    QList<double> m_quarters;
};

// MOST CALLED and WORKS WITH: a name and a count per row.
class CrewCountCard : public CrewCard
{
    Q_OBJECT

public:
    struct Look;

    static CrewCountCard *mostCalled(const QList<CrewTypeCount> &types, QColor accent, QWidget *parent = nullptr);
    static CrewCountCard *worksWith(const QList<CrewMate> &mates, QColor accent, QWidget *parent = nullptr);
    qsizetype rowCount() const { return m_rows.size(); }

protected:
    qreal contentHeight(qreal width) const override;
    void paintContent(QPainter &painter, QPointF topLeft, qreal width) override;

private:
    CrewCountCard(QString title, QColor accent, bool mostCalled, QWidget *parent);

    bool m_mostCalled;
    QList<QPair<QString, QString>> m_rows;
};

// GAMES: date, match, flag split and total per game, 30 at most.
class CrewGamesList : public PaintedBlock
{
    Q_OBJECT

public:
    CrewGamesList(const QList<CrewGame> &games, QColor accent, QWidget *parent = nullptr);
    qreal blockHeight(qreal width) const override;
    qsizetype rowCount() const { return m_games.size(); }

protected:
    void paintBlock(QPainter &painter, qreal width) override;

private:
    qreal rowHeight() const;
    QList<CrewGame> m_games;
    QColor m_accent;
};

// The closing note on what the figures are.
class CrewDisclaimer : public PaintedBlock
{
    Q_OBJECT

public:
    explicit CrewDisclaimer(QWidget *parent = nullptr);
    static QString text();
    qreal blockHeight(qreal width) const override;

protected:
    void paintBlock(QPainter &painter, qreal width) override;
};

// The "CREW" line of the game detail sheet: the crew chief's name with a
// chevron; a click anywhere on it calls `tapped`.
class CrewRow : public QAbstractButton
{
    Q_OBJECT

public:
    CrewRow(const CrewChief &chief, const QColor &accent, QWidget *parent = nullptr);

    QString name() const { return m_name; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QColor m_accent;
};

} // namespace orvanta
