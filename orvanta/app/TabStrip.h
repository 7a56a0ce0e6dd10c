#pragma once

#include "AppTab.h"
#include "BoardMode.h"
#include "GlowLayer.h"

#include <QAbstractButton>
#include <QPointer>
#include <QScrollArea>
#include <QVariantAnimation>

#include <optional>

class QHBoxLayout;

namespace orvanta {

class MainWindowController;

// One capsule tab.
class TabButton : public QAbstractButton, public GlowingView
{
    Q_OBJECT

public:
    TabButton(const AppTab &tab, QWidget *parent = nullptr);
    bool glowsNow() const override;
    void paintGlowing(QPainter &painter) override;
    const AppTab &tab() const { return m_tab; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // "Today", "⚽️ WC26" for the World Cup, the league's label otherwise.
    static QString label(const AppTab &tab);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    AppTab m_tab;
    bool m_selected = false;
};

// The horizontally scrolling strip of "Today" and the leagues in season.
class TabStrip : public QScrollArea
{
    Q_OBJECT

public:
    explicit TabStrip(MainWindowController &controller, QWidget *parent = nullptr);
    QList<TabButton *> buttons() const { return m_buttons; }
    // Rebuilds the tabs from the leagues in season today.
    void rebuild();
    QSize sizeHint() const override;
    // The selected tab's glow spreads over the header on `layer`, within the strip's width.
    void setGlowLayer(GlowLayer *layer);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    void updateSelection();

    MainWindowController &m_controller;
    QWidget *m_row;
    QHBoxLayout *m_layout;
    QList<TabButton *> m_buttons;
    QPointer<GlowLayer> m_glowLayer;
};

// The board modes of a league tab, each an equal share of the row.
class ModePicker : public QWidget
{
    Q_OBJECT

public:
    static constexpr int easeMs = 150;

    explicit ModePicker(MainWindowController &controller, QWidget *parent = nullptr);
    // A new shown mode among the same modes eases over; new modes (another
    // league) show at once.
    void setModes(const QList<BoardMode> &modes, BoardMode shown);
    QList<BoardMode> modes() const { return m_modes; }
    QSize sizeHint() const override;
    QRectF itemRect(int index) const;
    // How far the item stands out as the shown one: 0 not shown, 1 shown,
    // between while the change eases.
    qreal emphasis(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void choose(BoardMode mode);

    MainWindowController &m_controller;
    QList<BoardMode> m_modes;
    BoardMode m_shown = BoardMode::scores;
    std::optional<BoardMode> m_previous;
    QVariantAnimation m_ease;
};

} // namespace orvanta
