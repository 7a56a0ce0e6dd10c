#pragma once

#include "WidgetBundle.h"

namespace orvanta::widgets {

// The extension's widgets, in the order the gallery offers them.
class OrvantaWidgetBundle : public widgetkit::WidgetBundle
{
public:
    QList<widgetkit::WidgetDescription> widgets() const override;
    QList<widgetkit::ActionIntentType> actionIntents() const override;
    void pinNow(std::optional<QDateTime> now) override;
};

} // namespace orvanta::widgets
