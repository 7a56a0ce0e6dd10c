#pragma once

#include <QtGlobal>

namespace orvanta {

// The longest id, name and image address taken from a document, in UTF-16
// units. Real ones are far shorter, so a longer one is damage. They keep the
// lists stored from them (favourite teams, followed players) far below what
// the stores read back.
inline constexpr qsizetype kMaxIdLength = 200;
inline constexpr qsizetype kMaxNameLength = 200;
inline constexpr qsizetype kMaxAddressLength = 1024;

} // namespace orvanta
