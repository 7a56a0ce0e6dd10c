/*
 * Builds the test widget description: a "color" enum parameter defaulting to green, and a widget
 * for the large sizes that uses a given `FakeProvider`. Its view draws the entry's label and
 * returns one tappable region; its `drawsSame` compares labels. `shownLabel` reads the label from
 * a `FakeEntry` and gives an empty string for any other entry type.
 */
#include "FakeWidgets.h"

#include <QPainter>

using namespace orvanta::widgetkit;

ConfigurationIntentDescriptor fakeColorIntent()
{
    AppEnumDescriptor colors{QStringLiteral("Color"),
                             {{QStringLiteral("red"), QStringLiteral("Red")},
                              {QStringLiteral("green"), QStringLiteral("Green")},
                              {QStringLiteral("blue"), QStringLiteral("Blue")}}};
    return ConfigurationIntentDescriptor{
        QStringLiteral("Select Color"),
        {IntentParameter{QStringLiteral("color"), QStringLiteral("Color"), colors, QStringLiteral("green")}}};
}

WidgetDescription fakeWidget(const QString &kind, std::shared_ptr<FakeProvider> provider, bool configurable)
{
    WidgetDescription widget;
    widget.kind = kind;
    widget.displayName = kind;
    widget.description = QStringLiteral("A widget for tests");
    widget.supportedFamilies = {WidgetFamily::systemLarge, WidgetFamily::systemExtraLarge};
    if (configurable)
        widget.configuration = fakeColorIntent();
    widget.provider = std::move(provider);
    // A button in the top-left quarter that asks for the next page.
    widget.view = [](QPainter &painter, const QSizeF &size, const WidgetEnvironment &, const AnyEntry &entry) {
        painter.setPen(Qt::white);
        painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, shownLabel(entry));
        // The region is the top-left quarter; for a 400x200 size it is (0, 0, 200, 100), and it
        // invokes "Next" with page set to "2".
        return QList<InteractiveRegion>{
            {QRectF(0, 0, size.width() / 2, size.height() / 2),
             IntentInvocation{QStringLiteral("Next"), {{QStringLiteral("page"), QStringLiteral("2")}}}}};
    };
    // It draws nothing but the label.
    widget.drawsSame = [](const AnyEntry &a, const AnyEntry &b) {
        // Both entries must be `FakeEntry`. Two entries of another type both give empty labels,
        // but they are still never treated as the same.
        return a.as<FakeEntry>() && b.as<FakeEntry>() && shownLabel(a) == shownLabel(b);
    };
    return widget;
}

QString shownLabel(const AnyEntry &entry)
{
    const FakeEntry *fake = entry.as<FakeEntry>();
    // An entry that isn't a `FakeEntry` yields an empty label rather than failing.
    return fake ? fake->label : QString();
}
