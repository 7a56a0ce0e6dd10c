/*
 * TextRecordingEngine is the paint engine behind TextRecorder. A QPainter begun on the device
 * draws through it, but only drawTextItem keeps anything. It appends the text, its font and its
 * baseline start, mapped through the painter's current transform, to the device's list. The
 * metrics describe a 96-dpi, 32-bit device of the given size, so fonts and layouts measure as they
 * would on a plain screen.
 */
#include "TextRecorder.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QTransform>

class TextRecordingEngine : public QPaintEngine
{
public:
    explicit TextRecordingEngine(TextRecorder *device)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_device(device)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // Only the transform is tracked; the painter reports it whenever it changes, so a widget
    // painted at an offset records positions in device coordinates.
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        // p is in the painter's logical coordinates, and mapping it gives where the text starts on
        // the device.
        m_device->m_texts.append({item.text(), item.font(), m_transform.map(p)});
    }
    Type type() const override { return QPaintEngine::User; }

private:
    TextRecorder *m_device;
    QTransform m_transform;
};

// The width comes from the recorded font's metrics, not from the glyphs actually drawn.
qreal TextRecorder::Text::right() const
{
    return baseline.x() + QFontMetricsF(font).horizontalAdvance(text);
}

TextRecorder::TextRecorder(QSize size)
    : m_size(size)
    , m_engine(std::make_unique<TextRecordingEngine>(this))
{
}

TextRecorder::~TextRecorder() = default;

// Returns the earliest match in painting order; a pointer into m_texts that is good until another
// text is recorded.
const TextRecorder::Text *TextRecorder::find(const QString &text) const
{
    for (const Text &t : m_texts) {
        if (t.text == text)
            return &t;
    }
    return nullptr;
}

QPaintEngine *TextRecorder::paintEngine() const
{
    return m_engine.get();
}

int TextRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    // At 96 dots per inch a pixel is 25.4/96 mm, so a device 960 pixels wide is 254 mm wide.
    case PdmWidthMM: return m_size.width() * 254 / 960;
    case PdmHeightMM: return m_size.height() * 254 / 960;
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    // Qt reports the scaled ratio as the ratio times devicePixelRatioFScale; with a ratio of 1
    // that is the scale itself.
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}
