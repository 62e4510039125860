// A few decode threads fed in order, file reads first. libpng and cairo are safe on
// separate objects; every hand over of a path, bytes or pixels goes through the job's lock,
// so whoever takes them sees what the one who made them wrote.
//
// Waking a sleeping thread can cost the thread that wakes it from tens of microseconds to
// over a millisecond on a loaded machine, far more than a frame's logic may take: the game
// thread only ever wakes one when none is looking for work. After its last job one thread
// keeps looking, every millisecond for a second, and the threads wake and start one another.
#include "render/DecodeWorker.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include "engine/FileUtils.h"
#include "render/PictureDecode.h"

namespace engine {

namespace {
std::atomic<uint64_t> takenUnstarted{0};
std::atomic<uint64_t> waited{0};
std::atomic<uint64_t> waitedNanoseconds{0};

constexpr auto LOOK_INTERVAL = std::chrono::milliseconds(1);
constexpr auto LOOK_WINDOW = std::chrono::seconds(1);

// Cores beside the game's own thread, as long as there is one to spare.
int defaultThreadLimit() {
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 4);
}
}  // namespace

DecodeJob::DecodeJob(std::string fullPath) : phase_(Phase::READ), path_(std::move(fullPath)) {}

DecodeJob::DecodeJob(std::unique_ptr<PngRowDecoder> decoder)
    : phase_(Phase::DECODE), decoder_(std::move(decoder)) {}

DecodeJob::~DecodeJob() {
    if (surface_)
        cairo_surface_destroy(surface_);
}

void DecodeJob::readAndCheck() {
    std::vector<uint8_t> bytes = FileUtils::readFullPath(path_);
    int width = 0, height = 0;
    if (bytes.empty() || !readPngSize(bytes, &width, &height))
        return;
    file_.bytes = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    file_.width = width;
    file_.height = height;
}

cairo_surface_t* DecodeJob::decode() {
    std::unique_ptr<PngRowDecoder> decoder = std::move(decoder_);
    if (!decoder && file_.isPicture())
        decoder = std::make_unique<PngRowDecoder>(file_.bytes);
    return decoder ? decoder->take() : nullptr;
}

void DecodeJob::readHere(std::unique_lock<std::mutex>& lock) {
    busy_ = true;
    lock.unlock();
    readAndCheck();
    lock.lock();
    busy_ = false;
    // Still wanted: decoded next, or done when there is nothing to decode.
    if (phase_ == Phase::READ)
        phase_ = file_.isPicture() ? Phase::DECODE : Phase::FINISHED;
    idle_.notify_all();
}

DecodeJob::File DecodeJob::file() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (phase_ == Phase::READ) {
        if (busy_)
            idle_.wait(lock);
        else
            readHere(lock);
    }
    return file_;
}

cairo_surface_t* DecodeJob::take() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (phase_ == Phase::READ) {
        lock.unlock();
        file();
        lock.lock();
    }
    if (phase_ == Phase::DECODE && !busy_) {
        // Not started yet: quicker to decode it here than to wait behind the others.
        phase_ = Phase::TAKEN;
        lock.unlock();
        takenUnstarted.fetch_add(1, std::memory_order_relaxed);
        return decode();
    }
    if (phase_ == Phase::DECODE) {
        const auto start = std::chrono::steady_clock::now();
        idle_.wait(lock, [this] { return phase_ != Phase::DECODE; });
        waited.fetch_add(1, std::memory_order_relaxed);
        waitedNanoseconds.fetch_add(uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                 std::chrono::steady_clock::now() - start)
                                                 .count()),
                                    std::memory_order_relaxed);
    }
    if (phase_ != Phase::FINISHED)
        return nullptr;
    phase_ = Phase::TAKEN;
    cairo_surface_t* surface = surface_;
    surface_ = nullptr;
    return surface;
}

void DecodeJob::cancel() {
    cairo_surface_t* unwanted = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (phase_ == Phase::FINISHED) {
            unwanted = surface_;
            surface_ = nullptr;
        }
        if (phase_ != Phase::TAKEN)
            phase_ = Phase::CANCELLED;
    }
    if (unwanted)
        cairo_surface_destroy(unwanted);
}

bool DecodeJob::isRead() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return phase_ != Phase::READ;
}

bool DecodeJob::isFinished() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return phase_ == Phase::FINISHED;
}

void DecodeJob::runRead(bool* decodeNext) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The engine thread reading it wants it decoded too: waited for, then queued.
    idle_.wait(lock, [this] { return !busy_; });
    if (phase_ == Phase::READ)
        readHere(lock);
    *decodeNext = phase_ == Phase::DECODE;
}

bool DecodeJob::runDecode() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (phase_ != Phase::DECODE || busy_)
            return false;
        busy_ = true;
    }
    cairo_surface_t* surface = decode();
    bool wanted = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        busy_ = false;
        wanted = phase_ == Phase::DECODE;
        if (wanted) {
            surface_ = surface;
            phase_ = Phase::FINISHED;
        }
    }
    if (!wanted && surface)
        cairo_surface_destroy(surface);
    idle_.notify_all();
    return true;
}

DecodeWorker& DecodeWorker::get() {
    static DecodeWorker worker(defaultThreadLimit());
    return worker;
}

DecodeWorker::DecodeWorker(int threads) : limit_(std::max(1, threads)) {}

DecodeWorker::~DecodeWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    look_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void DecodeWorker::enqueue(std::deque<std::shared_ptr<DecodeJob>>& queue,
                           std::shared_ptr<DecodeJob> job) {
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue.push_back(std::move(job));
        // The first thread; the others are started by the threads themselves.
        if (threads_.empty())
            threads_.emplace_back([this] { loop(); });
        else
            wake = !looking_ && sleeping_ > 0;
    }
    if (wake)
        wake_.notify_one();
}

bool DecodeWorker::hasJobs() const {
    return !reads_.empty() || !decodes_.empty();
}

void DecodeWorker::waitForJobs(std::unique_lock<std::mutex>& lock) {
    if (!looking_) {
        looking_ = true;
        const auto end = std::chrono::steady_clock::now() + LOOK_WINDOW;
        while (!stopping_ && !hasJobs() && std::chrono::steady_clock::now() < end)
            look_.wait_for(lock, LOOK_INTERVAL);
        looking_ = false;
    }
    if (stopping_ || hasJobs())
        return;
    ++sleeping_;
    wake_.wait(lock, [this] { return stopping_ || hasJobs(); });
    --sleeping_;
}

void DecodeWorker::shareJobs() {
    if (!hasJobs() || stopping_)
        return;
    if (sleeping_ > 0)
        wake_.notify_one();
    else if (!looking_ && int(threads_.size()) < limit_)
        threads_.emplace_back([this] { loop(); });
}

std::shared_ptr<DecodeJob> DecodeWorker::submitFile(std::string fullPath) {
    auto job = std::make_shared<DecodeJob>(std::move(fullPath));
    enqueue(reads_, job);
    return job;
}

std::shared_ptr<DecodeJob> DecodeWorker::submit(std::unique_ptr<PngRowDecoder> decoder) {
    auto job = std::make_shared<DecodeJob>(std::move(decoder));
    enqueue(decodes_, job);
    return job;
}

uint64_t DecodeWorker::getDecodedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return decoded_;
}

int DecodeWorker::getThreadCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(threads_.size());
}

uint64_t DecodeWorker::getTakenUnstartedCount() {
    return takenUnstarted.load(std::memory_order_relaxed);
}

uint64_t DecodeWorker::getWaitedCount() {
    return waited.load(std::memory_order_relaxed);
}

double DecodeWorker::getWaitedSeconds() {
    return double(waitedNanoseconds.load(std::memory_order_relaxed)) * 1e-9;
}

void DecodeWorker::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return reads_.empty() && decodes_.empty() && busy_ == 0; });
}

void DecodeWorker::loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (!hasJobs())
            waitForJobs(lock);
        // Jobs still queued at exit are not wanted any more.
        if (stopping_)
            return;
        const bool read = !reads_.empty();
        std::deque<std::shared_ptr<DecodeJob>>& queue = read ? reads_ : decodes_;
        std::shared_ptr<DecodeJob> job = std::move(queue.front());
        queue.pop_front();
        ++busy_;
        // More jobs than this thread: another one takes the next.
        shareJobs();
        lock.unlock();
        bool decodeNext = false;
        bool decoded = false;
        if (read)
            job->runRead(&decodeNext);
        else
            decoded = job->runDecode();
        if (!decodeNext)
            job.reset();
        lock.lock();
        --busy_;
        if (decodeNext)
            decodes_.push_back(std::move(job));
        if (decoded)
            ++decoded_;
        if (reads_.empty() && decodes_.empty() && busy_ == 0)
            idle_.notify_all();
    }
}

}  // namespace engine
