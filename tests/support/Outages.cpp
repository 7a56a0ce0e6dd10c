#include "Outages.h"

#include "Network.h"

#include <chrono>

using namespace std::chrono_literals;

const QList<Outage> &outages()
{
    using Response = FixtureBackend::Response;
    static const QList<Outage> list{
        {"connection refused", [](FixtureBackend &backend) { backend.refuseConnections(); }},
        {"status 500",
         [](FixtureBackend &backend) {
             backend.failEverything(Response::withStatus(500, R"({"error":"internal error"})"));
         }},
        {"200 with HTML",
         [](FixtureBackend &backend) {
             backend.failEverything(
                 Response::withStatus(200, "<html><body>Service Unavailable</body></html>", "text/html"));
         },
         true},
        // A whole answer whose compressed stream does not inflate: as
        // unreadable as the page above, and no network fault either.
        {"200 with a damaged gzip body",
         [](FixtureBackend &backend) { backend.failEverything(Response::json("{}").gzippedAndDamaged()); }, true},
        {"time-out",
         [](FixtureBackend &backend) {
             orvanta::setTimeoutCapForTesting(1s);
             backend.failEverything(Response::json("{}").delayed(5000));
         }},
    };
    return list;
}

void endOutage(FixtureBackend &backend)
{
    orvanta::setTimeoutCapForTesting(std::nullopt);
    backend.clearFault();
}
