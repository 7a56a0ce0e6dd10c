/*
 * Serves the command-line render: it parses a widget kind, a family and option pairs into a
 * RenderRequest, then runs the widget's provider once and writes one rendered entry to a PNG file.
 * The entry is a placeholder, a snapshot, a timeline entry by index, or by default the timeline
 * entry current at the chosen time. Asynchronous provider results are awaited on a local event
 * loop with a time limit. Each failure is printed to standard error and yields exit status 1.
 */
#include "RenderCommand.h"

#include "WidgetRenderer.h"

#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace orvanta::widgetkit {

namespace {
constexpr int kLoadLimitMs = 60'000;

// The returned 1 is meant to be passed back as the process's exit status.
int failWith(const QString &message)
{
    std::fprintf(stderr, "orvanta-widget-host: %s\n", qPrintable(message));
    return 1;
}

// Waits on the event loop for a completion; false when it never came.
template<typename T, typename Start>
bool await(Start start, T &result)
{
    QEventLoop loop;
    bool done = false;
    // A provider may complete before start returns; done is checked first, so no loop is run in
    // that case.
    start([&](T value) {
        result = std::move(value);
        done = true;
        loop.quit();
    });
    if (!done) {
        // The timer is parented to the loop, so it goes when await returns; after 60 seconds with
        // no completion the loop quits and false is returned.
        QTimer::singleShot(kLoadLimitMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done;
}
} // namespace

// error is written without a null check on every failure path, so callers must pass a valid
// pointer.
std::optional<RenderRequest> parseRenderArguments(const QStringList &arguments, QString *error)
{
    RenderRequest request;
    if (arguments.size() < 2) {
        *error = QStringLiteral("--render needs a widget kind and a family");
        return std::nullopt;
    }
    request.kind = arguments[0];
    const auto family = familyFromName(arguments[1]);
    if (!family) {
        *error = QStringLiteral("unknown family %1").arg(arguments[1]);
        return std::nullopt;
    }
    request.family = *family;
    // After the kind and the family, options come in pairs; an option at the end with no value
    // fails. A repeated --now, --entry or --out keeps its last value.
    for (int i = 2; i < arguments.size(); ++i) {
        const QString option = arguments[i];
        if (i + 1 >= arguments.size()) {
            *error = QStringLiteral("%1 needs a value").arg(option);
            return std::nullopt;
        }
        const QString value = arguments[++i];
        if (option == QLatin1String("--config")) {
            const qsizetype equals = value.indexOf(QLatin1Char('='));
            // Rejects a value with no '=' and one starting with '=' (an empty name); "name=" gives
            // an empty value.
            if (equals <= 0) {
                *error = QStringLiteral("--config takes name=value");
                return std::nullopt;
            }
            request.configuration.insert(value.left(equals), value.mid(equals + 1));
        } else if (option == QLatin1String("--now")) {
            const QDateTime now = QDateTime::fromString(value, Qt::ISODateWithMs);
            if (!now.isValid()) {
                *error = QStringLiteral("--now takes an ISO date and time");
                return std::nullopt;
            }
            request.now = now;
        } else if (option == QLatin1String("--entry")) {
            bool number = false;
            // Any integer passes here, negative ones included; the range is checked against the
            // timeline in runRender.
            value.toInt(&number);
            if (!number && value != QLatin1String("placeholder") && value != QLatin1String("snapshot")) {
                *error = QStringLiteral("--entry takes a number, placeholder or snapshot");
                return std::nullopt;
            }
            request.entry = value;
        } else if (option == QLatin1String("--out")) {
            request.out = value;
        } else {
            *error = QStringLiteral("unknown option %1").arg(option);
            return std::nullopt;
        }
    }
    if (request.out.isEmpty()) {
        *error = QStringLiteral("--render needs --out FILE.png");
        return std::nullopt;
    }
    return request;
}

int runRender(WidgetBundle &bundle, const RenderRequest &request)
{
    // The list is held locally so the pointer into it stays valid; if several widgets share the
    // kind, the last one is used.
    const QList<WidgetDescription> widgets = bundle.widgets();
    const WidgetDescription *widget = nullptr;
    for (const WidgetDescription &candidate : widgets) {
        if (candidate.kind == request.kind)
            widget = &candidate;
    }
    if (!widget)
        return failWith(QStringLiteral("no widget of kind %1").arg(request.kind));
    if (request.now)
        bundle.pinNow(request.now);
    // The current UTC time applies only when --now is absent; with --now the bundle is also pinned
    // to that time before any provider runs.
    const QDateTime now = request.now.value_or(QDateTime::currentDateTimeUtc());
    const TimelineProviderContext context{request.family, false};
    const IntentValues values = widget->resolve(request.configuration);

    AnyEntry entry;
    if (request.entry == QLatin1String("placeholder")) {
        entry = widget->provider->placeholder(context, values);
    } else if (request.entry == QLatin1String("snapshot")) {
        if (!await<AnyEntry>([&](auto done) { widget->provider->snapshot(context, values, done); }, entry))
            return failWith(QStringLiteral("the snapshot never came"));
    } else {
        AnyTimeline timeline;
        if (!await<AnyTimeline>([&](auto done) { widget->provider->timeline(context, values, done); }, timeline))
            return failWith(QStringLiteral("the timeline never came"));
        if (timeline.entries.isEmpty())
            return failWith(QStringLiteral("the timeline has no entries"));
        int index = 0;
        // With no --entry, the last entry dated at or before now is taken, falling back to the
        // first: for entries at 9:00, 10:00 and 11:00 and now at 10:30, index 1.
        if (request.entry.isEmpty()) {
            for (int i = 0; i < timeline.entries.size(); ++i) {
                if (timeline.entries[i].date() <= now)
                    index = i;
            }
        } else {
            index = request.entry.toInt();
            if (index < 0 || index >= timeline.entries.size())
                return failWith(QStringLiteral("the timeline has %1 entries").arg(timeline.entries.size()));
        }
        entry = timeline.entries[index];
    }
    // Rendered at renderWidget's default pixel ratio and written as PNG whatever the file's
    // extension.
    if (!renderWidget(*widget, request.family, entry).save(request.out, "PNG"))
        return failWith(QStringLiteral("could not write %1").arg(request.out));
    return 0;
}

} // namespace orvanta::widgetkit
