/*
 * Turns a captured load exception into page text or a failure reason by rethrowing it and matching
 * its type. The catch clauses are tried in order: backend, transport and decode errors first, then
 * any standard exception, then anything else.
 */
#include "PageLoadFailure.h"

#include "JsonDecoder.h"
#include "Network.h"
#include "V1Client.h"

namespace orvanta {

PageLoadFailure describePageLoadFailure(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const V1Error &e) {
        return {e.description(), e.isNotFound()};
    } catch (const TransportError &e) {
        return {e.text(), false};
    } catch (const DecodeError &e) {
        return {e.message(), false};
    } catch (const std::exception &e) {
        return {QString::fromUtf8(e.what()), false};
    } catch (...) {
        return {QStringLiteral("Unknown error"), false};
    }
}

FetchFailure fetchFailureOf(std::exception_ptr error)
{
    // No exception gives the default value, which isOffline() reads as not failed.
    if (!error)
        return FetchFailure();
    try {
        std::rethrow_exception(error);
    } catch (const DecodeError &) {
        return FetchFailure::unreadable();
    } catch (const V1Error &e) {
        // A backend error with a status below 400 counts as no answer rather than an error status.
        if (e.status() >= 400)
            return FetchFailure::errorStatus(e.status());
        return FetchFailure::noAnswer();
    } catch (...) {
        return FetchFailure::noAnswer();
    }
}

} // namespace orvanta
