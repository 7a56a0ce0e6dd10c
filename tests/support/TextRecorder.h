#pragma once

#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>

// A paint device that keeps the texts painted on it, where and in what
// font, so that a test can ask whether a text was cut, shrunk or overlaps
// another. Everything but text is ignored.
class TextRecorder : public QPaintDevice
{
public:
    struct Text
    {
        QString text;
        QFont font;
        QPointF baseline; // the start of the baseline, in device coordinates
        // The horizontal extent of the text as drawn.
        qreal left() const { return baseline.x(); }
        qreal right() const;
    };

    explicit TextRecorder(QSize size);
    ~TextRecorder() override;

    const QList<Text> &texts() const { return m_texts; }
    // The first text equal to `text`, or null.
    const Text *find(const QString &text) const;

    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class TextRecordingEngine;
    QSize m_size;
    QList<Text> m_texts;
    std::unique_ptr<QPaintEngine> m_engine;
};
