/*
 * Checks a queue that any thread may post to and that one thread empties by calling Drain, which
 * runs the waiting tasks on the caller's thread and returns how many it ran. A drain takes only
 * what was waiting when it began, so tasks posted by tasks run in the next one. The tests also
 * cover order across posting threads, a task that throws, clearing, and empty tasks.
 */
#include "engine/core/DispatchQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(DispatchQueueTest, DrainRunsTasksInPostingOrderOnce) {
    DispatchQueue queue;
    std::vector<int> ran;
    for (int i = 0; i < 5; ++i) queue.Post([&ran, i] { ran.push_back(i); });
    EXPECT_EQ(queue.Pending(), 5u);
    EXPECT_EQ(queue.Drain(), 5u);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(queue.Drain(), 0u);
    EXPECT_EQ(ran.size(), 5u);
}

TEST(DispatchQueueTest, TaskPostedWhileDrainingWaitsForTheNextFrame) {
    DispatchQueue queue;
    std::vector<std::string> ran;
    // A task that re-posts itself forever must not stall one frame.
    std::function<void()> again = [&] {
        ran.push_back("again");
        queue.Post(again);
    };
    queue.Post([&] {
        ran.push_back("first");
        queue.Post([&] { ran.push_back("posted by first"); });
    });
    queue.Post(again);
    queue.Post([&] { ran.push_back("third"); });

    // Three tasks were waiting at the start. The two posted on the way, by "first" and by "again",
    // are left for the second drain, which returns 2.
    EXPECT_EQ(queue.Drain(), 3u);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "again", "third"}));
    ran.clear();
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"posted by first", "again"}));
    // The second drain made "again" post itself once more, so one task is still waiting here.
    queue.Clear();
}

TEST(DispatchQueueTest, PostsFromManyThreadsKeepEachThreadsOrder) {
    DispatchQueue queue;
    constexpr int kThreads = 8;
    constexpr int kTasks = 500;
    // One list per posting thread. Tasks append to them only inside Drain on the main thread, so
    // the lists need no lock.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    std::atomic<bool> go{false};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kTasks; ++i) queue.Post([&seen, t, i] { seen[t].push_back(i); });
        });
    }
    go = true;
    std::size_t ran = 0;
    // The main thread drains while the others still post, as the loop would.
    while (ran < static_cast<std::size_t>(kThreads * kTasks)) ran += queue.Drain();
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(queue.Drain(), 0u);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kTasks));
        for (int i = 0; i < kTasks; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST(DispatchQueueTest, ThrowingTaskIsLoggedAndTheRestStillRun) {
    DispatchQueue queue;
    std::vector<std::string> lines;
    Log::SetCapture([&](LogLevel, const std::string& line) { lines.push_back(line); });
    int after = 0;
    queue.Post([] { throw std::runtime_error("boom"); });
    queue.Post([&] { ++after; });
    // The task that threw counts as run.
    EXPECT_EQ(queue.Drain(), 2u);
    Log::SetCapture(nullptr);
    EXPECT_EQ(after, 1);
    ASSERT_EQ(lines.size(), 1u);
    // A search backwards from position 0 can only match at the start, so this tests the prefix.
    EXPECT_EQ(lines[0].rfind("[Dispatch] ", 0), 0u);
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

TEST(DispatchQueueTest, ClearDropsWaitingTasksAndEmptyTasksAreIgnored) {
    DispatchQueue queue;
    int ran = 0;
    queue.Post(nullptr);
    EXPECT_EQ(queue.Pending(), 0u);
    queue.Post([&] { ++ran; });
    queue.Clear();
    EXPECT_EQ(queue.Drain(), 0u);
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace engine
