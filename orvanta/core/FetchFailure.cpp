/*
 * Sorts an HTTP answer that brought no document into a failure kind: transport, status, or
 * unreadable.
 */
#include "FetchFailure.h"

#include "Network.h"

namespace orvanta {

FetchFailure FetchFailure::of(const HttpResult &answer)
{
    if (answer.transportFailed)
        return noAnswer();
    if (answer.isHttpError())
        return errorStatus(answer.status);
    return unreadable();
}

} // namespace orvanta
