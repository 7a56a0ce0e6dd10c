/*
 * Maps symbol names to glyphs of an icon font found in the system's data folders, and paints them
 * centred in a rectangle, as pixmaps or as an icon. Every lookup scans the entries table. draw is
 * the one routine that paints; pixmap and icon build on it. font() registers the font file once
 * before it makes any font of that family.
 */
#include "Icons.h"

#include <QFontDatabase>
#include <QPainter>
#include <QRectF>
#include <QStandardPaths>

#include <mutex>

namespace orvanta::Icons {
namespace {

// One row of the table: a name, the codepoint drawn for it, and the size and mirroring that draw
// applies to it.
struct Entry
{
    const char16_t *symbol;
    char32_t codepoint;
    qreal scale;   // the font draws some shapes at a fraction of the em
    bool mirrored; // the font has only the opposite half filled
};

// Some rows share a codepoint; circle.righthalf.filled reuses the left-half glyph and has draw
// mirror it. allSymbols lists the names in table order.
constexpr Entry entries[] = {
    {u"arrow.clockwise", 0xe5d5, 1.0, false},
    {u"arrow.triangle.2.circlepath", 0xe86a, 1.0, false},
    {u"arrow.up.arrow.down", 0xe8d5, 1.0, false},
    {u"arrow.up.right.square", 0xe89e, 1.0, false},
    {u"arrowtriangle.down.fill", 0xe5c5, 2.0, false},
    {u"arrowtriangle.left.fill", 0xe5de, 2.0, false},
    {u"arrowtriangle.right.fill", 0xe5df, 2.0, false},
    {u"arrowtriangle.up.fill", 0xe5c7, 2.0, false},
    {u"baseball.fill", 0xea51, 1.0, false},
    {u"bolt.fill", 0xea0b, 1.0, false},
    {u"calendar", 0xebcc, 1.0, false},
    {u"checkmark.circle.fill", 0xe86c, 1.0, false},
    {u"chevron.down", 0xe5cf, 1.0, false},
    {u"chevron.down.square.fill", 0xe5cf, 1.0, false},
    {u"chevron.left", 0xe5cb, 1.0, false},
    {u"chevron.right", 0xe5cc, 1.0, false},
    {u"chevron.up", 0xe5ce, 1.0, false},
    {u"chevron.up.square.fill", 0xe5ce, 1.0, false},
    {u"circle.lefthalf.filled", 0xeb37, 1.0, false},
    {u"circle.righthalf.filled", 0xeb37, 1.0, true},
    {u"clock", 0xe8b5, 1.0, false},
    {u"cloud.bolt.rain.fill", 0xebdb, 1.0, false},
    {u"cloud.fill", 0xe2bd, 1.0, false},
    {u"cloud.fog.fill", 0xe818, 1.0, false},
    {u"cloud.rain.fill", 0xe798, 1.0, false},
    {u"cloud.snow.fill", 0xe810, 1.0, false},
    {u"cloud.sun.fill", 0xe3dd, 1.0, false},
    {u"dot.radiowaves.left.and.right", 0xe51e, 1.0, false},
    {u"flag.checkered", 0xf06e, 1.0, false},
    {u"flag.fill", 0xe153, 1.0, false},
    {u"football.fill", 0xea29, 1.0, false},
    {u"gearshape.fill", 0xe8b8, 1.0, false},
    {u"heart.fill", 0xe87d, 1.0, false},
    {u"list.number", 0xe242, 1.0, false},
    {u"magnifyingglass", 0xe8b6, 1.0, false},
    {u"minus", 0xe15b, 1.0, false},
    {u"person.fill", 0xe7fd, 1.0, false},
    {u"star", 0xe83a, 1.0, false},
    {u"star.fill", 0xe838, 1.0, false},
    {u"sun.max.fill", 0xe81a, 1.0, false},
    {u"trophy", 0xea23, 1.0, false},
    {u"tv.slash", 0xe647, 1.0, false},
    {u"wifi.slash", 0xe648, 1.0, false},
    {u"wind", 0xefd8, 1.0, false},
    {u"xmark", 0xe5cd, 1.0, false},
    {u"xmark.circle.fill", 0xe5c9, 1.0, false},
};

// Exact, case-sensitive match, returning the first row that matches. Unknown names give null,
// which callers turn into an empty string, false, or nothing drawn.
const Entry *find(const QString &symbol)
{
    for (const Entry &entry : entries) {
        if (symbol == QStringView(entry.symbol))
            return &entry;
    }
    return nullptr;
}

} // namespace

QString glyph(const QString &symbol)
{
    const Entry *entry = find(symbol);
    return entry ? QString::fromUcs4(&entry->codepoint, 1) : QString();
}

bool has(const QString &symbol)
{
    return find(symbol) != nullptr;
}

QStringList allSymbols()
{
    QStringList names;
    for (const Entry &entry : entries)
        names.append(QString::fromUtf16(entry.symbol));
    return names;
}

void prepareFont()
{
    // call_once registers the file once, even if several threads ask first; if the file is not
    // found, nothing is registered and the family name is left to Qt's font matching.
    static std::once_flag once;
    std::call_once(once, [] {
        const QString plain = QStandardPaths::locate(
            QStandardPaths::GenericDataLocation,
            QStringLiteral("fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"));
        if (!plain.isEmpty())
            QFontDatabase::addApplicationFont(plain);
    });
}

QFont font(qreal pixelSize)
{
    prepareFont();
    QFont font(QStringLiteral("Material Icons"));
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    return font;
}

void draw(QPainter &painter, const QRectF &rect, const QString &symbol, const QColor &color, qreal pixelSize)
{
    const Entry *entry = find(symbol);
    if (!entry)
        return;
    // Saving and restoring keeps the font, pen and transform set here from reaching the caller's
    // painter.
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The designs size a symbol like text of that size; the icon font's
    // em is the whole glyph box, a little larger than the text's cap height.
    painter.setFont(font(pixelSize * 1.2 * entry->scale));
    painter.setPen(color);
    const QPointF centre = rect.center();
    painter.translate(centre);
    // The flip comes after the move to the centre, so the mirrored glyph stays in place.
    if (entry->mirrored)
        painter.scale(-1, 1);
    // The text box is centred on the origin, so the glyph centres on rect's centre: with pixelSize
    // 10 and scale 2, the font is 24 px and the box 36.
    const qreal side = pixelSize * 1.2 * entry->scale * 1.5;
    painter.drawText(QRectF(-side / 2, -side / 2, side, side), Qt::AlignCenter,
                     QString::fromUcs4(&entry->codepoint, 1));
    painter.restore();
}

QPixmap pixmap(const QString &symbol, const QColor &color, qreal pixelSize, qreal devicePixelRatio)
{
    // The side is in logical pixels: pixelSize 13 gives 16, or 32 device pixels at a ratio of 2.
    const int side = int(std::ceil(pixelSize * 1.2));
    QPixmap pixmap(QSize(side, side) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // Starts transparent, so only the glyph shows; an unknown symbol leaves the pixmap empty.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    draw(painter, QRectF(0, 0, side, side), symbol, color, pixelSize);
    return pixmap;
}

QIcon icon(const QString &symbol, const QColor &color, qreal pixelSize)
{
    QIcon icon;
    // Normal and double-density pixmaps, so that the icon has a sharp image for either kind of
    // screen.
    icon.addPixmap(pixmap(symbol, color, pixelSize, 1.0));
    icon.addPixmap(pixmap(symbol, color, pixelSize, 2.0));
    return icon;
}

} // namespace orvanta::Icons
