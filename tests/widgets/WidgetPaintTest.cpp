/*
 * Paints a logo square into a black 30×30-point image at pixel ratio 2 or 1. It then finds the box
 * of painted device pixels and whether any of them is pure red. A decodable raster logo must fill
 * the square at its own aspect ratio, centred. Missing bytes, bytes that are not an image, and SVG
 * must instead give the letter tile, which is expected to cover the whole square with no pure red.
 */
#include "WidgetPaint.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace orvanta::widgetpaint;

namespace {

// Returns a solid red image of `size`, encoded as PNG in memory, for use as logo bytes.
QByteArray redPng(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The device pixels painted over the black background, and whether any of
// them is the logo's red.
struct Painted
{
    QRect box;
    bool red = false;
};

Painted paintLogoSquare(const std::optional<QByteArray> &bytes, qreal dpr = 2)
{
    // At ratio 2 the image is 60×60 device pixels, and the logical rect (2, 2, 23, 23) becomes the
    // device rect (4, 4, 46, 46).
    QImage image(QSize(30, 30) * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        logoSquare(painter, QRectF(2, 2, 23, 23), bytes, QStringLiteral("BUF"),
                   LetterTile{5, QColor(40, 60, 160), textFont(11, orvanta::Fonts::Weight::bold), Qt::white});
    }
    Painted painted;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Any pixel that is not pure black counts as painted, anti-aliased edges included.
            if (pixel == qRgb(0, 0, 0))
                continue;
            painted.box |= QRect(x, y, 1, 1);
            painted.red = painted.red || pixel == qRgb(255, 0, 0);
        }
    }
    return painted;
}

} // namespace

TEST(LogoSquare, FitsTheLogoCentredInTheSquareElseDrawsTheLetterTile)
{
    // The square is 46 device pixels wide at (4, 4).
    const QRect square(4, 4, 46, 46);
    // Wide logo: 96×64 scaled to 46 wide is about 30.7 tall. The expected box is 30 rows starting
    // 8 below the square's top, (46 − 30) / 2, at y 12.
    const struct
    {
        const char *name;
        std::optional<QByteArray> bytes;
        QRect box;
        bool logo;
    } cases[] = {
        {"small logo enlarged", redPng({12, 12}), square, true},
        {"large logo reduced", redPng({500, 500}), square, true},
        {"wide logo centred", redPng({96, 64}), QRect(4, 12, 46, 30), true},
        {"tall logo centred", redPng({64, 96}), QRect(12, 4, 30, 46), true},
        {"no bytes", std::nullopt, square, false},
        {"not an image", QByteArray("<html>not found</html>"), square, false},
        {"vector image", QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
                                    "<rect width=\"8\" height=\"8\" fill=\"red\"/></svg>"),
         square, false},
    };
    for (const auto &c : cases) {
        const Painted painted = paintLogoSquare(c.bytes);
        EXPECT_EQ(painted.box, c.box) << c.name;
        EXPECT_EQ(painted.red, c.logo) << c.name;
    }
    // Logos are kept decoded: the same one drawn at another pixel ratio is
    // fitted to that ratio's square.
    const QByteArray logo = redPng({500, 500});
    EXPECT_EQ(paintLogoSquare(logo, 2).box, square);
    // At ratio 1 the same logical rect is 23 device pixels wide, so the fit follows the ratio at
    // paint time.
    EXPECT_EQ(paintLogoSquare(logo, 1).box, QRect(2, 2, 23, 23));
}
