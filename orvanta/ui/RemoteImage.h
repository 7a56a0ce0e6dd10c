#pragma once

#include <QImage>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <QCoroTask>

#include <functional>

namespace orvanta {

// An image loaded from an address: the view the cards use for their logos.
// It goes through the logo cache (disk cache, raster formats only, decoded
// off the main thread at twice the view's fixed size, at least the cache's
// thumbnail size), so an image already in memory shows from the first frame.
// Anything else loads once the view is first painted: a board fills many
// cards at once and only those on screen should pay for their logos.
// Only http and https addresses load; anything else fails once its load
// would start, and so does an answer with an error status.
class RemoteImage : public QWidget
{
    Q_OBJECT

public:
    enum class Phase { empty, loading, loaded, failed };

    // Draws the current phase; `image` is set only when loaded.
    using Renderer = std::function<void(QPainter &, const QRectF &, Phase, const QImage &image)>;

    explicit RemoteImage(QWidget *parent = nullptr);

    // Shows `address` (an empty address shows the empty phase): from
    // memory at once, else loading, and the download starts at the first
    // paint (at once on a view painted before). Setting the same address
    // again keeps what is shown.
    void setAddress(const QString &address);
    // Starts a download still waiting for the first paint, for an owner
    // that keeps the view hidden and draws in its place until it loads.
    void startPendingLoad();
    // Whether a download waits for the view's first paint (a view that
    // never reaches the screen never loads).
    bool isWaitingForPaint() const { return m_pending; }
    QString address() const { return m_address; }
    Phase phase() const { return m_phase; }
    QImage image() const { return m_image; }

    // The default draws the image fitted into the view, aspect kept.
    void setRenderer(Renderer renderer);
    static void drawFitted(QPainter &painter, const QRectF &rect, const QImage &image);
    // Whether an address may be loaded: absolute http or https with a host.
    static bool isLoadable(const QUrl &url);

signals:
    void phaseChanged(Phase phase);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> load(QString address, quint64 request);
    int decodePixels() const;
    void setPhase(Phase phase);

    QString m_address;
    Phase m_phase = Phase::empty;
    QImage m_image;
    quint64 m_request = 0;
    bool m_pending = false;
    bool m_painted = false;
    Renderer m_renderer;
};

} // namespace orvanta
