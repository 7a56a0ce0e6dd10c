#pragma once

#include "DetailController.h"
#include "DetailState.h"

#include <QColor>
#include <QWidget>

namespace orvanta {

// One block of the detail sheet. The sheet keeps one widget per slot for as
// long as the slot is shown and hands it every new state; a section writes
// its own choices (team switches, tabs) and opens pages through the
// controller, and fetches nothing itself.
class DetailSection : public QWidget
{
public:
    DetailSection(DetailController &controller, QColor accent, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_controller(controller)
        , m_accent(std::move(accent))
    {
    }

    virtual void setState(const DetailState &state) = 0;

protected:
    DetailController &controller() const { return m_controller; }
    const QColor &accent() const { return m_accent; }

private:
    DetailController &m_controller;
    QColor m_accent;
};

// The section widget of a slot, or null when the slot has no widget yet.
// Sections of the single column and of the football layout's statistics
// column come from here.
DetailSection *makeDetailSection(DetailSlot slot, DetailController &controller, const QColor &accent,
                                 QWidget *parent);

} // namespace orvanta
