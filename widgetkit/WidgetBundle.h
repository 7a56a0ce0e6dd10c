#pragma once

#include "Intents.h"
#include "WidgetDescription.h"

#include <QDateTime>
#include <QList>
#include <QtPlugin>

#include <optional>

namespace orvanta::widgetkit {

// The widget extension's only entry point. Making the bundle does no work:
// nothing is read or fetched before a provider is asked for an entry.
class WidgetBundle
{
public:
    virtual ~WidgetBundle() = default;

    // The widgets in the order the gallery lists them.
    virtual QList<WidgetDescription> widgets() const = 0;
    // The intents the widgets' click regions can run.
    virtual QList<ActionIntentType> actionIntents() const = 0;
    // Pins the present instant the extension's date rules read, for
    // rendering a chosen moment; nothing returns to the system clock.
    virtual void pinNow(std::optional<QDateTime> now) = 0;
};

} // namespace orvanta::widgetkit

#define OrvantaWidgetBundle_iid "org.orvanta.widgetkit.WidgetBundle/1"
Q_DECLARE_INTERFACE(orvanta::widgetkit::WidgetBundle, OrvantaWidgetBundle_iid)
