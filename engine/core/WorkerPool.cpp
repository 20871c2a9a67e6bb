/*
 * Runs posted jobs on worker threads or on a caller's thread, whichever takes the job out of its
 * queue first. One mutex guards both queues, the counters and the jobs' states, and it is released
 * while a task runs. Workers sleep on wake_ until a job may start; Finish and RunWaiting sleep on
 * done_ until RunHere reports an end.
 */
#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {
// An exception leaving a worker's thread function would end the program, so a failure is logged
// and the job still becomes Done.
void RunTask(const WorkerPool::Task& task) {
    try {
        task();
    } catch (const std::exception& e) {
        Log::Error(std::string("[Worker] job failed: ") + e.what());
    } catch (...) {
        Log::Error("[Worker] job failed");
    }
}
}  // namespace

int WorkerPool::ThreadsFor(unsigned cores) {
    // 0 cores also gives no threads; 4 cores give 3, and 16 give kMaxThreads.
    if (cores <= 1) return 0;
    return std::min<int>(kMaxThreads, static_cast<int>(cores) - 1);
}

WorkerPool::WorkerPool(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        now_.clear();
        ahead_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

WorkerPool::Ticket WorkerPool::Post(Task task, Urgency urgency) {
    auto job = std::make_shared<Job>();
    job->task_ = std::move(task);
    job->urgency_ = urgency;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            job->state_ = Job::State::Done;
            return job;
        }
        (urgency == Urgency::Now ? now_ : ahead_).push_back(job);
    }
    wake_.notify_one();
    return job;
}

void WorkerPool::Hurry(const Ticket& job) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!job || job->state_ != Job::State::Waiting || job->urgency_ == Urgency::Now) return;
    auto it = std::find(ahead_.begin(), ahead_.end(), job);
    if (it == ahead_.end()) return;
    ahead_.erase(it);
    // Must change together with the queue, because TakeOut picks the queue to search by urgency_.
    job->urgency_ = Urgency::Now;
    now_.push_back(job);
}

bool WorkerPool::TakeOut(const Ticket& job) {
    auto& queue = job->urgency_ == Urgency::Now ? now_ : ahead_;
    auto it = std::find(queue.begin(), queue.end(), job);
    if (it == queue.end()) return false;
    queue.erase(it);
    return true;
}

// Needs the lock held and the job already out of its queue, and returns with the lock held again.
// Counting the job in running_ before unlocking keeps Pending and RunWaiting aware of it while it
// is in no queue.
void WorkerPool::RunHere(const Ticket& job, std::unique_lock<std::mutex>& lock) {
    job->state_ = Job::State::Running;
    ++running_;
    Task task = std::move(job->task_);
    lock.unlock();
    RunTask(task);
    task = nullptr;  // what it holds goes here, not under the lock
    lock.lock();
    job->state_ = Job::State::Done;
    --running_;
    done_.notify_all();
}

void WorkerPool::Finish(const Ticket& job) {
    if (!job) return;
    std::unique_lock<std::mutex> lock(mutex_);
    if (job->state_ == Job::State::Waiting && TakeOut(job)) {
        RunHere(job, lock);
        return;
    }
    // The job is running elsewhere or already Done; if Done, the predicate holds at once and
    // nothing waits.
    done_.wait(lock, [&] { return job->state_ == Job::State::Done; });
}

void WorkerPool::Drop(const Ticket& job) {
    if (!job) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (job->state_ == Job::State::Waiting && TakeOut(job)) {
        job->state_ = Job::State::Done;
        job->task_ = nullptr;
    }
}

bool WorkerPool::Done(const Ticket& job) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !job || job->state_ == Job::State::Done;
}

void WorkerPool::RunWaiting() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!now_.empty() || !ahead_.empty()) {
        auto& queue = now_.empty() ? ahead_ : now_;
        Ticket job = std::move(queue.front());
        queue.pop_front();
        RunHere(job, lock);
    }
    done_.wait(lock, [this] { return running_ == 0; });
}

std::size_t WorkerPool::Pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return now_.size() + ahead_.size() + running_;
}

WorkerPool::Ticket WorkerPool::NextForWorker() {
    auto& queue = !now_.empty() ? now_ : ahead_;
    // While a worker runs one Ahead job, the others stay queued and the worker asking gets
    // nothing. Jobs run by Finish or RunWaiting do not set aheadRunning_, so they do not hold
    // workers back.
    if (queue.empty() || (&queue == &ahead_ && aheadRunning_)) return nullptr;
    Ticket job = std::move(queue.front());
    queue.pop_front();
    return job;
}

void WorkerPool::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        Ticket job;
        // The predicate itself takes the job, under the lock, so no two workers get the same one;
        // once stopping_ is set it takes none.
        wake_.wait(lock, [&] { return stopping_ || (job = NextForWorker()); });
        if (stopping_) break;
        const bool ahead = job->urgency_ == Urgency::Ahead;
        if (ahead) aheadRunning_ = true;
        RunHere(job, lock);
        if (ahead) {
            aheadRunning_ = false;
            wake_.notify_one();  // the next job made ahead may start
        }
    }
}

}  // namespace engine
