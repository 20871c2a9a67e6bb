/*
 * Checks a worker that runs posted tasks one at a time on a thread of its own: their order, what a
 * throw does to the tasks behind it, and what destruction does with running and queued work. Where
 * timing matters, a first task sets a started flag and then polls a release flag, so the queue can
 * be filled while nothing in it can begin. Results that tasks write to plain variables are read
 * only after WaitIdle, which marks the point where the worker has finished with them.
 */
#include "engine/core/BackgroundWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(BackgroundWorkerTest, TasksRunInPostingOrderOffTheCallersThread) {
    BackgroundWorker worker;
    EXPECT_EQ(worker.Pending(), 0u);
    std::vector<int> ran;  // only the worker writes it until WaitIdle returns
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 50; ++i)
        worker.Post([&, i] {
            ran.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    worker.Post(nullptr);  // ignored
    worker.WaitIdle();
    EXPECT_EQ(worker.Pending(), 0u);
    ASSERT_EQ(ran.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ran[i], i);
    for (std::thread::id id : threads) EXPECT_NE(id, std::this_thread::get_id());
    // Work posted after an idle spell still runs.
    bool later = false;
    worker.Post([&] { later = true; });
    worker.WaitIdle();
    EXPECT_TRUE(later);
}

TEST(BackgroundWorkerTest, PostFirstGoesAheadOfTheWaitingTasksNotTheRunningOne) {
    BackgroundWorker worker;
    // Both flags are atomic because the test and the worker use them while the task is still
    // running.
    std::atomic<bool> started{false}, release{false};
    std::vector<std::string> ran;  // written by the worker only, read after WaitIdle
    worker.Post([&] {
        started = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ran.push_back("running");
    });
    while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    worker.Post([&] { ran.push_back("effect 1"); });
    worker.Post([&] { ran.push_back("effect 2"); });
    worker.PostFirst([&] { ran.push_back("music"); });
    worker.PostFirst([&] { ran.push_back("later music"); });
    // The running task still counts as pending: 1 running, 2 effects and 2 music tasks make 5.
    EXPECT_EQ(worker.Pending(), 5u);
    release = true;
    worker.WaitIdle();
    // Each PostFirst goes to the very front, so of two such tasks the later one runs first: music
    // goes ahead of the effects, then later music goes ahead of music.
    EXPECT_EQ(ran, (std::vector<std::string>{"running", "later music", "music", "effect 1", "effect 2"}));
}

TEST(BackgroundWorkerTest, AFailingTaskIsLoggedAndTheNextStillRuns) {
    std::vector<std::string> log;
    std::mutex logMutex;
    Log::SetCapture([&](LogLevel, const std::string& line) {
        std::lock_guard<std::mutex> lock(logMutex);
        log.push_back(line);
    });
    BackgroundWorker worker;
    std::atomic<bool> after{false};
    worker.Post([] { throw std::runtime_error("no memory for the samples"); });
    // An int is no std::exception and carries no text, so its log line ends after "failed".
    worker.Post([] { throw 7; });
    worker.Post([&] { after = true; });
    worker.WaitIdle();
    // The capture refers to the local log and mutex, so it is taken off before they go, and only
    // after WaitIdle, when both failures have been logged.
    Log::SetCapture(nullptr);
    EXPECT_TRUE(after);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "[Worker] task failed: no memory for the samples");
    EXPECT_EQ(log[1], "[Worker] task failed");
}

TEST(BackgroundWorkerTest, DestroyingWaitsForTheRunningTaskAndDropsTheQueued) {
    std::atomic<bool> release{false}, finished{false};
    std::atomic<int> queuedRan{0};
    auto worker = std::make_unique<BackgroundWorker>();
    std::atomic<bool> started{false};
    worker->Post([&] {
        started = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        finished = true;
    });
    // None of these can start before the first task ends, even if they are posted before it has
    // begun.
    for (int i = 0; i < 1000; ++i) worker->Post([&] { ++queuedRan; });
    while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Let the running task end only some time after the destructor began.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        release = true;
    });
    // This blocks until the running task returns, and that task waits for release. The flag must
    // therefore be set from another thread, or the test would hang here.
    worker.reset();
    releaser.join();
    EXPECT_TRUE(finished) << "the destructor returned before its running task ended";
    // The queue was dropped when the destructor began, long before the release.
    EXPECT_EQ(queuedRan, 0);
    // A worker that never got a task has no thread to stop.
    BackgroundWorker unused;
}

}  // namespace
}  // namespace engine
