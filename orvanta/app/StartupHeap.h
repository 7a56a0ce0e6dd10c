#pragma once

namespace orvanta {

// Backs the main heap with huge pages where the system offers them. Called
// once, first thing in main, before any other thread exists.
void prepareStartupHeap();

} // namespace orvanta
