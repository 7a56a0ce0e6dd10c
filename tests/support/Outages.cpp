#include "Outages.h"

#include "Network.h"

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Blanks enough to pass every byte limit, made once for every test.
const FixtureBackend::Response &bomb()
{
    static const FixtureBackend::Response response = FixtureBackend::Response::gzipBomb(16LL * 1024 * 1024);
    return response;
}

} // namespace

const QList<Outage> &outages()
{
    using Response = FixtureBackend::Response;
    static const QList<Outage> list{
        {"connection refused", [](FixtureBackend &backend) { backend.refuseConnections(); }},
        // The server answers, with an error: no network fault either, and
        // named as the server's error.
        {"status 503",
         [](FixtureBackend &backend) {
             backend.failEverything(Response::withStatus(503, R"({"error":"service unavailable"})"));
         },
         "Server error (HTTP 503)"},
        {"200 with HTML",
         [](FixtureBackend &backend) {
             backend.failEverything(
                 Response::withStatus(200, "<html><body>Service Unavailable</body></html>", "text/html"));
         },
         "Can't read scores", true},
        // A whole answer whose compressed stream does not inflate: as
        // unreadable as the page above, and no network fault either.
        {"200 with a damaged gzip body",
         [](FixtureBackend &backend) { backend.failEverything(Response::json("{}").gzippedAndDamaged()); },
         "Can't read scores", true},
        // The server answers, with nothing that can be read: a body
        // labelled gzip that is empty, a stream cut short within the length
        // it was sent with, one that expands past every size limit, and a
        // document declared larger than any limit.
        {"200 labelled gzip with an empty body",
         [](FixtureBackend &backend) { backend.failEverything(Response::json("{}").labelledGzipButEmpty()); },
         "Can't read scores", true},
        {"200 with a gzip body cut short within its length",
         [](FixtureBackend &backend) {
             backend.failEverything(Response::json(R"({"events":[],"g":[]})").gzippedAndCutWithinLength());
         },
         "Can't read scores", true},
        {"200 with a decompression bomb",
         [](FixtureBackend &backend) { backend.failEverything(bomb()); }, "Can't read scores", true},
        {"200 declaring a document past every size limit",
         [](FixtureBackend &backend) {
             backend.failEverything(Response::json("{}").declaringLength(64LL * 1024 * 1024));
         },
         "Can't read scores", true},
        // Never answered, not even late: a request already under way when
        // the outage begins, sent before the cap, times out at its own
        // time-out instead of reading a late answer as one it cannot read.
        {"time-out",
         [](FixtureBackend &backend) {
             orvanta::setTimeoutCapForTesting(1s);
             backend.failEverything(Response::json("{}").heldBack());
         },
         "Offline", false, true},
    };
    return list;
}

void endOutage(FixtureBackend &backend)
{
    orvanta::setTimeoutCapForTesting(std::nullopt);
    backend.clearFault();
}
