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

// Whether a load failed on an answer that came but could not be read (a
// body that does not decode, or is no document), rather than on no answer
// or an error status.
bool isUnreadableAnswer(std::exception_ptr error);

} // namespace orvanta
