#pragma once

#include "CoachPageModel.h"
#include "CoachTarget.h"

#include <QColor>
#include <QWidget>

namespace orvanta {

class PageFrame;

// The head-coach page: header with photo, name, team and tenure; the
// RECORD table beside COACH INFO, the seasons and the careers in other
// leagues. Its model loads as soon as a target is set, so the first frame
// already shows the spinner.
class CoachPageView : public QWidget
{
    Q_OBJECT

public:
    CoachPageView(const CoachTarget &target, const QColor &accent, QWidget *parent = nullptr);

    static constexpr QSize preferredPageSize{760, 620};

    const CoachTarget &target() const { return m_target; }
    // Another coach: loads it unless the identity is unchanged.
    void setTarget(const CoachTarget &target);
    CoachPageModel &model() { return m_model; }
    PageFrame &frame() { return *m_frame; }

signals:
    void closeRequested();

private:
    void showModel();
    void rebuild();

    CoachTarget m_target;
    QColor m_accent;
    CoachPageModel m_model;
    PageFrame *m_frame;
};

} // namespace orvanta
