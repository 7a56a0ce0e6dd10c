#pragma once

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <QCoroTask>

#include <atomic>
#include <optional>

namespace orvanta {

// The process-wide cache of remote images (team logos, headshots, network
// marks): thumbnails in memory, keyed by address and size, downloaded
// through the shared disk cache and decoded off the main thread at the size
// they are drawn. Only raster formats are decoded: an SVG from the network
// could pull in local files. A failed load is not remembered, so the next
// caller tries again. Main thread only.
class LogoCache : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCountLimit = 800;
    static constexpr int kThumbnailPixels = 120;
    // Images declaring more are refused before any decoding. Logos are
    // asked for at most 500 wide; a side of thousands is a fault, and its
    // decode would hold a worker and hundreds of megabytes for seconds.
    static constexpr int kLargestDeclaredSide = 2048;

    // Whether an answer with an error status may still give an image.
    enum class Statuses { any, successOnly };

    // Created on first use; the first download installs the shared disk
    // cache.
    static LogoCache &shared();

    // Memory lookup only; never starts a request.
    std::optional<QImage> cached(const QString &address, int maxPixel = kThumbnailPixels) const;
    // The image for an address, its longer side at most maxPixel: from
    // memory, else downloaded (12 s) and downsampled. Only http and https
    // addresses are loaded. When the download gives no image (the backend
    // is down, or answers with its error page), the same logo already held
    // at another width stands in, so a page opened offline shows the logo
    // its opener showed.
    QCoro::Task<std::optional<QImage>> image(QString address, int maxPixel = kThumbnailPixels,
                                             Statuses statuses = Statuses::any);

    // Decodes PNG, JPEG, GIF or WebP bytes into a thumbnail whose longer
    // side is at most maxPixel, applying the image's orientation. Any other
    // format, and a declared size beyond the limits above, gives nothing.
    // Safe on any thread.
    static std::optional<QImage> downsample(const QByteArray &data, int maxPixel);

    // The threads images are decoded on: few, and not Qt's global pool,
    // where the raster engine splits its painting work and would wait
    // behind the decodes.
    static QThreadPool &decodePool();

    // How many downloads were decoded on the main thread (none should be).
    int mainThreadDecodesForTesting() const { return m_mainThreadDecodes; }

    void clearForTesting();

private:
    LogoCache();
    // The widest image held of `address` at any "?w=" width.
    std::optional<QImage> cachedAtAnyWidth(const QString &address, int maxPixel) const;

    QCache<QString, QImage> m_cache;
    std::atomic<int> m_mainThreadDecodes = 0;
};

// The address to request for a logo drawn at `size` points: team logo and
// headshot addresses without a query get "?w=" and twice the size rounded
// up to a multiple of 32, between 64 and 500. Anything else is unchanged.
QString sizedLogoURL(const QString &address, double size);

} // namespace orvanta
