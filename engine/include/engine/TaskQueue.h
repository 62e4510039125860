// Hands work from any thread to the engine thread: tasks posted here run at the start of
// the next frame, in posting order.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class TaskQueue {
  public:
    using Task = std::function<void()>;

    // Thread-safe.
    void post(Task task);
    // Runs the tasks posted before this call; a task posted while draining waits for
    // the next drain. Engine thread only. Returns how many ran.
    size_t drain();
    void clear();
    size_t size() const;

  private:
    mutable std::mutex mutex_;
    std::deque<Task> tasks_;
};

}  // namespace engine
