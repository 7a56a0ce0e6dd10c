#pragma once

#include <QString>

namespace orvanta {

// The text without leading and trailing spaces and tabs. QString::trimmed
// would also drop line breaks and other white space the texts keep.
QString trimSpacesAndTabs(const QString &text);

} // namespace orvanta
