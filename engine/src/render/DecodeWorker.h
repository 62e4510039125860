// Picture files read, checked and decoded on a few threads of their own while the game
// plays. A thread only ever sees the job's own path, bytes and pixels: the engine thread
// takes what a job found (the file's size, its pixels) when it first needs it, doing the
// work itself when no thread has started it and waiting when one is at it, so what is
// drawn and when never depends on how far the threads got.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class PngRowDecoder;

class DecodeJob {
  public:
    // A picture file at a path FileUtils found: read and checked, then decoded.
    explicit DecodeJob(std::string fullPath);
    // Bytes read and checked before (pixels given back and wanted again): decoded only.
    explicit DecodeJob(std::unique_ptr<PngRowDecoder> decoder);
    ~DecodeJob();
    DecodeJob(const DecodeJob&) = delete;
    DecodeJob& operator=(const DecodeJob&) = delete;

    // What reading and checking the file found: nothing when it cannot be read or fails
    // the checks.
    struct File {
        std::shared_ptr<const std::vector<uint8_t>> bytes;
        int width = 0;
        int height = 0;
        bool isPicture() const { return bytes && width > 0 && height > 0; }
    };
    // Read and checked here when no thread has started on it, waited for when one is at it.
    // Engine thread only.
    File file();
    // The decoded pixels, now the caller's; null when the bytes do not decode (or were no
    // picture). A job no thread has started is decoded here and then (the threads skip
    // it), one being decoded is waited for. Once only.
    cairo_surface_t* take();
    // No longer wanted: skipped when not started, its pixels freed when done.
    void cancel();
    // True once the file was read and checked (by anyone).
    bool isRead() const;
    // True once a thread has finished it (whether or not it decoded).
    bool isFinished() const;

  private:
    friend class DecodeWorker;
    enum class Phase { READ, DECODE, FINISHED, TAKEN, CANCELLED };
    // On a thread. Reads and checks the file unless someone did; `decodeNext` says the job
    // now waits to be decoded.
    void runRead(bool* decodeNext);
    // False when there was nothing to decode (taken, cancelled, or someone is at it).
    bool runDecode();
    // Reads and checks the file with the lock free, the job marked busy meanwhile.
    void readHere(std::unique_lock<std::mutex>& lock);
    // Whoever set busy_ does these with the lock free.
    void readAndCheck();
    cairo_surface_t* decode();

    mutable std::mutex mutex_;
    std::condition_variable idle_;
    Phase phase_;
    // Someone (a thread or the engine thread) is reading or decoding it.
    bool busy_ = false;
    // Touched only by whoever set busy_; read by others once the phase moved past READ.
    std::string path_;
    File file_;
    std::unique_ptr<PngRowDecoder> decoder_;
    cairo_surface_t* surface_ = nullptr;
};

class DecodeWorker {
  public:
    // The process's worker, with as many threads as there are cores beside the game's own,
    // at least 1, at most 4; its threads start as jobs come.
    static DecodeWorker& get();
    // A worker of its own with at most `threads` threads (tests).
    explicit DecodeWorker(int threads);
    ~DecodeWorker();
    DecodeWorker(const DecodeWorker&) = delete;
    DecodeWorker& operator=(const DecodeWorker&) = delete;

    // Queues the reading and checking of the file, then its decoding. Files are read in
    // the order asked, each before any picture is decoded: their sizes are wanted first.
    std::shared_ptr<DecodeJob> submitFile(std::string fullPath);
    // Queues the decoder's picture behind the pictures before it.
    std::shared_ptr<DecodeJob> submit(std::unique_ptr<PngRowDecoder> decoder);
    // Jobs the threads have decoded (not skipped) since start.
    uint64_t getDecodedCount() const;
    // Threads started so far.
    int getThreadCount() const;
    int getThreadLimit() const { return limit_; }
    // Jobs whose first use came before any thread started them (decoded by that use), and
    // jobs their first use waited for, with the seconds waited, since start (every worker).
    static uint64_t getTakenUnstartedCount();
    static uint64_t getWaitedCount();
    static double getWaitedSeconds();
    // Blocks until every job queued so far is finished or skipped (tests, benchmarks).
    void waitIdle();

  private:
    void enqueue(std::deque<std::shared_ptr<DecodeJob>>& queue, std::shared_ptr<DecodeJob> job);
    void loop();
    // With the lock held.
    bool hasJobs() const;
    // Looks for jobs a while when no other thread does, then sleeps until woken.
    void waitForJobs(std::unique_lock<std::mutex>& lock);
    // Wakes a sleeping thread for the jobs left, or starts one while under the limit.
    void shareJobs();

    const int limit_;
    mutable std::mutex mutex_;
    // Sleeping threads wait on wake_, the one looking for jobs on look_ (woken at exit only).
    std::condition_variable wake_;
    std::condition_variable look_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<DecodeJob>> reads_;
    std::deque<std::shared_ptr<DecodeJob>> decodes_;
    bool looking_ = false;
    int sleeping_ = 0;
    int busy_ = 0;
    bool stopping_ = false;
    uint64_t decoded_ = 0;
    std::vector<std::thread> threads_;
};

}  // namespace engine
