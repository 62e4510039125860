// One decode thread, fed in order. libpng and cairo are safe on separate objects; every hand
// over of a decoder or of pixels goes through the job's lock, so the engine thread sees
// the pixels the worker wrote.
#include "render/DecodeWorker.h"

#include <cairo.h>

#include "render/PictureDecode.h"

namespace engine {

DecodeJob::DecodeJob(std::unique_ptr<PngRowDecoder> decoder) : decoder_(std::move(decoder)) {}

DecodeJob::~DecodeJob() {
    if (surface_)
        cairo_surface_destroy(surface_);
}

cairo_surface_t* DecodeJob::take() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (state_ == State::QUEUED) {
        // Not started yet: quicker to decode it here than to wait behind the others.
        state_ = State::TAKEN;
        std::unique_ptr<PngRowDecoder> decoder = std::move(decoder_);
        lock.unlock();
        return decoder ? decoder->take() : nullptr;
    }
    finished_.wait(lock, [this] { return state_ != State::RUNNING; });
    if (state_ != State::FINISHED)
        return nullptr;
    state_ = State::TAKEN;
    cairo_surface_t* surface = surface_;
    surface_ = nullptr;
    return surface;
}

void DecodeJob::cancel() {
    cairo_surface_t* unwanted = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ == State::FINISHED) {
            unwanted = surface_;
            surface_ = nullptr;
        }
        if (state_ != State::TAKEN)
            state_ = State::CANCELLED;
    }
    if (unwanted)
        cairo_surface_destroy(unwanted);
}

bool DecodeJob::isFinished() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_ == State::FINISHED;
}

bool DecodeJob::run() {
    std::unique_ptr<PngRowDecoder> decoder;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ != State::QUEUED)
            return false;
        state_ = State::RUNNING;
        decoder = std::move(decoder_);
    }
    cairo_surface_t* surface = decoder ? decoder->take() : nullptr;
    decoder.reset();
    bool wanted = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wanted = state_ == State::RUNNING;
        if (wanted) {
            surface_ = surface;
            state_ = State::FINISHED;
        }
    }
    if (!wanted && surface)
        cairo_surface_destroy(surface);
    finished_.notify_all();
    return true;
}

DecodeWorker& DecodeWorker::get() {
    static DecodeWorker worker;
    return worker;
}

DecodeWorker::~DecodeWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

std::shared_ptr<DecodeJob> DecodeWorker::submit(std::unique_ptr<PngRowDecoder> decoder) {
    auto job = std::make_shared<DecodeJob>(std::move(decoder));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(job);
        if (!thread_.joinable())
            thread_ = std::thread([this] { loop(); });
    }
    wake_.notify_one();
    return job;
}

uint64_t DecodeWorker::getDecodedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return decoded_;
}

void DecodeWorker::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void DecodeWorker::loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Jobs still queued at exit are not wanted any more.
        if (stopping_)
            return;
        std::shared_ptr<DecodeJob> job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        const bool decoded = job->run();
        job.reset();
        lock.lock();
        busy_ = false;
        if (decoded)
            ++decoded_;
        if (queue_.empty())
            idle_.notify_all();
    }
}

}  // namespace engine
