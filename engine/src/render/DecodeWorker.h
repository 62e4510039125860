// Picture files decoded on a thread of their own while the game plays. The thread only
// ever sees the job's own bytes and pixels: the texture that asked for the job takes the
// finished pixels on the engine thread, when they are first used, so what is drawn and
// when never depends on how far the thread got.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class PngRowDecoder;

class DecodeJob {
  public:
    explicit DecodeJob(std::unique_ptr<PngRowDecoder> decoder);
    ~DecodeJob();
    DecodeJob(const DecodeJob&) = delete;
    DecodeJob& operator=(const DecodeJob&) = delete;

    // The decoded pixels, now the caller's; null when the bytes do not decode. A job the
    // thread has not started is decoded here and then (the thread skips it), one it is
    // decoding is waited for. Once only.
    cairo_surface_t* take();
    // No longer wanted: skipped when not started, its pixels freed when done.
    void cancel();
    // True once the thread has finished it (whether or not it decoded).
    bool isFinished() const;

  private:
    friend class DecodeWorker;
    enum class State { QUEUED, RUNNING, FINISHED, TAKEN, CANCELLED };
    // On the worker thread: false when the job was skipped.
    bool run();

    mutable std::mutex mutex_;
    std::condition_variable finished_;
    State state_ = State::QUEUED;
    // Touched only by whoever moved the job out of QUEUED.
    std::unique_ptr<PngRowDecoder> decoder_;
    cairo_surface_t* surface_ = nullptr;
};

class DecodeWorker {
  public:
    // The process's worker; its thread starts with the first job.
    static DecodeWorker& get();
    ~DecodeWorker();
    DecodeWorker(const DecodeWorker&) = delete;
    DecodeWorker& operator=(const DecodeWorker&) = delete;

    // Queues the decoder's picture behind the jobs before it.
    std::shared_ptr<DecodeJob> submit(std::unique_ptr<PngRowDecoder> decoder);
    // Jobs the thread has run (not skipped) since start.
    uint64_t getDecodedCount() const;
    // Blocks until every job queued so far is finished or skipped (tests, benchmarks).
    void waitIdle();

  private:
    DecodeWorker() = default;
    void loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<DecodeJob>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    uint64_t decoded_ = 0;
    std::thread thread_;
};

}  // namespace engine
