#include "FakeWidgets.h"
#include "WidgetHost.h"
#include "WidgetWindow.h"

#include "BackendTest.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace orvanta::widgetkit;

namespace {

class FakeBundle : public WidgetBundle
{
public:
    QList<WidgetDescription> widgets() const override { return {fakeWidget(QStringLiteral("Alpha"), provider)}; }
    QList<ActionIntentType> actionIntents() const override
    {
        return {ActionIntentType{QStringLiteral("Next"), QStringLiteral("Next page"),
                                 {{QStringLiteral("page"), QStringLiteral("Page")}},
                                 [this](IntentValues values) -> QCoro::Task<void> {
                                     performed.append(values);
                                     co_return;
                                 }}};
    }
    void pinNow(std::optional<QDateTime>) override {}

    std::shared_ptr<FakeProvider> provider = std::make_shared<FakeProvider>();
    mutable QList<IntentValues> performed;
};

class WidgetHostTest : public ::testing::Test
{
protected:
    QString store() const { return dir.filePath(QStringLiteral("widgets.json")); }
    QTemporaryDir dir;
    FakeBundle bundle;
};

} // namespace

TEST_F(WidgetHostTest, AClickOnARegionRunsItsIntentOnce)
{
    WidgetHost host(bundle, QString());
    host.restore({WidgetInstance{QStringLiteral("w"), QStringLiteral("Alpha"), WidgetFamily::systemLarge, {}, {}}});
    WidgetWindow *window = host.window(QStringLiteral("w"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->repaint();
    ASSERT_EQ(window->regions().size(), 1);

    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_EQ(bundle.performed.size(), 1);
    EXPECT_EQ(bundle.performed[0], (IntentValues{{"page", "2"}}));

    // Outside every region nothing runs.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(bundle.performed.size(), 1);
}

TEST_F(WidgetHostTest, AnUnknownIntentDoesNothing)
{
    WidgetHost host(bundle, QString());
    host.perform(IntentInvocation{QStringLiteral("Other"), {}});
    EXPECT_TRUE(bundle.performed.isEmpty());
}

TEST_F(WidgetHostTest, PlacesTheFirstRunWidgetsOnceAndRestoresWhatWasSaved)
{
    const QList<WidgetInstance> firstRun{
        WidgetInstance{{}, QStringLiteral("Alpha"), WidgetFamily::systemLarge, {}, QPoint(40, 60)},
        WidgetInstance{{}, QStringLiteral("Unknown"), WidgetFamily::systemLarge, {}, QPoint(0, 0)}};
    QString id;
    {
        WidgetHost host(bundle, store());
        host.restore(firstRun, false);
        ASSERT_EQ(host.scheduler().instances().size(), 1);
        id = host.scheduler().instances()[0].id;
        host.scheduler().setConfiguration(id, {{"color", "blue"}});
        const QString added = host.addWidget(QStringLiteral("Alpha"), WidgetFamily::systemExtraLarge);
        EXPECT_FALSE(added.isEmpty());
        EXPECT_TRUE(host.addWidget(QStringLiteral("Alpha"), WidgetFamily::systemSmall).isEmpty());
        host.removeWidget(added);
    }
    WidgetHost again(bundle, store());
    again.restore(firstRun, false);
    const QList<WidgetInstance> restored = again.scheduler().instances();
    ASSERT_EQ(restored.size(), 1) << "the first-run set is not placed twice";
    EXPECT_EQ(restored[0].id, id);
    EXPECT_EQ(restored[0].position, QPoint(40, 60));
    EXPECT_EQ(restored[0].configuration.value("color"), QStringLiteral("blue"));
}

TEST(WidgetInstances, SkipsElementsThatDoNotReadAndKeepsTheRest)
{
    const QList<WidgetInstance> instances{
        {QStringLiteral("1"), QStringLiteral("Alpha"), WidgetFamily::systemExtraLarge, {{"color", "red"}}, QPoint(5, -7)},
        {QStringLiteral("2"), QStringLiteral("Beta"), WidgetFamily::systemLarge, {}, QPoint()}};
    EXPECT_EQ(decodeInstances(encodeInstances(instances)), instances);

    const QByteArray damaged = R"({"widgets": [
        {"id": "a", "kind": "Alpha", "family": "systemHuge"},
        {"kind": "Alpha", "family": "systemLarge"},
        "text",
        {"id": "b", "kind": "Alpha", "family": "systemLarge", "configuration": {"color": 3, "size": "big"}}]})";
    const QList<WidgetInstance> read = decodeInstances(damaged);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].id, QStringLiteral("b"));
    EXPECT_EQ(read[0].configuration, (IntentValues{{"size", "big"}}));
    EXPECT_TRUE(decodeInstances("not json").isEmpty());
}
