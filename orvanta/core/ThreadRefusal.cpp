/*
 * Installs a Qt message handler that matches the two QThread::start failure warnings and ends the
 * process with an explanation on standard error. Every other message is handed to the previously
 * installed handler, if there is one.
 */
#include "ThreadRefusal.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace orvanta {

namespace {

// Set by exitWhenAThreadIsRefused and read by the handler on whichever thread logs.
QtMessageHandler previousHandler = nullptr;
const char *programName = "Orvanta";

// What QThread::start logs when no thread came of it.
bool isRefusedThread(QtMsgType type, const QString &message)
{
    return (type == QtCriticalMsg || type == QtWarningMsg)
        && (message.startsWith(QLatin1String("QThread::start: Thread creation error"))
            || message.startsWith(QLatin1String("QThread::start: Thread stack size error")));
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isRefusedThread(type, message))
        exitForARefusedThread(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

void exitWhenAThreadIsRefused(const char *program)
{
    programName = program;
    // Keeping the previous handler lets ordinary log output reach its existing destination.
    previousHandler = qInstallMessageHandler(handleMessage);
}

void exitForARefusedThread(const QString &reason)
{
    std::fprintf(stderr,
                 "%s: the system refused to start a thread (%s), and %s cannot work without it, so it ends now. "
                 "Free some memory or raise this session's memory and process limits, then start %s again.\n",
                 programName, qPrintable(reason), programName, programName);
    // Flushed by hand because _Exit skips the stdio flushing that exit performs.
    std::fflush(stderr);
    // Other threads may be running: no exit handlers or static destructors.
    std::_Exit(EXIT_FAILURE);
}

} // namespace orvanta
