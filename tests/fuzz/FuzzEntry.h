#pragma once

#include <cstddef>
#include <cstdint>

namespace orvanta::fuzz {

// Feeds one input to every reader of the data library and aborts when a
// reader breaks one of the rules its callers rely on. The libFuzzer entry
// and the corpus replay test both call it.
void readEverything(const std::uint8_t *data, std::size_t size);

} // namespace orvanta::fuzz
