#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace orvanta::widgetkit {

// Starts `program` on its own, as a detached start does: in a session of
// its own, it outlives the host and takes none of the signals meant for it.
// Returns why it could not be started, or nothing when it started. When it
// then ends with a failure (an exit code other than 0, or a signal) within
// kEndedAtOnceMs of its start, `endedAtOnce` is told, once, how it ended: a
// program that starts but ends at once (a library missing, a crash) would
// otherwise end unseen. Nothing is told once `owner` is gone.
//
// Qt's own detached start cannot tell how the program ended, and a program
// started through a QProcess ends with that object.
QString startProgram(const QString &program, QObject *owner, std::function<void(const QString &how)> endedAtOnce);

// An application that starts and finds another running hands over and ends
// at once, with 0; one that shows a notice of its own ends only once the
// user has read it, well after this.
constexpr int kEndedAtOnceMs = 3000;

} // namespace orvanta::widgetkit
