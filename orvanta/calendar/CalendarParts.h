#pragma once

#include <QAbstractButton>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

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

// A symbol on a plain button: white at `opacity`, a quarter as strong while
// disabled; the whole frame takes the click.
class SymbolButton : public QAbstractButton
{
    Q_OBJECT

public:
    SymbolButton(const QString &symbol, qreal pixelSize, QSize frame, qreal opacity, QWidget *parent = nullptr);

    QSize sizeHint() const override { return m_frame; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    qreal m_pixelSize;
    QSize m_frame;
    qreal m_opacity;
};

// A selectable capsule: black text on the accent when selected, white on a
// faint fill otherwise.
class PillButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit PillButton(const QString &text, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected = false;
};

// True once the view's painted children have asked for logos and every
// one has been answered.
bool logosSettled(const QWidget *view);

// The calendar windows' background: glass or black, as "mainWindowGlass" says.
void paintCalendarBackground(QWidget *view, QPainter &painter);
// Repaints `view` when the accent or the glass setting changes.
void followThemeChanges(QWidget *view);

} // namespace orvanta
