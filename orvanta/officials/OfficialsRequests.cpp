/*
 * Starts from the generic page-load description, then tests the error's type to decide only its
 * notFound flag.
 */
#include "OfficialsRequests.h"

#include "V1Client.h"

namespace orvanta {

PageLoadFailure describePersonPageFailure(std::exception_ptr error)
{
    PageLoadFailure failure = describePageLoadFailure(error);
    try {
        // Rethrowing is how the stored exception's type is tested; an exception of any other type
        // leaves notFound false.
        std::rethrow_exception(error);
    } catch (const V1Error &e) {
        failure.notFound = e.kind() == V1Error::Kind::Server
            && (e.status() == 404 || e.message().contains(QLatin1String("404")));
    } catch (...) {
        failure.notFound = false;
    }
    return failure;
}

} // namespace orvanta
