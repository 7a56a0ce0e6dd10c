#pragma once

#include <QProxyStyle>

namespace orvanta {

// Fusion with the application's thin translucent scroll bars, and scroll
// areas without a frame that let their parent's backdrop show through (all
// but the widget they show, which fills its background unless told not to). It replaces an
// application style sheet, which would route every widget through the much
// slower style-sheet style.
class ScrollBarStyle : public QProxyStyle
{
public:
    // Takes ownership of `base`; Fusion when null.
    explicit ScrollBarStyle(QStyle *base = nullptr);

    // The bar's thickness, margins and the handle's colours and least length.
    static constexpr int extent = 10;
    static constexpr int inset = 2;
    static constexpr int handleRadius = 4;
    static constexpr int minimumHandleLength = 28;
    static constexpr int handleAlpha = 56;
    static constexpr int hoveredHandleAlpha = 96;

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                     const QPoint &point, const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void polish(QWidget *widget) override;
    using QProxyStyle::polish;
};

} // namespace orvanta
