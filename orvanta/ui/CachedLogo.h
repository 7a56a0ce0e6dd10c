#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <QCoroTask>

class QPainter;

namespace orvanta {

// A team logo or headshot in a square of `size` pixels. Until the image
// arrives it shows a lettered placeholder; an image already in the logo
// cache is shown from the first frame, so nothing flashes. Once an image
// is shown it stays, even when the address changes later.
class CachedLogo : public QWidget
{
    Q_OBJECT

public:
    CachedLogo(const QString &url, const QString &abbr, qreal size, QWidget *parent = nullptr);

    // The address actually requested: `url` sized for the square.
    QString url() const { return m_url; }
    QString abbr() const { return m_abbr; }
    qreal logoSize() const { return m_size; }
    bool hasImage() const { return !m_image.isNull(); }
    QImage image() const { return m_image; }

    void setUrl(const QString &url);

    // The first character (grapheme) of the abbreviation; no letter when
    // there is no abbreviation, as the painted logos and pages show it.
    static QString placeholderLetter(const QString &abbr);
    // Draws `image` fitted into the square `frame`, or the lettered
    // placeholder when it is null: for views that paint logos themselves.
    static void paintLogo(QPainter &painter, const QRectF &frame, const QImage &image, const QString &abbr);

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void load();
    QCoro::Task<> fetch(QString url, quint64 request);

    QString m_url;
    QString m_abbr;
    qreal m_size;
    QImage m_image;
    quint64 m_request = 0;
};

} // namespace orvanta
