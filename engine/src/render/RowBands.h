// Pixel work over many rows split into bands run side by side: on the calling thread and
// worker threads when some are asked for (BD_DRAW_THREADS, none by default), started by
// the first job large enough to share. Each band's rows are written by one thread only;
// what the bands read must not change until run() returns.
#pragma once

#include <functional>

namespace engine {

class RowBands {
  public:
    // Rows of at least this many pixels in all are worth sharing out.
    static constexpr long SHARED_PIXELS = 24 * 1024;
    // Runs band(from, to) over the rows [y0, y1) cut into bands and returns once every one
    // has run; a small job (under SHARED_PIXELS for `width` pixels a row) runs at once on
    // the calling thread, as one band. Not reentrant: a band must not call run().
    static void run(int y0, int y1, int width, const std::function<void(int, int)>& band);
    // Threads that take bands besides the caller (0 until the first shared job).
    static int workerCount();
    // Replaces the workers with `workers` new ones; not while a job runs.
    static void setWorkerCount(int workers);
};

}  // namespace engine
