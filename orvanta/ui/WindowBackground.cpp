#include "WindowBackground.h"

#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdint>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace orvanta::WindowBackground {

void prepareWindow(QWidget *window)
{
    window->setAttribute(Qt::WA_TranslucentBackground);
}

void mapBackBuffer(QWidget *window, const void *&known)
{
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    // The window system hands out fresh shared memory for the buffer at the
    // first paint and after each resize. Touched pixel by pixel, each of its
    // pages (some 650 for a window of 960 by 700) is a fault of its own, a
    // few milliseconds before the first frame; one call maps them all.
    QBackingStore *store = window->backingStore();
    QPaintDevice *device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return;
    const auto *image = static_cast<const QImage *>(device);
    const uchar *bits = image->constBits();
    if (!bits || bits == known)
        return;
    known = bits;
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = std::uintptr_t(bits) & ~(page - 1);
    const std::uintptr_t to = std::uintptr_t(bits) + std::uintptr_t(image->sizeInBytes());
    // Only maps what is there; where the system cannot, the paint faults the
    // pages in as before.
    madvise(reinterpret_cast<void *>(from), to - from, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(window);
    Q_UNUSED(known);
#endif
}

void paint(QPainter &painter, const QRectF &rect, bool glass, const QColor &color)
{
    QColor fill = color;
    if (glass)
        fill.setAlphaF(float(glassOpacity));
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect, fill);
    painter.restore();
}

} // namespace orvanta::WindowBackground
