#pragma once

#include <QTimer>
#include <QWidget>

namespace orvanta {

// The loading spinner in the stored accent's colour; under vice and cosmic
// it also glows. `scale` multiplies its natural size and, like a scale
// applied on top of a layout, leaves the layout size to the caller.
class ThemedSpinner : public QWidget
{
    Q_OBJECT

public:
    explicit ThemedSpinner(qreal scale = 1.0, QWidget *parent = nullptr);

    static constexpr qreal naturalSize = 32;

    qreal scale() const { return m_scale; }
    void setScale(qreal scale);
    int phase() const { return m_phase; }

    QSize sizeHint() const override;

    // Draws one frame centred at `centre`.
    static void paint(QPainter &painter, const QPointF &centre, qreal scale, int phase);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    qreal m_scale;
    int m_phase = 0;
    QTimer m_timer;
};

} // namespace orvanta
