#pragma once

#include "PageLoadFailure.h"

#include <QString>

#include <exception>

namespace orvanta {

// A failed coach or crew load: not found when the backend answered 404,
// or its own message says 404. A timeout or decoding error whose text
// happens to hold those digits is an ordinary failure.
PageLoadFailure describePersonPageFailure(std::exception_ptr error);

} // namespace orvanta
