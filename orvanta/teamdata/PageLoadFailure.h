#pragma once

#include <QString>

#include <exception>

namespace orvanta {

// What a page shows for a load that failed: the error's own text, and
// whether the backend said the page does not exist (status 404).
struct PageLoadFailure
{
    QString text;
    bool notFound = false;
};

PageLoadFailure describePageLoadFailure(std::exception_ptr error);

} // namespace orvanta
