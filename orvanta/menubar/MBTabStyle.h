#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QSizeF>
#include <QString>

class QPainter;

namespace orvanta {

// The look of a league tab of the menu-bar window: a capsule in the accent
// with black text when active, faint with white text otherwise, shrunk to
// 95 % while pressed.
struct MBTabStyle
{
    static constexpr qreal padX = 10;
    static constexpr qreal padY = 5;
    static constexpr qreal pressedScale = 0.95;

    bool active = false;
    QColor accent;

    QColor background() const;
    QColor textColor() const;

    static QFont font();
    static QSizeF size(const QString &title);
    void paint(QPainter &painter, const QRectF &rect, const QString &title, bool pressed) const;
};

// A tab button drawn with MBTabStyle.
class MBTabButton : public QAbstractButton
{
    Q_OBJECT

public:
    MBTabButton(const QString &title, QWidget *parent = nullptr);

    MBTabStyle tabStyle() const { return m_style; }
    void setTabStyle(const MBTabStyle &style);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MBTabStyle m_style;
};

} // namespace orvanta
