#pragma once

#include "CrewPageModel.h"
#include "CrewTarget.h"

#include <QColor>
#include <QWidget>

namespace orvanta {

class AdaptiveGrid;
class PageFrame;

// The officiating-crew page: the chief's name and games, a grid of cards
// (tendencies against the league, flags by quarter, most called, works
// with), the crew's games and the disclaimer. Its model loads as soon as a
// target is set, so the first frame already shows the spinner.
class CrewPageView : public QWidget
{
    Q_OBJECT

public:
    CrewPageView(const CrewTarget &target, const QColor &accent, QWidget *parent = nullptr);

    static constexpr QSize preferredPageSize{820, 680};

    const CrewTarget &target() const { return m_target; }
    void setTarget(const CrewTarget &target);
    CrewPageModel &model() { return m_model; }
    PageFrame &frame() { return *m_frame; }
    AdaptiveGrid *cardGrid() const { return m_grid; }

signals:
    void closeRequested();

private:
    void showModel();
    void rebuild();

    CrewTarget m_target;
    QColor m_accent;
    CrewPageModel m_model;
    PageFrame *m_frame;
    AdaptiveGrid *m_grid = nullptr;
};

} // namespace orvanta
