#pragma once
// Hands work from any thread to the main thread. Other threads (the store SDK's
// callbacks, loaders) post tasks; the loop drains the queue once per frame on
// the main thread, running the tasks in the order they were posted. A task
// posted while the queue drains waits for the next frame, so a task that
// re-posts itself cannot stall a frame.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class DispatchQueue {
public:
    using Task = std::function<void()>;

    // Queues task for the next Drain; safe from any thread. Empty tasks are ignored.
    void Post(Task task);
    // Runs every task queued before this call, in posting order; returns how many ran.
    // Main thread only. A task that throws is logged and the others still run.
    std::size_t Drain();
    // Number of tasks waiting for the next Drain; safe from any thread.
    std::size_t Pending() const;
    // Drops every waiting task without running it (scene teardown, tests).
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Task> pending_;
};

}  // namespace engine
