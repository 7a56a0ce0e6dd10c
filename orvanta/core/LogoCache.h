#pragma once

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace orvanta {

// The process-wide cache of team logos and headshots: small thumbnails in
// memory, keyed by address, decoded off the main thread. A failed load is
// not remembered, so the next caller tries again. Main thread only.
class LogoCache : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCountLimit = 800;
    static constexpr int kThumbnailPixels = 120;

    // Created on first use, which also installs the shared disk cache.
    static LogoCache &shared();

    // Memory lookup only; never starts a request.
    std::optional<QImage> cached(const QString &address) const;
    // The image for an address: from memory, else downloaded (12 s) and
    // downsampled. Only http and https addresses are loaded.
    QCoro::Task<std::optional<QImage>> image(QString address);

    // Decodes image bytes into a thumbnail whose longer side is at most
    // maxPixel, applying the image's orientation. Safe on any thread.
    static std::optional<QImage> downsample(const QByteArray &data, int maxPixel);

    void clearForTesting();

private:
    LogoCache();

    QCache<QString, QImage> m_cache;
};

// The address to request for a logo drawn at `size` points: team logo and
// headshot addresses without a query get "?w=" and twice the size rounded
// up to a multiple of 32, between 64 and 500. Anything else is unchanged.
QString sizedLogoURL(const QString &address, double size);

} // namespace orvanta
