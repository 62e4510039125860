// A small pool of threads taking bands of rows, the caller taking its share.
#include "render/RowBands.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

class Pool {
  public:
    Pool() {
        // A few cores besides the game's: more only adds waking costs for frame-sized work.
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        int workers = int(std::min(3u, cores - 1));
        // BD_DRAW_THREADS sets how many (0: the caller draws alone), for measuring.
        if (const char* asked = std::getenv("BD_DRAW_THREADS")) {
            char* end = nullptr;
            const long n = std::strtol(asked, &end, 10);
            if (end != asked && *end == '\0' && n >= 0 && n <= 16)
                workers = int(n);
        }
        for (int i = 0; i < workers; ++i)
            threads_.emplace_back([this] { loop(); });
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    int workers() const { return int(threads_.size()); }

    void run(int y0, int y1, const std::function<void(int, int)>& band) {
        // A few bands a thread, taken as each thread comes free: a worker the system
        // holds back keeps the caller waiting for one small band at most.
        const int parts = std::min(4 * (workers() + 1), std::max(1, (y1 - y0) / MIN_ROWS));
        if (parts <= 1) {
            band(y0, y1);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            band_ = &band;
            y0_ = y0;
            y1_ = y1;
            parts_ = parts;
            next_ = 0;
            unfinished_ = parts;
            ++generation_;
        }
        wake_.notify_all();
        takeBands();
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return unfinished_ == 0; });
        band_ = nullptr;
    }

  private:
    static constexpr int MIN_ROWS = 8;

    // Runs bands of the current job until none is left.
    void takeBands() {
        for (;;) {
            int part = 0;
            const std::function<void(int, int)>* band = nullptr;
            int from = 0, to = 0;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (!band_ || next_ >= parts_)
                    return;
                part = next_++;
                band = band_;
                const long rows = y1_ - y0_;
                from = y0_ + int(rows * part / parts_);
                to = y0_ + int(rows * (part + 1) / parts_);
            }
            (*band)(from, to);
            std::lock_guard<std::mutex> lock(mutex_);
            if (--unfinished_ == 0)
                done_.notify_one();
        }
    }

    void loop() {
        unsigned long seen = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [&] { return generation_ != seen; });
                seen = generation_;
            }
            takeBands();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    unsigned long generation_ = 0;
    const std::function<void(int, int)>* band_ = nullptr;
    int y0_ = 0, y1_ = 0;
    int parts_ = 0;
    int next_ = 0;
    int unfinished_ = 0;
};

// Started once and never stopped: the workers wait on their own while nothing is shared,
// and stay usable by whatever draws while the program ends.
Pool* pool(bool start) {
    static Pool* started = nullptr;
    if (start && !started)
        started = new Pool();
    return started;
}

}  // namespace

void RowBands::run(int y0, int y1, int width, const std::function<void(int, int)>& band) {
    if (y1 <= y0)
        return;
    if (long(y1 - y0) * width < SHARED_PIXELS) {
        band(y0, y1);
        return;
    }
    pool(true)->run(y0, y1, band);
}

int RowBands::workerCount() {
    const Pool* running = pool(false);
    return running ? running->workers() : 0;
}

}  // namespace engine
