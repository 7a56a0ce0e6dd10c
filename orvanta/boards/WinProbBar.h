#pragma once

#include "WinProbability.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace orvanta {

// Both teams' chances of winning as two capsules, the favoured side's in
// the accent. The compact form is one labelled line over a thin bar; the
// prominent form has large percentages over a thicker bar.
class WinProbBar : public QWidget
{
    Q_OBJECT

public:
    WinProbBar(double homePct, QString awayAbbr, QString homeAbbr, QColor accent, bool prominent,
               QWidget *parent = nullptr);

    WinProbShares shares() const { return m_shares; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal contentHeight() const;
    void paintCompact(QPainter &painter) const;
    void paintProminent(QPainter &painter) const;
    void paintBar(QPainter &painter, const QRectF &rect) const;

    WinProbShares m_shares;
    QString m_awayAbbr;
    QString m_homeAbbr;
    QColor m_accent;
    bool m_prominent;
};

} // namespace orvanta
