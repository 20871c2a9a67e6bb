/*
 * Runs queued tasks one after another on a single thread that the first Queue call starts. Callers
 * fill tasks_ under the mutex and signal wake_; Run takes from the front, executes with the mutex
 * released and signals idle_ once nothing waits. While a task is out of the queue but unfinished,
 * running_ stands for it, so WaitIdle and Pending still count it.
 */
#include "engine/core/BackgroundWorker.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

BackgroundWorker::~BackgroundWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        tasks_.clear();
    }
    // The lock is released before joining: Run needs the mutex to see stopping_ and leave, so a
    // join under the lock would never return.
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundWorker::Post(Task task) { Queue(std::move(task), false); }

// Of two tasks posted this way and still waiting, the later one runs first.
void BackgroundWorker::PostFirst(Task task) { Queue(std::move(task), true); }

void BackgroundWorker::Queue(Task task, bool first) {
    if (!task) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        if (first)
            tasks_.push_front(std::move(task));
        else
            tasks_.push_back(std::move(task));
        // Started under the lock, so two threads posting at once cannot both create it.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void BackgroundWorker::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

std::size_t BackgroundWorker::Pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size() + (running_ ? 1 : 0);
}

void BackgroundWorker::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (stopping_) break;
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        running_ = true;
        lock.unlock();
        // An exception that escaped the thread's function would end the whole program.
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error(std::string("[Worker] task failed: ") + e.what());
        } catch (...) {
            Log::Error("[Worker] task failed");
        }
        lock.lock();
        running_ = false;
        if (tasks_.empty()) idle_.notify_all();
    }
    running_ = false;
    idle_.notify_all();
}

}  // namespace engine
