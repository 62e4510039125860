// The queue of work handed to the engine thread.
#include "engine/TaskQueue.h"

namespace engine {

void TaskQueue::post(Task task) {
    if (!task)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

size_t TaskQueue::drain() {
    // Take the batch under the lock and run it outside, so tasks can post again (they
    // wait for the next frame) and other threads are never blocked by a running task.
    std::unique_lock<std::mutex> lock(mutex_);
    // Most frames have nothing queued; an empty queue still allocates when made.
    if (tasks_.empty())
        return 0;
    std::deque<Task> batch;
    batch.swap(tasks_);
    lock.unlock();
    for (Task& task : batch)
        task();
    return batch.size();
}

void TaskQueue::clear() {
    std::deque<Task> dropped;
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(tasks_);
}

size_t TaskQueue::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

}  // namespace engine
