/*
 * Declares the slogan widget. The slogan is a static string, so other code can measure or draw the
 * same text without an instance, and sizeHint reports room for exactly that one line.
 */
#pragma once

#include "Fonts.h"

#include <QWidget>

namespace orvanta {

// The slogan line the boards place at their foot.
class BrandWatermark : public QWidget
{
    Q_OBJECT

public:
    BrandWatermark(bool isAmerica, qreal flagSize, qreal textSize, Fonts::Weight textWeight, qreal opacity,
                   QWidget *parent = nullptr);

    static QString slogan() { return QStringLiteral("Just Scores. No BS."); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_isAmerica;
    qreal m_flagSize;
    QFont m_font;
    qreal m_opacity;
};

} // namespace orvanta
