// A widget extension built by the tests, loaded the way the host loads the
// real one: one static widget whose timeline is two entries a minute apart.
#include "WidgetBundle.h"

#include <QObject>
#include <QPainter>

using namespace orvanta::widgetkit;

namespace {
// The entry the provider hands out. A tick of 0 marks the placeholder, which the view paints gray
// instead of red.
struct TickEntry
{
    QDateTime date;
    int tick = 0;
};

class TickProvider : public TimelineProvider<TickEntry>
{
public:
    // Gives an invalid date with tick 0, so a drawn placeholder can be told apart from any real
    // entry.
    TickEntry placeholder(const TimelineProviderContext &) const override { return {QDateTime(), 0}; }
    void getSnapshot(const TimelineProviderContext &, std::function<void(TickEntry)> completion) const override
    {
        completion({QDateTime::currentDateTimeUtc(), 1});
    }
    void getTimeline(const TimelineProviderContext &, std::function<void(Timeline<TickEntry>)> completion) const override
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Two entries a minute apart, with a reload policy two minutes after now. A host that
        // keeps to the policy asks for a new timeline only after both entries have had their turn.
        completion({{{now, 1}, {now.addSecs(60), 2}}, ReloadPolicy::after(now.addSecs(120))});
    }
};
} // namespace

class TestBundlePlugin : public QObject, public WidgetBundle
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OrvantaWidgetBundle_iid)
    Q_INTERFACES(orvanta::widgetkit::WidgetBundle)

public:
    QList<WidgetDescription> widgets() const override
    {
        EntryView<TickEntry> view = [](QPainter &painter, const QSizeF &size, const WidgetEnvironment &,
                                       const TickEntry &entry) {
            // Fills only the top-left quarter of the widget and returns no tappable regions.
            painter.fillRect(QRectF(QPointF(0, 0), size / 2), entry.tick == 0 ? Qt::gray : Qt::red);
            return QList<InteractiveRegion>{};
        };
        return {staticConfiguration<TickProvider>(QStringLiteral("Tick"), QStringLiteral("Tick"),
                                                  QStringLiteral("Counts minutes."), {WidgetFamily::systemMedium},
                                                  std::make_shared<const TickProvider>(), view)};
    }
    // The bundle offers no actions, and pinning does nothing; it exists only to serve its one
    // widget.
    QList<ActionIntentType> actionIntents() const override { return {}; }
    void pinNow(std::optional<QDateTime>) override {}
};

#include "TestBundlePlugin.moc"
