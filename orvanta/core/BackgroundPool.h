#pragma once

class QThreadPool;

namespace orvanta {

// Threads for heavy work kept off the UI thread (reading large documents).
// Not Qt's global pool: the raster engine splits painting work there, so
// parses queued on it would make paints wait. Two threads at most.
QThreadPool &backgroundPool();

} // namespace orvanta
