/*
 * Renders one registered view to a PNG file, feeding it from a local fixture backend, offscreen
 * unless a platform is already set. It points the home and XDG folders at a fresh temporary folder
 * and checks the options. It then starts the fixture backend, routes the configuration to it and
 * sets the accent, all before the registry's factory builds the view. The view sits in a
 * SnapshotFrame, and the event loop runs until the view reports ready or the wait runs out, then
 * settles briefly before the frame is rendered. Argument errors exit with 2, runtime failures with
 * 1.
 */
#include "AccentSettings.h"
#include "Backdrops.h"
#include "Config.h"
#include "DarkTheme.h"
#include "FixtureBackend.h"
#include "SnapshotRegistry.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QFile>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QVBoxLayout>

using namespace orvanta;

namespace {

// The main window's background behind the view: near-black, with the
// cosmic or beach backdrop when that theme is chosen.
class SnapshotFrame : public QWidget
{
public:
    // The zero-margin layout made here is the one main() later reaches through frame.layout() to
    // add the view, so the view fills the whole frame.
    SnapshotFrame(AccentChoice accent, bool bare)
        : m_accent(accent)
        , m_bare(bare)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // With bare set nothing is painted, so the PNG keeps the transparent fill that main()
        // gives the image before rendering.
        if (m_bare)
            return;
        painter.fillRect(rect(), DarkTheme::windowBackground());
        if (m_accent == AccentChoice::cosmic)
            CosmicBackdrop::paint(painter, rect());
        else if (m_accent == AccentChoice::beach)
            BeachBackdrop::paint(painter, rect());
    }

private:
    AccentChoice m_accent;
    bool m_bare;
};

// Keeps the event loop turning for about `duration`, in slices of at most 20 ms with a 5 ms sleep
// between them so the wait does not spin; a 25 ms settle is roughly two or three slices.
void settle(std::chrono::milliseconds duration)
{
    QDeadlineTimer deadline(duration);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before QApplication is built, because the platform is chosen when it is constructed; a
    // platform the caller already chose is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Snapshots never read or write the user's own settings and caches, and
    // each run starts from empty ones, so a picture never depends on what an
    // earlier run (or a test) left there.
    const QTemporaryDir home;
    // When the temporary folder cannot be made the variables stay as they are, and only the test
    // mode below keeps writable locations apart.
    if (home.isValid()) {
        for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
            qputenv(name, QFile::encodeName(home.path()));
    }
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    QApplication::setApplicationName(QStringLiteral("OrvantaSnapshot"));
    DarkTheme::apply(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders a view with fixture data to a PNG."));
    parser.addHelpOption();
    const QCommandLineOption viewOption(QStringLiteral("view"), QStringLiteral("View to render."), QStringLiteral("name"));
    const QCommandLineOption accentOption(QStringLiteral("accent"), QStringLiteral("Accent theme raw value."),
                                          QStringLiteral("raw"), QStringLiteral("lime"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Width x height in pixels."),
                                        QStringLiteral("WxH"), QStringLiteral("960x700"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("PNG file to write."), QStringLiteral("path"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"), QStringLiteral("Device pixel ratio."),
                                         QStringLiteral("ratio"), QStringLiteral("1"));
    const QCommandLineOption waitOption(QStringLiteral("wait"), QStringLiteral("Longest wait for the view, in ms."),
                                        QStringLiteral("ms"), QStringLiteral("8000"));
    const QCommandLineOption bareOption(QStringLiteral("bare"), QStringLiteral("No window background."));
    const QCommandLineOption listOption(QStringLiteral("list"), QStringLiteral("List the views."));
    parser.addOptions({viewOption, accentOption, sizeOption, outOption, scaleOption, waitOption, bareOption, listOption});
    // process() ends the program itself on --help or an unknown option.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    // Checked before anything else, so --list needs no --view or --out.
    if (parser.isSet(listOption)) {
        for (const SnapshotEntry &entry : SnapshotRegistry::entries())
            out << entry.name << "\t" << entry.description << Qt::endl;
        return 0;
    }
    const SnapshotEntry *entry = SnapshotRegistry::find(parser.value(viewOption));
    if (!entry) {
        err << "snapshot: unknown view \"" << parser.value(viewOption) << "\"; --list shows them" << Qt::endl;
        return 2;
    }
    const std::optional<AccentChoice> accent = AccentChoice::fromRawValue(parser.value(accentOption));
    if (!accent) {
        err << "snapshot: unknown accent \"" << parser.value(accentOption) << "\"" << Qt::endl;
        return 2;
    }
    const QStringList dimensions = parser.value(sizeOption).split(QLatin1Char('x'));
    // "960x700" splits into two parts and gives 960×700; "960" or "1x2x3" gives a null size, and a
    // part that is not a number becomes 0, so each of these fails the isEmpty check.
    const QSize size = dimensions.size() == 2 ? QSize(dimensions[0].toInt(), dimensions[1].toInt()) : QSize();
    if (size.isEmpty()) {
        err << "snapshot: --size takes WIDTHxHEIGHT" << Qt::endl;
        return 2;
    }
    if (!parser.isSet(outOption)) {
        err << "snapshot: --out is required" << Qt::endl;
        return 2;
    }

    FixtureBackend backend(QStringLiteral(ORVANTA_SNAPSHOT_FIXTURE_DIR));
    // A result of 0 is taken as failure to listen.
    if (backend.listenOnLoopback(0) == 0) {
        err << "snapshot: the fixture backend cannot listen" << Qt::endl;
        return 1;
    }
    // Both are set before the factory runs, so widgets it makes see the fixture backend and the
    // chosen accent from the start.
    Config::setBackendBaseUrlForTesting(backend.baseUrl());
    AccentSettings::instance().setAccentRaw(accent->rawValue());

    const SnapshotContext context{*accent, size, QStringLiteral(ORVANTA_SNAPSHOT_FIXTURE_DIR)};
    SnapshotFrame frame(*accent, parser.isSet(bareOption));
    const SnapshotView view = entry->factory(context);
    if (!view.widget) {
        err << "snapshot: the view \"" << entry->name << "\" made no widget" << Qt::endl;
        return 1;
    }
    frame.layout()->addWidget(view.widget);
    frame.resize(size);
    frame.show();

    // A --wait that is not a number reads as 0, so the deadline has already expired and the loop
    // below never waits; a view without isReady also skips straight to the final settle.
    QDeadlineTimer deadline(std::chrono::milliseconds(parser.value(waitOption).toInt()));
    while (view.isReady && !view.isReady() && !deadline.hasExpired())
        settle(std::chrono::milliseconds(25));
    if (view.isReady && !view.isReady())
        err << "snapshot: the view was not ready in time; taking the picture anyway" << Qt::endl;
    // Runs after readiness either way, giving queued layout and paint events a chance before the
    // picture is taken.
    settle(std::chrono::milliseconds(250));

    // Text that is not a number reads as 0 and is raised to 0.5; at ratio 2 a 960x700 size becomes
    // a 1920x1400 image, while the device pixel ratio lets render() keep drawing in 960x700
    // logical coordinates.
    const qreal ratio = std::max(0.5, parser.value(scaleOption).toDouble());
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    frame.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    if (!image.save(parser.value(outOption), "PNG")) {
        err << "snapshot: cannot write " << parser.value(outOption) << Qt::endl;
        return 1;
    }
    out << "snapshot: wrote " << parser.value(outOption) << Qt::endl;
    return 0;
}
