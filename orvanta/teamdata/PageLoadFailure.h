#pragma once

#include "FetchFailure.h"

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

// Why a load failed: no answer, an error status, or an answer that came
// but could not be read (a body that does not decode, or is no document).
FetchFailure fetchFailureOf(std::exception_ptr error);

} // namespace orvanta
