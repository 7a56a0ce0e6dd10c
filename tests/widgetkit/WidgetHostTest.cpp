#include "AppChannel.h"
#include "FakeWidgets.h"
#include "GalleryDialog.h"
#include "WidgetHost.h"
#include "WidgetWindow.h"

#include "AppGroupStore.h"
#include "BackendTest.h"
#include "FullDisk.h"
#include "PaintCounter.h"
#include "SmallScreen.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLocalSocket>
#include <QMap>
#include <QTemporaryDir>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace orvanta::widgetkit;

namespace {

class FakeBundle : public WidgetBundle
{
public:
    // One kind only, so any other kind in a layout cannot be placed.
    QList<WidgetDescription> widgets() const override { return {fakeWidget(QStringLiteral("Alpha"), provider)}; }
    QList<ActionIntentType> actionIntents() const override
    {
        // The intent's one parameter is "page"; a click on the fake widget's button runs it with
        // page 2.
        return {ActionIntentType{QStringLiteral("Next"), QStringLiteral("Next page"),
                                 {{QStringLiteral("page"), QStringLiteral("Page")}},
                                 [this](IntentValues values) -> QCoro::Task<void> {
                                     // performed is mutable because actionIntents() is const and
                                     // the lambda captures this.
                                     performed.append(values);
                                     co_return;
                                 }}};
    }
    void pinNow(std::optional<QDateTime>) override {}

    std::shared_ptr<FakeProvider> provider = std::make_shared<FakeProvider>();
    // Every set of values the intent ran with, in order.
    mutable QList<IntentValues> performed;
};

class WidgetHostTest : public ::testing::Test
{
protected:
    // A fresh layout path per test, inside that test's temporary folder.
    QString store() const { return dir.filePath(QStringLiteral("widgets.json")); }
    QTemporaryDir dir;
    FakeBundle bundle;
};

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a count of lines in it is then zero.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program standing in for the application: each start adds a line to
// `starts`.
QString programRecordingStartsIn(const QString &starts)
{
    // The script lies beside the record file.
    const QString program = starts + QStringLiteral(".sh");
    QFile script(program);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    // Appends one line per run, so the line count is the number of starts; the path is quoted for
    // the shell.
    script.write("#!/bin/sh\necho started >> '" + QFile::encodeName(starts) + "'\n");
    script.close();
    // Owner-executable, so the host can run the script directly.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return program;
}

QMessageBox *openNotice()
{
    // The first visible message box among the top-level widgets, or null when none is shown.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

} // namespace

TEST_F(WidgetHostTest, AClickOnARegionRunsItsIntentOnce)
{
    // An empty layout path: nothing is read or saved.
    WidgetHost host(bundle, QString());
    host.restore({WidgetInstance{QStringLiteral("w"), QStringLiteral("Alpha"), WidgetFamily::systemLarge, {}, {}}});
    WidgetWindow *window = host.window(QStringLiteral("w"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 30000));
    // The clickable regions are checked after a forced paint; the fake widget has exactly one.
    window->repaint();
    ASSERT_EQ(window->regions().size(), 1);

    // (20, 20) lies in the region: one click runs Next once with page 2.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_EQ(bundle.performed.size(), 1);
    EXPECT_EQ(bundle.performed[0], (IntentValues{{"page", "2"}}));

    // Outside every region nothing runs.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(bundle.performed.size(), 1);
}

// A tap outside the widget's buttons opens the application: the running one
// is asked over its channel, and only when none answers is one started. A
// drag, a right click and a button are no such tap.
TEST_F(WidgetHostTest, ATapOutsideTheButtonsAsksTheApplicationToOpenOrStartsIt)
{
    const QString channel = dir.filePath(QStringLiteral("app"));
    const QString starts = dir.filePath(QStringLiteral("starts"));
    const auto started = [&] { return contentsOf(starts).count('\n'); };
    WidgetHost host(bundle, QString());
    // The channel where a running application is asked, and the program started when none answers.
    host.setApplication(channel, programRecordingStartsIn(starts));
    host.restore({WidgetInstance{QStringLiteral("w"), QStringLiteral("Alpha"), WidgetFamily::systemLarge, {}, {}}});
    WidgetWindow *window = host.window(QStringLiteral("w"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 30000));
    window->repaint();
    // Sends end with deleteLater, which a nested event loop does not run.
    const auto sendsEnded = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return host.findChildren<QLocalSocket *>().isEmpty();
    };

    {
        ChannelListener application(channel, openAppMessage());
        ASSERT_EQ(application.listen(), ChannelListener::Listening::listening);
        QSignalSpy asked(&application, &ChannelListener::messageArrived);
        // A click on the button runs its intent and asks nothing.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 20));
        // A right click is no tap.
        QTest::mouseClick(window, Qt::RightButton, {}, QPoint(300, 300));
        // Press, move by 40 and 30 pixels, release: a drag, so no tap.
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(300, 300));
        QTest::mouseMove(window, QPoint(340, 330));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(340, 330));
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 300));
        // Waiting for the sends to end as well keeps a late send from raising the count after the
        // check.
        ASSERT_TRUE(waitUntil([&] { return asked.size() >= 1 && sendsEnded(); }));
        EXPECT_EQ(asked.size(), 1) << "only the tap asks";
        EXPECT_EQ(bundle.performed.size(), 1) << "the button runs its intent";
        EXPECT_EQ(started(), 0);
    }

    // With no application listening, the tap starts one.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 300));
    // The listener is gone with its scope, so the same tap now starts the program once.
    EXPECT_TRUE(waitUntil([&] { return started() == 1; }));
    // A start that works leaves no notice.
    EXPECT_TRUE(host.layoutNotice().isEmpty());
}

// A tap that finds no application and cannot start one says so on screen,
// naming the program, until a start works.
TEST_F(WidgetHostTest, ATapThatCannotStartTheApplicationSaysSoNamingTheProgram)
{
    const QString channel = dir.filePath(QStringLiteral("app"));
    // A path where no program exists.
    const QString missing = dir.filePath(QStringLiteral("no-such-orvanta"));
    WidgetHost host(bundle, QString());
    host.setApplication(channel, missing);
    host.restore({});
    // Nobody listens at the channel, and starting the missing program fails.
    host.openApplication();
    ASSERT_TRUE(waitUntil([] { return openNotice() != nullptr; }));
    // The message box and the layout notice both name the program's path.
    EXPECT_TRUE(openNotice()->text().contains(missing)) << openNotice()->text().toStdString();
    EXPECT_TRUE(host.layoutNotice().contains(missing));

    const QString starts = dir.filePath(QStringLiteral("starts"));
    host.setApplication(channel, programRecordingStartsIn(starts));
    host.openApplication();
    // Once a start works the message box goes away and the notice is cleared.
    EXPECT_TRUE(waitUntil([&] { return QFileInfo::exists(starts) && !openNotice(); }));
    EXPECT_TRUE(host.layoutNotice().isEmpty());
}

// A tap whose program starts but ends at once (a library missing, a crash)
// says on screen how it ended, naming the program.
TEST_F(WidgetHostTest, ATapWhoseProgramEndsAtOnceSaysHowNamingTheProgram)
{
    const struct
    {
        const char *name;
        QByteArray script;
        QString ending;
    } rows[] = {
        {"fails", "exit 1", QStringLiteral("exit code 1")},
        {"no library", "exit 127", QStringLiteral("exit code 127")},
        {"killed", "kill -TERM $$", QStringLiteral("signal 15")},
    };
    const QString channel = dir.filePath(QStringLiteral("app"));
    // The rows cover a plain failure, exit code 127 and the script killing itself with SIGTERM,
    // which must read "signal 15" rather than an exit code.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString program = dir.filePath(QString::fromLatin1(row.name));
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n" + row.script + "\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // A new host per row, so no notice carries over from the row before.
        WidgetHost host(bundle, QString());
        host.setApplication(channel, program);
        host.restore({});
        host.openApplication();
        ASSERT_TRUE(waitUntil([] { return openNotice() != nullptr; }));
        EXPECT_TRUE(openNotice()->text().contains(program)) << openNotice()->text().toStdString();
        EXPECT_TRUE(openNotice()->text().contains(row.ending)) << openNotice()->text().toStdString();
        // Closed and deleted, so openNotice, which finds visible boxes only, finds the next row's
        // box.
        openNotice()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A reload that brings what is on show draws nothing. The views read the
// accent while they draw, so a new one is drawn at the reload the
// application asks for when it changes it.
TEST_F(WidgetHostTest, AReloadDrawsOnlyAChangedEntryOrANewAccent)
{
    // Three colour components under accentRGB in the shared app-group store.
    const orvanta::AppGroupStore &accents = orvanta::AppGroupStore::app();
    ASSERT_TRUE(accents.write(QStringLiteral("accentRGB"), "[0.2, 0.8, 0.4]"));
    WidgetHost host(bundle, QString());
    // 1 ms coalescing, so each reloadAllTimelines makes its request almost at once.
    host.scheduler().setCoalescingDelay(std::chrono::milliseconds(1));
    host.restore({WidgetInstance{QStringLiteral("w"), QStringLiteral("Alpha"), WidgetFamily::systemLarge, {}, {}}});
    WidgetWindow *window = host.window(QStringLiteral("w"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 30000));
    PaintCounter counter;
    window->installEventFilter(&counter);
    FakeProvider &provider = *bundle.provider;
    // Entries dated a second ago are due as soon as they arrive.
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-1);
    // Each reload answers one entry; `reloadAt` tells the answers apart.
    const auto reloadWith = [&](const QString &label, int reloadAt) {
        host.reloadAllTimelines();
        // The next request's index is the count before it arrives.
        const qsizetype request = provider.requests.size();
        if (!waitUntil([&] { return provider.requests.size() > request; }))
            return false;
        provider.answer(int(request), {FakeEntry{start, label}}, start.addSecs(reloadAt));
        // The new reload date in the scheduler shows this answer was applied.
        return waitUntil([&] { return host.scheduler().reloadDate("w") == start.addSecs(reloadAt); });
    };
    // The first answer, due again in an hour, must be drawn.
    provider.answer(0, {FakeEntry{start, QStringLiteral("one")}}, start.addSecs(3600));
    ASSERT_TRUE(waitUntil([&] { return counter.paints.value(window) > 0; }));

    counter.paints.clear();
    // Same label with only a new reload date: nothing is drawn within 50 ms.
    ASSERT_TRUE(reloadWith(QStringLiteral("one"), 3601));
    EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(50), [&] { return counter.paints.value(window) == 0; }));

    // Same entry but a new accent: the reload must draw.
    ASSERT_TRUE(accents.write(QStringLiteral("accentRGB"), "[0.9, 0.3, 0.1]"));
    ASSERT_TRUE(reloadWith(QStringLiteral("one"), 3602));
    EXPECT_TRUE(waitUntil([&] { return counter.paints.value(window) > 0; })) << "the new accent";

    counter.paints.clear();
    // A new label draws even with the accent unchanged.
    ASSERT_TRUE(reloadWith(QStringLiteral("two"), 3603));
    EXPECT_TRUE(waitUntil([&] { return counter.paints.value(window) > 0; })) << "a new entry";
}

TEST_F(WidgetHostTest, AnUnknownIntentDoesNothing)
{
    WidgetHost host(bundle, QString());
    // No intent is named "Other", so nothing runs.
    host.perform(IntentInvocation{QStringLiteral("Other"), {}});
    EXPECT_TRUE(bundle.performed.isEmpty());
}

TEST_F(WidgetHostTest, PlacesTheFirstRunWidgetsOnceAndRestoresWhatWasSaved)
{
    // An Alpha at (40, 60) is placed; the unknown kind is not.
    const QList<WidgetInstance> firstRun{
        WidgetInstance{{}, QStringLiteral("Alpha"), WidgetFamily::systemLarge, {}, QPoint(40, 60)},
        WidgetInstance{{}, QStringLiteral("Unknown"), WidgetFamily::systemLarge, {}, QPoint(0, 0)}};
    QString id;
    {
        WidgetHost host(bundle, store());
        host.restore(firstRun, false);
        ASSERT_EQ(host.scheduler().instances().size(), 1);
        // The host gives the placed first-run widget an id, kept to compare after the restart.
        id = host.scheduler().instances()[0].id;
        host.scheduler().setConfiguration(id, {{"color", "blue"}});
        // Alpha offers extra large but not small, so the second add gives an empty id.
        const QString added = host.addWidget(QStringLiteral("Alpha"), WidgetFamily::systemExtraLarge);
        EXPECT_FALSE(added.isEmpty());
        EXPECT_TRUE(host.addWidget(QStringLiteral("Alpha"), WidgetFamily::systemSmall).isEmpty());
        host.removeWidget(added);
    }
    // A second host on the same file restores what was saved and does not add the first-run set
    // again.
    WidgetHost again(bundle, store());
    again.restore(firstRun, false);
    const QList<WidgetInstance> restored = again.scheduler().instances();
    ASSERT_EQ(restored.size(), 1) << "the first-run set is not placed twice";
    EXPECT_EQ(restored[0].id, id);
    EXPECT_EQ(restored[0].position, QPoint(40, 60));
    EXPECT_EQ(restored[0].configuration.value("color"), QStringLiteral("blue"));
}

// The first-run widgets lie inside the screen, apart where there is room.
// Where there is not (three large widgets on a screen 1024 wide), they share
// the overlap evenly, so that no widget hides much of another: a widget
// placed at the right edge would cover the whole score column of the one
// beside it.
TEST_F(WidgetHostTest, TheFirstRunWidgetsLieInsideTheScreenApartWhereThereIsRoom)
{
    const struct
    {
        const char *name;
        QRect screen;
        // On 1024 px, three 364 px widgets need 1092, 68 px too many; shared over two overlaps
        // that is 34 px each.
        int mostOverlap;  // the widest strip a widget may cover of another
    } screens[] = {
        {"a small laptop", kLaptopScreen, (3 * 364 - 1024) / 2},
        {"a wide screen with a panel on top", QRect(0, 32, 1920, 1048), 0},
        {"a screen on its side", QRect(1920, 0, 600, 1400), 0},
    };
    const WidgetInstance large{{}, QStringLiteral("Alpha"), WidgetFamily::systemLarge, {}, {}};
    // The bound above holds only for this width.
    ASSERT_EQ(familySize(WidgetFamily::systemLarge).width(), 364);
    for (const auto &s : screens) {
        SCOPED_TRACE(s.name);
        WidgetHost host(bundle, QString());
        // Placement uses this screen rectangle in place of the real screens.
        host.setScreenStandIn(orvanta::ScreenStandIn{s.screen, std::nullopt});
        host.restore({large, large, large}, false);
        QList<QRect> placed;
        for (const WidgetInstance &instance : host.scheduler().instances())
            placed.append(host.window(instance.id)->frameGeometry());
        ASSERT_EQ(placed.size(), 3);
        for (qsizetype i = 0; i < placed.size(); ++i) {
            EXPECT_TRUE(s.screen.contains(placed[i])) << placed[i];
            for (qsizetype j = 0; j < i; ++j) {
                const QRect shared = placed[i].intersected(placed[j]);
                // An overlap is measured by the narrower side of the shared rectangle.
                EXPECT_LE(shared.isEmpty() ? 0 : std::min(shared.width(), shared.height()), s.mostOverlap)
                    << placed[i] << " over " << placed[j];
            }
        }
    }
}

TEST(WidgetInstances, SkipsElementsThatDoNotReadAndKeepsTheRest)
{
    const QList<WidgetInstance> instances{
        {QStringLiteral("1"), QStringLiteral("Alpha"), WidgetFamily::systemExtraLarge, {{"color", "red"}}, QPoint(5, -7)},
        {QStringLiteral("2"), QStringLiteral("Beta"), WidgetFamily::systemLarge, {}, QPoint()}};
    // Encoding then decoding gives the same instances, a negative y and a configuration included.
    EXPECT_EQ(decodeInstances(encodeInstances(instances)), instances);

    // An unknown family, no id, a bare string, and widget b whose "color" is a number: only b
    // reads, with "color" dropped and "size" kept.
    const QByteArray damaged = R"({"widgets": [
        {"id": "a", "kind": "Alpha", "family": "systemHuge"},
        {"kind": "Alpha", "family": "systemLarge"},
        "text",
        {"id": "b", "kind": "Alpha", "family": "systemLarge", "configuration": {"color": 3, "size": "big"}}]})";
    const QList<WidgetInstance> read = decodeInstances(damaged);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].id, QStringLiteral("b"));
    EXPECT_EQ(read[0].configuration, (IntentValues{{"size", "big"}}));
    // Text that is not JSON gives an empty list.
    EXPECT_TRUE(decodeInstances("not json").isEmpty());
}

namespace {

// count Alpha instances with ids from firstId upward, each 10 px further right.
QByteArray layoutOf(int count, int firstId = 1)
{
    QList<WidgetInstance> instances;
    for (int i = 0; i < count; ++i)
        instances.append({QString::number(firstId + i), QStringLiteral("Alpha"), WidgetFamily::systemLarge, {},
                          QPoint(10 * i, 20)});
    return encodeInstances(instances);
}

QStringList idsOf(const QList<WidgetInstance> &instances)
{
    QStringList ids;
    for (const WidgetInstance &instance : instances)
        ids.append(instance.id);
    return ids;
}

QStringList numbers(int from, int to)
{
    QStringList list;
    for (int i = from; i <= to; ++i)
        list.append(QString::number(i));
    return list;
}

void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Each damaged-layout copy in the folder, by file name, with its bytes.
QMap<QString, QByteArray> backupsIn(const QString &folder)
{
    QMap<QString, QByteArray> found;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("widgets.damaged-*")}, QDir::Files)) {
        QFile file(folder + QLatin1Char('/') + name);
        if (file.open(QIODevice::ReadOnly))
            found.insert(name, file.readAll());
    }
    return found;
}

} // namespace

TEST(WidgetInstances, ADamagedLayoutStillGivesEveryWholeWidget)
{
    const QByteArray three = layoutOf(3);
    // The cases damage bytes at this offset; offset 6 from it is the quote that opens the value
    // "2".
    const qsizetype second = three.indexOf("\"id\": \"2\"");
    ASSERT_GT(second, 0);
    // A cut inside the last widget keeps the whole ones; a cut after the list keeps all but reads
    // incomplete; a damaged second widget is skipped and the third kept; 200 widgets give the
    // first kMaxWidgetInstances, incomplete; an unknown family is skipped but the read counts
    // complete.
    const struct
    {
        const char *name;
        QByteArray bytes;
        QStringList ids;
        bool complete;
    } cases[] = {
        {"whole", three, numbers(1, 3), true},
        {"cut short in the last widget", three.left(three.lastIndexOf("\"kind\"")), numbers(1, 2), false},
        {"cut short after the list", three.left(three.size() - 4), numbers(1, 3), false},
        {"a garbled byte in the second widget", QByteArray(three).replace(second + 6, 1, "\x01"), {"1", "3"}, false},
        {"a stray quote in the second widget", QByteArray(three).insert(second, '"'), {"1", "3"}, false},
        {"a list of texts", R"({"widgets": ["a", "b"]})", {}, false},
        {"not a layout", "[1, 2]", {}, false},
        {"empty", "", {}, false},
        {"more widgets than a desktop holds", layoutOf(200), numbers(1, kMaxWidgetInstances), false},
        {"as many as it holds", layoutOf(kMaxWidgetInstances), numbers(1, kMaxWidgetInstances), true},
        // A size another host offers is no damage.
        {"a size this host does not know",
         R"({"widgets": [{"id": "1", "kind": "Alpha", "family": "systemLarge"},
                         {"id": "2", "kind": "Alpha", "family": "accessoryInline"}]})",
         {"1"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The flag starts opposite to the expected value, so the call must set it.
        bool complete = !c.complete;
        EXPECT_EQ(idsOf(decodeInstances(c.bytes, &complete)), c.ids);
        EXPECT_EQ(complete, c.complete);
    }
}

// A damaged layout is no empty one: shown as empty, without a word, the
// next change would replace it with a layout of the new widget alone.
TEST_F(WidgetHostTest, ADamagedLayoutKeepsItsWidgetsACopyAndSaysSo)
{
    const QByteArray three = layoutOf(3);
    const QByteArray truncated = three.left(three.lastIndexOf("\"kind\""));
    // The third widget is cut before its "kind".
    writeRaw(store(), truncated);

    WidgetHost host(bundle, store());
    host.restore({}, false);
    // The two whole widgets are placed.
    EXPECT_EQ(idsOf(host.scheduler().instances()), numbers(1, 2));
    const auto kept = backupsIn(dir.path());
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first(), truncated);
    // The notice names the copy by its full path.
    EXPECT_TRUE(host.layoutNotice().contains(dir.filePath(kept.firstKey()))) << host.layoutNotice().toStdString();

    const QString added = host.addWidget(QStringLiteral("Alpha"), WidgetFamily::systemLarge);
    ASSERT_FALSE(added.isEmpty());
    bool complete = false;
    QFile saved(store());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The first save writes a complete layout with the kept widgets and the new one, and makes no
    // second copy.
    EXPECT_EQ(idsOf(decodeInstances(saved.readAll(), &complete)), (QStringList{"1", "2", added}));
    EXPECT_TRUE(complete);
    EXPECT_EQ(backupsIn(dir.path()), kept);

    // The next start reads the layout in full and says nothing.
    WidgetHost again(bundle, store());
    // That layout now reads whole: three widgets, no notice.
    again.restore({}, false);
    EXPECT_EQ(again.scheduler().instances().size(), 3);
    EXPECT_TRUE(again.layoutNotice().isEmpty());
}

namespace {

// Each element as raw JSON, so unknown keys such as "note" are compared as written.
QList<QJsonObject> elementsOf(const QByteArray &layout)
{
    QList<QJsonObject> elements;
    for (const QJsonValue &value : QJsonDocument::fromJson(layout).object().value(QStringLiteral("widgets")).toArray())
        elements.append(value.toObject());
    return elements;
}

} // namespace

// A widget the host could not place (its kind gone from the plug-in, a family
// the kind does not offer, an id another widget has, a family this host does
// not know) stays in the layout through later saves, and is told once:
// dropped at the next save it would be lost with no copy and no word, and
// told at every start, or the layout copied aside at every start after a
// change, it would cry wolf, since nothing of it is lost.
TEST_F(WidgetHostTest, WidgetsItCannotPlaceAreKeptAsTheyWereAndToldOnce)
{
    // Widget 1 is placed; the others have a kind the bundle lacks, a family Alpha does not offer,
    // a second id 1, and a family this host does not know.
    const QByteArray layout = R"({"widgets": [
        {"id": "1", "kind": "Alpha", "family": "systemLarge", "x": 10, "y": 20},
        {"id": "2", "kind": "Gone", "family": "systemLarge", "configuration": {"sport": "nfl", "page": 3}, "note": true},
        {"id": "3", "kind": "Alpha", "family": "systemSmall", "x": 5},
        {"id": "1", "kind": "Alpha", "family": "systemExtraLarge"},
        {"id": "5", "kind": "Alpha", "family": "accessoryInline", "x": 7}]})";
    // Every element after the first is refused and must survive each save unchanged.
    const QList<QJsonObject> refused = elementsOf(layout).mid(1);
    const struct
    {
        const char *name;
        QByteArray bytes;
        int copies;
    } cases[] = {
        {"a layout that reads whole", layout, 0},
        {"a layout cut short after them", layout.left(layout.lastIndexOf(']')), 1},
    };
    // The whole layout makes no copy; the cut one makes one, of its original bytes.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("widgets.json"));
        writeRaw(path, c.bytes);
        // Three starts on the same file: only the first tells.
        for (int start = 1; start <= 3; ++start) {
            SCOPED_TRACE(start);
            WidgetHost host(bundle, path);
            host.restore({}, false);
            EXPECT_EQ(idsOf(host.scheduler().instances()), QStringList{"1"});
            if (start == 1) {
                // Four of the five elements cannot be shown.
                EXPECT_TRUE(host.layoutNotice().contains(QStringLiteral("4 saved widgets cannot be shown")))
                    << host.layoutNotice().toStdString();
            } else {
                EXPECT_TRUE(host.layoutNotice().isEmpty()) << host.layoutNotice().toStdString();
            }
            WidgetWindow *window = host.window(QStringLiteral("1"));
            ASSERT_NE(window, nullptr);
            window->move(100 + start, 50);
            // Emitting moved makes the host save, so the file is read back after each move.
            emit window->moved(QStringLiteral("1"), window->pos());
            EXPECT_EQ(elementsOf(contentsOf(path)).mid(1), refused) << "written back as they were";
        }
        const auto copies = backupsIn(folder.path());
        // The cut layout is copied once: the first save writes it whole, so later starts read it
        // in full.
        EXPECT_EQ(copies.size(), c.copies);
        if (c.copies == 1) {
            EXPECT_EQ(copies.first(), c.bytes);
        }
    }
}

namespace {

QByteArray layoutKeeping(const QStringList &goneIds)
{
    // Widget 1 can be placed; each given id adds a widget of the missing kind "Gone".
    QJsonArray list{QJsonObject{{"id", "1"}, {"kind", "Alpha"}, {"family", "systemLarge"}}};
    for (const QString &id : goneIds)
        list.append(QJsonObject{{"id", id}, {"kind", "Gone"}, {"family", "systemLarge"}});
    return QJsonDocument(QJsonObject{{"widgets", list}}).toJson();
}

} // namespace

// A kept widget not told before is news; the same ones, or some of them,
// are not. The notice removes the kept widgets when asked.
TEST_F(WidgetHostTest, EachNewSetOfKeptWidgetsIsToldAndTheNoticeRemovesThem)
{
    // a and b are new; b alone was told before; c is new beside b.
    const struct
    {
        QStringList gone;
        bool told;
    } starts[] = {
        {{"a", "b"}, true},
        {{"b"}, false},
        {{"b", "c"}, true},
    };
    for (const auto &start : starts) {
        SCOPED_TRACE(start.gone.join(QLatin1Char(',')).toStdString());
        writeRaw(store(), layoutKeeping(start.gone));
        WidgetHost host(bundle, store());
        host.restore({}, false);
        EXPECT_EQ(!host.layoutNotice().isEmpty(), start.told) << host.layoutNotice().toStdString();
    }

    // d is new, and this restore shows the notice as a message box.
    writeRaw(store(), layoutKeeping({"d"}));
    WidgetHost host(bundle, store());
    host.restore({});
    QMessageBox *notice = openNotice();
    ASSERT_NE(notice, nullptr);
    // The box's button that drops the kept widgets.
    auto *remove = notice->findChild<QAbstractButton *>(QStringLiteral("removeKept"));
    ASSERT_NE(remove, nullptr);
    remove->click();
    // Only widget 1 is left in the file, the notice clears and the box closes, with no copy made.
    EXPECT_EQ(elementsOf(contentsOf(store())).size(), 1);
    EXPECT_EQ(idsOf(decodeInstances(contentsOf(store()))), QStringList{"1"});
    EXPECT_TRUE(host.layoutNotice().isEmpty());
    EXPECT_TRUE(waitUntil([] { return !openNotice(); }));
    EXPECT_TRUE(backupsIn(dir.path()).isEmpty());
}

// The notice names the user's folders, and a folder's name may look like
// markup: it is shown as written, not rendered.
TEST_F(WidgetHostTest, TheNoticeShowsAFolderNameThatLooksLikeMarkupAsWritten)
{
    // A folder name holding a span with a 90 px font.
    const QString folder = dir.filePath(QStringLiteral("<span style=\"font-size:90px\">widgets"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString layout = folder + QStringLiteral("/widgets.json");
    // An unfinished layout makes the host show a notice naming the folder.
    writeRaw(layout, "{\"widgets\": [");
    WidgetHost host(bundle, layout);
    host.restore({});
    QMessageBox *notice = openNotice();
    ASSERT_NE(notice, nullptr);
    // QMessageBox's own label, found by its object name.
    auto *text = notice->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().contains(folder)) << text->text().toStdString();
    // On one line the text needs the height of its own font, not the span's.
    EXPECT_LT(text->heightForWidth(20000), 90);
    notice->close();
}

TEST_F(WidgetHostTest, AStartRemovesTheTemporaryOfASaveThatWasKilled)
{
    const QFileInfo layout(store());
    // A save temporary: a dot, the layout's name and a suffix.
    const QString leftover =
        layout.absolutePath() + QStringLiteral("/.%1.orvanta-save-Ab3dE9").arg(layout.fileName());
    writeRaw(leftover, "{\"widgets\": [");
    // Access and modification times an hour back, so the leftover is an old one.
    const timespec hourAgo[2] = {{QDateTime::currentSecsSinceEpoch() - 3600, 0},
                                 {QDateTime::currentSecsSinceEpoch() - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(leftover).constData(), hourAgo, 0), 0);
    WidgetHost host(bundle, store());
    host.restore({}, false);
    // The start deletes it.
    EXPECT_FALSE(QFileInfo::exists(leftover));
}

TEST_F(WidgetHostTest, AnOverfullLayoutPlacesABoundedNumberOfWidgets)
{
    writeRaw(store(), layoutOf(200));
    WidgetHost host(bundle, store());
    host.restore({}, false);
    // Only kMaxWidgetInstances of the 200 are placed, and the host says so.
    EXPECT_EQ(host.scheduler().instances().size(), kMaxWidgetInstances);
    EXPECT_FALSE(host.layoutNotice().isEmpty());
    // One copy, of the original 200-widget bytes.
    EXPECT_EQ(backupsIn(dir.path()).values(), QList<QByteArray>{layoutOf(200)});
    // At the limit, adding one more is refused.
    EXPECT_TRUE(host.addWidget(QStringLiteral("Alpha"), WidgetFamily::systemLarge).isEmpty());
}

// A FIFO in place of the layout would hang the host at start if opened.
TEST_F(WidgetHostTest, AFifoInPlaceOfTheLayoutIsNeitherOpenedNorReplaced)
{
    // A FIFO where the layout should be.
    ASSERT_EQ(mkfifo(QFile::encodeName(store()).constData(), 0600), 0);
    WidgetHost host(bundle, store());
    host.restore({WidgetInstance{{}, QStringLiteral("Alpha"), WidgetFamily::systemLarge, {}, {}}}, false);
    // Even the first-run widget is not placed, and the notice says the layout will not be saved.
    EXPECT_TRUE(host.scheduler().instances().isEmpty());
    EXPECT_TRUE(host.layoutNotice().contains(QStringLiteral("will not be saved")));
    EXPECT_FALSE(host.addWidget(QStringLiteral("Alpha"), WidgetFamily::systemLarge).isEmpty());
    // A widget can still be added, but the FIFO stays and no regular file takes its place.
    EXPECT_FALSE(QFileInfo(store()).isFile());
    EXPECT_TRUE(backupsIn(dir.path()).isEmpty());
}

// A drag on a full disk must not empty the layout file.
TEST(WidgetHostOnAFullDisk, AMoveThatCannotBeSavedLeavesTheLayoutAsItWas)
{
    FullDisk disk;
    ASSERT_TRUE(disk.isValid());
    FakeBundle bundle;
    const QString store = disk.folder() + QStringLiteral("/widgets.json");
    WidgetHost host(bundle, store);
    // This restore saves at once, so the file holds the layout before the move.
    host.restore({WidgetInstance{QStringLiteral("w"), QStringLiteral("Alpha"), WidgetFamily::systemLarge, {},
                                 QPoint(40, 60)}},
                 false);
    QFile file(store);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ASSERT_FALSE(before.isEmpty());

    WidgetWindow *window = host.window(QStringLiteral("w"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(host.layoutNotice().isEmpty());
    {
        // While the disk is full, the move cannot be saved.
        const FullDisk::Full full = disk.fill();
        window->move(300, 200);
        emit window->moved(QStringLiteral("w"), window->pos());
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();
    // The file keeps its old bytes and no temporary is left, hidden ones included.
    EXPECT_EQ(QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"widgets.json"});
    // Said to the user, not only on the standard error.
    EXPECT_TRUE(host.layoutNotice().contains(QStringLiteral("could not be saved"))) << host.layoutNotice().toStdString();

    // With room again the next move saves where the widget stands.
    window->move(310, 210);
    // The disk has room again once `full` is gone, so this save works.
    emit window->moved(QStringLiteral("w"), window->pos());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<WidgetInstance> saved = decodeInstances(file.readAll());
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].position, QPoint(310, 210));
}

// A widget saved where another screen had room for it, past this one's
// edge or wholly off it, comes back inside the screen it is most on.
TEST_F(WidgetHostTest, ASavedWidgetOutsideTheScreenComesBackInside)
{
    // The 364 px large widget at 840 comes back at 660, its right edge on 1024; saved at y 500 it
    // returns at 218 with its bottom on the screen's bottom; the extra large one on a vanished
    // screen ends at x 0, y 218.
    const struct
    {
        const char *id;
        WidgetFamily family;
        QPoint saved;
        QPoint restored;
    } widgets[] = {
        {"inside", WidgetFamily::systemLarge, QPoint(100, 60), QPoint(100, 60)},
        {"past the right edge", WidgetFamily::systemLarge, QPoint(840, 60), QPoint(660, 60)},
        {"below the bottom", WidgetFamily::systemLarge, QPoint(500, 500), QPoint(500, 218)},
        {"on a screen that is gone", WidgetFamily::systemExtraLarge, QPoint(-2000, 900), QPoint(0, 218)},
    };
    QList<WidgetInstance> layout;
    for (const auto &w : widgets)
        layout.append({QString::fromUtf8(w.id), QStringLiteral("Alpha"), w.family, {}, w.saved});
    writeRaw(store(), encodeInstances(layout));
    WidgetHost host(bundle, store());
    // The 1024 px wide laptop screen.
    host.setScreenStandIn(orvanta::ScreenStandIn{kLaptopScreen, std::nullopt});
    host.restore({}, false);
    for (const auto &w : widgets) {
        const WidgetWindow *window = host.window(QString::fromUtf8(w.id));
        ASSERT_NE(window, nullptr) << w.id;
        EXPECT_EQ(window->pos(), w.restored) << w.id;
    }
}

namespace {

// Enough widgets for the gallery to be taller than a small screen.
class GalleryBundle : public WidgetBundle
{
public:
    QList<WidgetDescription> widgets() const override
    {
        // Five kinds, so the gallery's content is taller than the screen.
        QList<WidgetDescription> all;
        for (const char *kind : {"Alpha", "Bravo", "Charlie", "Delta", "Echo"})
            all.append(fakeWidget(QString::fromUtf8(kind), provider));
        return all;
    }
    QList<ActionIntentType> actionIntents() const override { return {}; }
    void pinNow(std::optional<QDateTime>) override {}

    std::shared_ptr<FakeProvider> provider = std::make_shared<FakeProvider>();
};

} // namespace

// At its preferred 860x700 the gallery's last "Add" buttons would lie below
// a 1024x600 screen's edge: it fits the screen with its frame and scrolls.
TEST(WidgetHostGallery, OnASmallScreenItFitsWithItsFrameAndScrollsToItsLastButton)
{
    GalleryBundle bundle;
    WidgetHost host(bundle, QString());
    host.setScreenStandIn(orvanta::ScreenStandIn{kLaptopScreen, std::nullopt});
    host.showGallery();
    GalleryDialog *gallery = host.gallery();
    ASSERT_NE(gallery, nullptr);
    // After the frame is added to the fitted window, the framed rectangle must lie within the
    // screen.
    frameArrives(gallery->screenFit(), gallery, kThinFrame);
    const QRect framed = gallery->geometry().marginsAdded(kThinFrame);
    EXPECT_TRUE(kLaptopScreen.contains(framed)) << framed;

    auto *scroll = gallery->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    // The last widget's buttons: the lowest ones.
    const QList<QPushButton *> buttons = gallery->findChildren<QPushButton *>();
    ASSERT_FALSE(buttons.isEmpty());
    // A button's top in the gallery's coordinates.
    const auto top = [gallery](const QWidget *button) { return button->mapTo(gallery, QPoint(0, 0)).y(); };
    // The top of the lowest buttons, those of the last widget.
    const int lowest = top(*std::max_element(buttons.cbegin(), buttons.cend(),
                                             [&](const QWidget *a, const QWidget *b) { return top(a) < top(b); }));
    for (const QPushButton *button : buttons) {
        // Each button on that lowest row must be reachable by scrolling the area to its end.
        if (top(button) == lowest) {
            EXPECT_TRUE(shownAtTheEnd(scroll, button)) << button->text().toStdString();
        }
    }
    gallery->close();
}
