#pragma once
// One thread that runs slow work away from the main thread (synthesising
// sounds), one task at a time in the order posted. Tasks must not touch
// anything the main thread uses without their own hand-over (see AudioClip's
// pending samples). The thread starts with the first task; destroying the
// worker drops the tasks not yet started, lets the running one finish and joins.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class BackgroundWorker {
public:
    using Task = std::function<void()>;

    BackgroundWorker() = default;
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // Queues task behind the others; empty tasks are ignored. Safe from any thread.
    void Post(Task task);
    // Queues task ahead of every task still waiting (work a player waits for).
    void PostFirst(Task task);
    // Blocks until every task posted so far has run (tools, tests).
    void WaitIdle();
    // Tasks queued or running; safe from any thread.
    std::size_t Pending() const;

private:
    void Queue(Task task, bool first);
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a task arrived, or the worker stops
    std::condition_variable idle_;  // the queue ran empty
    std::deque<Task> tasks_;
    bool running_ = false;  // a task is being run outside the lock
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
