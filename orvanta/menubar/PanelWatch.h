#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>

#include <chrono>
#include <functional>

class QScreen;

namespace orvanta {

// Tells the tray item when the desktop's panel may look different behind
// its icon, so that the mark is drawn anew for it: the desktop's theme or
// palette changed; a screen came, went, or changed its size or the area its
// panels leave free (a panel moved, grew or went); or the tray showed the
// icon's window afresh (a tray that started again, or repainted its panel
// and the icons on it). A burst of such events gives one signal, once the
// panel has had a moment to repaint.
class PanelWatch : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds settle{400};

    // `iconArea` tells where on the screen the tray shows the icon in a
    // window of its own; empty where the tray draws the icon itself.
    explicit PanelWatch(std::function<QRect()> iconArea, QObject *parent = nullptr);
    ~PanelWatch() override;

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchScreen(QScreen *screen);
    bool isIconWindow(QObject *watched) const;

    std::function<QRect()> m_iconArea;
    QTimer m_settle;
};

} // namespace orvanta
