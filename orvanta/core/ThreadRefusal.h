#pragma once

#include <QString>

namespace orvanta {

// A thread the system refuses to start (a tight memory or process limit)
// leaves its work undone for good: the display connection's reader, so the
// window never shows or stays black, or a read that never ends. Qt only
// logs the refusal and runs on; the application and the widget host end at
// once with a message instead.

// Watches for refused threads from now on; first thing in main, before any
// thread is started. `program` is how the message names the program.
void exitWhenAThreadIsRefused(const char *program = "Orvanta");

// Says why on the standard error and ends the process, from any thread.
// Nothing is lost: every document is replaced whole or not at all.
[[noreturn]] void exitForARefusedThread(const QString &reason);

} // namespace orvanta
