#pragma once

#include "PlayerPage.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace orvanta::playerpage {

// "$" and the whole amount grouped in the locale's sizes with "," between
// the groups: $12,345,678, $0, $-2,500.
QString moneyText(qint64 amount);
// "3 years left  ·  through 2028", or "4-year deal" when neither part is
// known; nothing when no figure is usable.
std::optional<QString> contractTermText(const PlayerContract &contract);
// "2025 SALARY", or "SALARY" without a season.
QString salaryCaption(const std::optional<QString> &season);
// "EST. VALUATION", with "  ·  " and the source upper-cased when there is one.
QString valuationSourceLine(const std::optional<QString> &source);

} // namespace orvanta::playerpage

namespace orvanta {

// The CONTRACT block: salary with bonus, the amount left on the deal, the
// term line and the hand-entered mark.
class ContractBlock : public QWidget
{
    Q_OBJECT

public:
    explicit ContractBlock(const PlayerContract &contract, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal paintAt(QPainter *painter, qreal width) const;

    PlayerContract m_contract;
};

// The NIL VALUATION block: the estimated worth with its rank and source,
// and the disclaimer.
class ValuationBlock : public QWidget
{
    Q_OBJECT

public:
    explicit ValuationBlock(const PlayerNIL &valuation, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal paintAt(QPainter *painter, qreal width) const;

    PlayerNIL m_valuation;
};

} // namespace orvanta
