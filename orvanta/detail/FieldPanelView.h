#pragma once

#include "DetailSection.h"
#include "FieldPanel.h"

namespace orvanta {

class FootballFieldView;

// The possession line over the live football field. One field view per
// sheet, fed on every refresh, so its easing and touchdown flash carry on.
class FieldPanelView : public DetailSection
{
public:
    FieldPanelView(DetailController &controller, QColor accent, QWidget *parent = nullptr);

    void setState(const DetailState &state) override;
    const FieldPanelPlan &plan() const { return m_plan; }
    FootballFieldView *fieldView() const { return m_field; }
    // The field's height, kFieldHeight until the sheet fits it to a short
    // screen; it carries over to every later field.
    int fieldHeight() const { return m_fieldHeight; }
    void setFieldHeight(int height);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showField();
    qreal lineHeight() const;
    QRect fieldGeometry(int width) const;

    FieldPanelPlan m_plan;
    HeldSpotKeeper m_keeper;
    FootballFieldView *m_field = nullptr;
    int m_fieldHeight = kFieldHeight;
};

} // namespace orvanta
