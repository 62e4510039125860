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
    explicit Pool(int workers) {
        for (int i = 0; i < workers; ++i)
            threads_.emplace_back([this] { loop(); });
    }
    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    int workers() const { return int(threads_.size()); }

    void run(int y0, int y1, const std::function<void(int, int)>& band) {
        // A few bands a thread, taken as each thread comes free: a worker the system
        // holds back keeps the caller waiting for one small band at most.
        const int parts = std::min(4 * (workers() + 1), std::max(1, (y1 - y0) / MIN_ROWS));
        if (parts <= 1 || threads_.empty()) {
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
                wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
                if (stopping_)
                    return;
                seen = generation_;
            }
            takeBands();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    bool stopping_ = false;
    unsigned long generation_ = 0;
    const std::function<void(int, int)>* band_ = nullptr;
    int y0_ = 0, y1_ = 0;
    int parts_ = 0;
    int next_ = 0;
    int unfinished_ = 0;
};

// Workers besides the caller: none unless asked for. On a machine whose cores are all
// busy, a worker the system holds back keeps the frame waiting, which made the slowest
// frames slower than drawing alone (the render benchmarks under load); BD_DRAW_THREADS=N
// asks for N.
int askedWorkers() {
    const char* asked = std::getenv("BD_DRAW_THREADS");
    if (!asked)
        return 0;
    char* end = nullptr;
    const long n = std::strtol(asked, &end, 10);
    const long cores = long(std::max(1u, std::thread::hardware_concurrency()));
    if (end == asked || *end != '\0' || n < 0)
        return 0;
    return int(std::min({n, cores - 1, 8L}));
}

// Made once and never destroyed (but when replaced): the workers wait on their own while
// nothing is shared, and stay usable by whatever draws while the program ends.
Pool*& current() {
    static Pool* pool = nullptr;
    return pool;
}

Pool* pool(bool start) {
    if (start && !current())
        current() = new Pool(askedWorkers());
    return current();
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

void RowBands::setWorkerCount(int workers) {
    delete current();
    current() = new Pool(std::max(0, workers));
}

int RowBands::workerCount() {
    const Pool* running = pool(false);
    return running ? running->workers() : 0;
}

}  // namespace engine
