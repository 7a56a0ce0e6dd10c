#pragma once

#include "FixtureBackend.h"

#include <QList>

// The ways the backend goes down that every face must come through alike:
// it shows the failure, keeps what it had, and recovers on the next good
// answer.
struct Outage
{
    const char *name;
    void (*begin)(FixtureBackend &backend);
    // What every face's status calls it: "Offline" only when no answer
    // comes, "Server error (HTTP 503)" for an error status, "Can't read
    // scores" for an answer that cannot be read.
    const char *named = "Offline";
    // An answer comes but cannot be read: no network fault.
    bool answerUnreadable = false;
    // Nothing comes in time: where a face shows why, it names a time-out.
    bool timesOut = false;
};

// Connection refused, a server error (503), a page of HTML with status 200,
// answers with status 200 whose body cannot be read (damaged gzip, empty
// gzip, gzip cut short within its length, a decompression bomb, a length
// past every limit), and a server that never answers (requests made
// during the outage time out within a second).
const QList<Outage> &outages();
// Every path answers from its fixtures again, at the callers' own time-outs.
void endOutage(FixtureBackend &backend);
