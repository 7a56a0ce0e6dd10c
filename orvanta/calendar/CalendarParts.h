#pragma once

#include "LogoImages.h"
#include "SymbolButton.h"

#include <QAbstractButton>
#include <QString>

class QPainter;
class QRectF;

namespace orvanta {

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

// The calendar windows' background: glass or black, as "mainWindowGlass" says.
void paintCalendarBackground(QWidget *view, QPainter &painter);
// Repaints `view` when the accent or the glass setting changes.
void followThemeChanges(QWidget *view);

} // namespace orvanta
