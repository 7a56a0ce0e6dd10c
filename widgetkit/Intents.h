#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <QCoroTask>

#include <functional>

namespace orvanta::widgetkit {

// Parameter values by parameter name, as raw texts (an enum case's raw
// value, a number in decimal). This is what the host stores per instance
// and what a click region carries.
using IntentValues = QMap<QString, QString>;

// An enumeration offered to the user: its cases in declaration order.
struct AppEnumCase
{
    QString rawValue;
    QString title;
};

struct AppEnumDescriptor
{
    QString typeDisplayName;
    QList<AppEnumCase> cases;

    bool contains(const QString &rawValue) const;
};

// One parameter of a configuration intent: a choice among an enum's cases.
struct IntentParameter
{
    QString name;
    QString title;
    AppEnumDescriptor type;
    QString defaultValue;
};

// The intent a widget instance is configured with, described by data so the
// host can build its edit dialog and store its values.
struct ConfigurationIntentDescriptor
{
    QString title;
    QList<IntentParameter> parameters;

    // Every parameter present: stored values that name a case are kept,
    // anything else (missing, unknown) gives the parameter's default.
    IntentValues resolve(const IntentValues &stored) const;
};

// A parameter of an action intent; only whole numbers are needed.
struct ActionParameter
{
    QString name;
    QString title;
};

// An intent run by a click in a widget, inside the host. `perform` is
// handed the values the click region carried.
struct ActionIntentType
{
    QString type;
    QString title;
    QList<ActionParameter> parameters;
    std::function<QCoro::Task<void>(IntentValues)> perform;
};

// Which action intent a click runs, and with which values.
struct IntentInvocation
{
    QString type;
    IntentValues values;

    bool operator==(const IntentInvocation &) const = default;
};

// A typed action intent `I` provides: static `type()`, `title()`,
// `parameters()`, `fromValues(IntentValues)`, and members `values()` and
// `QCoro::Task<void> perform()`.
template<typename I>
ActionIntentType actionIntentType()
{
    return ActionIntentType{I::type(), I::title(), I::parameters(),
                            [](IntentValues values) -> QCoro::Task<void> {
                                I intent = I::fromValues(values);
                                co_await intent.perform();
                            }};
}

template<typename I>
IntentInvocation invocation(const I &intent)
{
    return IntentInvocation{I::type(), intent.values()};
}

} // namespace orvanta::widgetkit
