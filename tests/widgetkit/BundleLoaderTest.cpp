/*
 * Tests `loadWidgetBundle` against the test plugin, splitting its path into an absolute folder and
 * a file name. The first test loads the plugin and expects one "Tick" widget for the medium family
 * only, with no configuration. It then drives that widget's provider and view the way the host
 * does, and checks that a second load returns the same bundle pointer. The second test runs a
 * table of bad folder and file pairs; each must give null and a non-empty error.
 */
#include "BundleLoader.h"
#include "WidgetRenderer.h"

#include "BackendTest.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvanta::widgetkit;

namespace {
const QString kPluginPath = QStringLiteral(ORVANTA_TEST_WIDGET_PLUGIN);
}

TEST(BundleLoader, LoadsATestExtensionFromItsFolder)
{
    const QFileInfo plugin(kPluginPath);
    QString error;
    WidgetBundle *bundle = loadWidgetBundle(plugin.absolutePath(), plugin.fileName(), &error);
    ASSERT_NE(bundle, nullptr) << error.toStdString();
    const QList<WidgetDescription> widgets = bundle->widgets();
    ASSERT_EQ(widgets.size(), 1);
    const WidgetDescription &tick = widgets[0];
    EXPECT_EQ(tick.kind, QStringLiteral("Tick"));
    EXPECT_EQ(tick.supportedFamilies, QList<WidgetFamily>{WidgetFamily::systemMedium});
    EXPECT_FALSE(tick.configuration.has_value());

    // Its provider and view work through the erased interface the host uses.
    AnyTimeline timeline;
    // The completion only stores the timeline, so the size check below depends on the provider
    // calling it before `timeline` returns.
    tick.provider->timeline({WidgetFamily::systemMedium, false}, {}, [&](AnyTimeline t) { timeline = t; });
    ASSERT_EQ(timeline.entries.size(), 2);
    // The first two entries must be exactly one minute apart.
    EXPECT_EQ(timeline.entries[0].date().secsTo(timeline.entries[1].date()), 60);
    const QImage image = renderWidget(tick, WidgetFamily::systemMedium, timeline.entries[0], 1.0);
    EXPECT_EQ(image.size(), familySize(WidgetFamily::systemMedium));
    // Samples the red shape near the top-left, the black fill further in, and the transparent
    // pixel cut away by the rounded corner.
    EXPECT_EQ(image.pixelColor(40, 40), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(300, 120), QColor(Qt::black)) << "the container is filled black";
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "outside the rounded corner";

    // Loading again gives the same loaded extension.
    EXPECT_EQ(loadWidgetBundle(plugin.absolutePath(), plugin.fileName()), bundle);
}

TEST(BundleLoader, RefusesAnythingButAPluginFileInAnAbsoluteFolder)
{
    const QFileInfo plugin(kPluginPath);
    QTemporaryDir dir;
    // A real file with text instead of library contents, so loading fails on the contents rather
    // than on a missing path.
    QFile fake(dir.filePath(QStringLiteral("libFake.so")));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a library");
    fake.close();

    // The rows give a relative folder, a file name that climbs out with "../", a missing file, a
    // file that isn't a library, and an empty file name.
    const struct
    {
        QString folder;
        QString file;
    } cases[] = {
        {QStringLiteral("relative/folder"), plugin.fileName()},
        {plugin.absolutePath(), QStringLiteral("../") + plugin.fileName()},
        {plugin.absolutePath(), QStringLiteral("libMissing.so")},
        {dir.path(), QStringLiteral("libFake.so")},
        {plugin.absolutePath(), QString()},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_EQ(loadWidgetBundle(c.folder, c.file, &error), nullptr) << c.folder.toStdString() << " "
                                                                       << c.file.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}
