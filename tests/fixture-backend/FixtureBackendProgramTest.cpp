/*
 * Runs the built fixture-backend program as a child process and checks what it writes and how it
 * exits. The first test works through a table of argument lists and waits for each run to end by
 * itself; a run that outlasts the wait is killed, so a program that goes on serving fails the test
 * instead of hanging it. The second test writes a state file whose start lies two days back,
 * starts a demo, reads output until it is listening or has ended, then kills it and counts the
 * lines saying a new day starts. Both runs get textConsole's environment.
 */
#include "BackendTest.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The program as a text console runs it: no display to connect to.
QProcessEnvironment textConsole()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only these display variables are dropped; everything else of the caller's environment is
    // passed on unchanged.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

} // namespace

// Help and the version are answered; an option, an argument or a port it
// cannot use is refused with the usage, and nothing is served.
TEST(FixtureBackendProgram, AnswersItsOptionsAndRefusesWhatItCannotUse)
{
    // Each row gives the arguments, the exit code expected, and a piece of text that standard
    // output and standard error must each contain; refused rows expect exit code 2 and name the
    // bad word or the option in the error text.
    const struct
    {
        QStringList arguments;
        int exitCode;
        QByteArray out;
        QByteArray error;
    } rows[] = {
        {{"--help"}, 0, "--demo-state", ""},
        {{"-h"}, 0, "--port", ""},
        {{"--version"}, 0, "fixture-backend 0.1.0", ""},
        {{"--bogus"}, 2, "", "--port"},
        {{"--port", "0", "somewhere"}, 2, "", "somewhere"},
        {{"--port", "abc"}, 2, "", "abc"},
        {{"--port", "99999"}, 2, "", "99999"},
        {{"--port=65536"}, 2, "", "65536"},
        {{"--port", "-1"}, 2, "", "-1"},
        {{"--port", " 80"}, 2, "", "--port"},
        {{"--port", ""}, 2, "", "--port"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString());
        QProcess backend;
        backend.setProcessEnvironment(textConsole());
        backend.start(QStringLiteral(ORVANTA_FIXTURE_BACKEND_BINARY), row.arguments);
        // A run that has not ended is killed and reaped first, so its output can still be read and
        // shown in the failure below.
        const bool ended = waitUntil([&] { return backend.state() == QProcess::NotRunning; });
        if (!ended) {
            backend.kill();
            backend.waitForFinished(30000);
        }
        const QByteArray out = backend.readAllStandardOutput();
        const QByteArray error = backend.readAllStandardError();
        // Asserted only after reading, so the message shows what a program that kept serving
        // printed.
        ASSERT_TRUE(ended) << "it serves: " << out.toStdString();
        EXPECT_EQ(backend.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(backend.exitCode(), row.exitCode) << error.toStdString();
        EXPECT_TRUE(out.contains(row.out)) << out.toStdString();
        EXPECT_TRUE(error.contains(row.error)) << error.toStdString();
        // No row, not even help or version, may get as far as listening.
        EXPECT_FALSE(out.contains("listening")) << out.toStdString();
    }
}

// A demo day kept from an earlier day is not gone on with: the program
// says in one line that a new one starts.
TEST(FixtureBackendProgram, SaysWhenTheKeptDemoDayStartsAnew)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString state = dir.filePath(QStringLiteral("demo-start.json"));
    QFile file(state);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two whole days back lies on an earlier local day in any time zone, so the kept start cannot
    // be resumed.
    const QDateTime twoDaysAgo = QDateTime::currentDateTimeUtc().addDays(-2);
    file.write("{\"startMs\": " + QByteArray::number(twoDaysAgo.toMSecsSinceEpoch()) + "}");
    file.close();

    QProcess backend;
    backend.setProcessEnvironment(textConsole());
    backend.start(QStringLiteral(ORVANTA_FIXTURE_BACKEND_BINARY),
                  {"--port", "0", "--quiet", "--demo", "--demo-state", state});
    QByteArray out;
    // Output is added up on each poll, because readAllStandardOutput hands over only what came
    // since the last read.
    EXPECT_TRUE(waitUntil([&] {
        out += backend.readAllStandardOutput();
        return out.contains("listening") || backend.state() == QProcess::NotRunning;
    }));
    // A demo that is listening keeps serving, so it is always killed here.
    backend.kill();
    backend.waitForFinished(30000);
    EXPECT_TRUE(out.contains("listening")) << backend.readAllStandardError().toStdString();
    QList<QByteArray> anew;
    for (const QByteArray &line : out.split('\n')) {
        if (line.contains("starts now"))
            anew.append(line);
    }
    // Exactly one line may say the day starts now; none or a repeat both fail.
    ASSERT_EQ(anew.size(), 1) << out.toStdString();
    // The line must name the kept start's date, in this machine's local time, as yyyy-MM-dd.
    EXPECT_TRUE(anew[0].contains(twoDaysAgo.toLocalTime().toString(QStringLiteral("yyyy-MM-dd")).toUtf8()))
        << anew[0].toStdString();
}
