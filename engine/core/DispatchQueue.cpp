#include "engine/core/DispatchQueue.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

void DispatchQueue::Post(Task task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(task));
}

std::size_t DispatchQueue::Drain() {
    // Take the whole batch under the lock and run it outside, so tasks may post
    // (they land in the fresh list and run next frame) and other threads never
    // wait for a task to finish.
    std::vector<Task> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(pending_);
    }
    for (Task& task : batch) {
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error(std::string("[Dispatch] task failed: ") + e.what());
        } catch (...) {
            Log::Error("[Dispatch] task failed with an unknown error");
        }
    }
    return batch.size();
}

std::size_t DispatchQueue::Pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.size();
}

void DispatchQueue::Clear() {
    std::vector<Task> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(pending_);
    }
    // dropped is destroyed here, outside the lock: a task's captures may post.
}

}  // namespace engine
