#pragma once

#include <chrono>

namespace orvanta::widgets {

// How soon a widget whose load failed asks for a new timeline, instead of
// its usual 15 or 30 minutes (or the end of its pages), so that it recovers
// soon after the backend does.
inline constexpr std::chrono::seconds kFailedLoadRetry = std::chrono::minutes(2);

} // namespace orvanta::widgets
