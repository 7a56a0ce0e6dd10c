#pragma once

#include "WidgetBundle.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvanta::widgetkit {

// One widget drawn to a PNG without a window:
// --render KIND FAMILY [--config name=value]... [--now ISO]
//          [--entry N|placeholder|snapshot] --out FILE.png
struct RenderRequest
{
    QString kind;
    WidgetFamily family = WidgetFamily::systemLarge;
    IntentValues configuration;
    std::optional<QDateTime> now;
    // "placeholder", "snapshot", a timeline entry's index from 0, or empty
    // for the entry the timeline shows at `now`.
    QString entry;
    QString out;
};

// Reads the arguments after "--render"; the error names what is wrong.
std::optional<RenderRequest> parseRenderArguments(const QStringList &arguments, QString *error);

// Loads the entry and writes the image. Returns 0, or 1 with a message on
// standard error. Runs the event loop while the provider loads.
int runRender(WidgetBundle &bundle, const RenderRequest &request);

} // namespace orvanta::widgetkit
