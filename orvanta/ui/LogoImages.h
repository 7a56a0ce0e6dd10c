#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <QCoroTask>

class QPainter;
class QRectF;

namespace orvanta {

// The logos one painted view draws: each address is asked of the shared
// logo cache once, and the view repaints when an image arrives. Until then
// (and after a failure) the lettered placeholder stands in.
class LogoImages : public QObject
{
    Q_OBJECT

public:
    explicit LogoImages(QWidget *view);

    // Draws the logo at `address` (already sized) in `rect`.
    void draw(QPainter &painter, const QRectF &rect, const QString &address, const QString &abbr);
    // Loads asked for and not yet answered.
    int pending() const { return m_pending; }
    bool asked() const { return !m_requested.isEmpty(); }

private:
    QImage image(const QString &address);
    QCoro::Task<> fetch(QString address);

    QPointer<QWidget> m_view;
    QHash<QString, QImage> m_images;
    QSet<QString> m_requested;
    int m_pending = 0;
};

// True once the view's painted children have asked for logos and every
// one has been answered.
bool logosSettled(const QWidget *view);

} // namespace orvanta
