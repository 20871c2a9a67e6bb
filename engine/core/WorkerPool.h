#pragma once
// A few threads that run independent jobs beside the main thread (pictures
// rasterised ahead of the frame that draws them). Jobs the frame waits for
// go before jobs made ahead; within each, in the order posted; and only one
// job made ahead runs at a time, so that the rest of the cores stay with the
// scene on screen. The main
// thread never idles behind a job nobody has started: Finish runs such a job
// itself, and waits only for one a worker is already running. A pool of no
// threads runs every job in Finish (or RunWaiting), on the caller's thread.
// Destroying the pool drops the jobs not yet started and joins.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    using Task = std::function<void()>;
    enum class Urgency { Now, Ahead };

    // A posted job, to Finish or ask about; shared by the pool and the poster.
    class Job {
    public:
        enum class State { Waiting, Running, Done };

    private:
        friend class WorkerPool;
        Task task_;
        State state_ = State::Waiting;
        Urgency urgency_ = Urgency::Now;
    };
    using Ticket = std::shared_ptr<Job>;

    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The threads for a machine of cores: one core stays with the main
    // thread, and past four the pictures of a scene gain little (one big
    // backdrop takes as long as all the rest).
    static int ThreadsFor(unsigned cores);
    static constexpr int kMaxThreads = 4;

    // Queues task; safe from any thread.
    Ticket Post(Task task, Urgency urgency = Urgency::Now);
    // Makes a job made ahead one the frame waits for: it goes before the other jobs made ahead.
    void Hurry(const Ticket& job);
    // Returns once job has run: runs it on this thread if no worker has
    // started it, else waits for the worker. Main thread (or any one thread).
    void Finish(const Ticket& job);
    // Takes job out of its queue if no worker has started it (it never runs); a running one finishes.
    void Drop(const Ticket& job);
    // True once job has run.
    bool Done(const Ticket& job) const;
    // Runs every job still waiting on this thread, then waits for the running ones (tests, tools).
    void RunWaiting();
    int Threads() const { return static_cast<int>(threads_.size()); }
    // Jobs waiting or running.
    std::size_t Pending() const;

private:
    void Run();
    // Takes job out of its queue; false when it is not waiting there. Under the lock.
    bool TakeOut(const Ticket& job);
    void RunHere(const Ticket& job, std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a job arrived, or the pool stops
    std::condition_variable done_;  // a job finished
    std::deque<Ticket> now_, ahead_;
    std::size_t running_ = 0;
    bool aheadRunning_ = false;  // a worker runs a job made ahead
    // The next job for a worker, taken out of its queue; nullptr when none may run now. Under the lock.
    Ticket NextForWorker();
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
