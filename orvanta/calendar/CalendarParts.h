#pragma once

#include "LogoImages.h"
#include "SymbolButton.h"

#include <QAbstractButton>
#include <QString>

class QHBoxLayout;
class QLabel;

class QPainter;
class QRectF;

namespace orvanta {

class StatusSlot;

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

// The header both calendar windows share: a back chevron and the title on
// the left; the previous chevron, a centred range text and the next chevron
// on the right. `unit` names the step for the buttons ("month", "week").
// Under it, shown only while the data could not be read again, a line with
// its age (see showCalendarStatus).
struct StepperHeader
{
    QHBoxLayout *layout = nullptr;
    QWidget *statusBar = nullptr;
    StatusSlot *status = nullptr;
    SymbolButton *back = nullptr;
    SymbolButton *previous = nullptr;
    QLabel *range = nullptr;
    SymbolButton *next = nullptr;
};
StepperHeader makeStepperHeader(QWidget *owner, const QString &title, qreal titleSize, qreal backOpacity,
                                qreal rangeSize, int rangeMinimumWidth, const QString &unit);
QLabel *makeWhiteLabel(const QString &text, const QFont &font, QWidget *parent);
// A right-aligned line holding a StatusSlot, hidden while it has nothing to
// say, so the header keeps its width whatever the text.
QWidget *makeStatusBar(QWidget *parent, StatusSlot **status);
void showCalendarStatus(StatusSlot *status, const QString &offlineText);

// The calendar windows' background: glass or black, as "mainWindowGlass" says.
void paintCalendarBackground(QWidget *view, QPainter &painter);
// Repaints `view` when the accent or the glass setting changes.
void followThemeChanges(QWidget *view);

} // namespace orvanta
