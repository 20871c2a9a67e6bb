#include "engine/core/WorkerPool.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::WorkerPool;

// The machine's cores give the threads: one core stays with the main thread, at most four.
TEST(WorkerPoolTest, ThreadsComeFromTheCoresLeavingOneToTheMainThread) {
    const std::pair<unsigned, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 3}, {5, 4}, {15, 4}, {64, 4}};
    for (auto [cores, threads] : cases) EXPECT_EQ(WorkerPool::ThreadsFor(cores), threads) << cores << " cores";
}

// Without threads nothing runs until asked: Finish runs the one job at once,
// and the rest run in order, the frame's jobs before those made ahead, a
// hurried one first of those ahead, a dropped one never.
TEST(WorkerPoolTest, JobsTheFrameWaitsForGoFirstAndADroppedJobNeverRuns) {
    WorkerPool pool(0);
    std::vector<std::string> ran;
    auto job = [&ran](std::string name) { return [&ran, name] { ran.push_back(name); }; };
    auto aheadA = pool.Post(job("ahead A"), WorkerPool::Urgency::Ahead);
    auto aheadB = pool.Post(job("ahead B"), WorkerPool::Urgency::Ahead);
    auto aheadC = pool.Post(job("ahead C"), WorkerPool::Urgency::Ahead);
    auto now1 = pool.Post(job("now 1"));
    auto now2 = pool.Post(job("now 2"));
    auto dropped = pool.Post(job("dropped"));
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(pool.Pending(), 6u);

    pool.Finish(now2);
    EXPECT_EQ(ran, std::vector<std::string>{"now 2"});
    EXPECT_TRUE(pool.Done(now2));
    EXPECT_FALSE(pool.Done(now1));

    pool.Drop(dropped);
    EXPECT_TRUE(pool.Done(dropped)) << "a dropped job counts as done: nobody waits for it";
    pool.Hurry(aheadC);
    pool.RunWaiting();
    EXPECT_EQ(ran, (std::vector<std::string>{"now 2", "now 1", "ahead C", "ahead A", "ahead B"}));
    EXPECT_EQ(pool.Pending(), 0u);
    pool.Finish(aheadA);  // done already: returns at once
    EXPECT_EQ(ran.size(), 5u);
}

// One worker busy with a job held at a gate: a job waiting behind it is run
// by the thread that asks for it, at once; the held one is waited for.
TEST(WorkerPoolTest, FinishRunsAWaitingJobItselfAndWaitsOnlyForARunningOne) {
    WorkerPool pool(1);
    ASSERT_EQ(pool.Threads(), 1);
    std::promise<void> started, gate;
    std::shared_future<void> open = gate.get_future().share();
    std::thread::id heldOn, nextOn;
    auto held = pool.Post([&] {
        heldOn = std::this_thread::get_id();
        started.set_value();
        open.wait();
    });
    started.get_future().wait();  // the worker has taken it
    auto next = pool.Post([&] { nextOn = std::this_thread::get_id(); });
    pool.Finish(next);
    EXPECT_EQ(nextOn, std::this_thread::get_id()) << "run here, not left behind the busy worker";
    EXPECT_FALSE(pool.Done(held));

    gate.set_value();
    pool.Finish(held);
    EXPECT_TRUE(pool.Done(held));
    EXPECT_NE(heldOn, std::this_thread::get_id());
}

// Many jobs on several threads: each runs once, whichever thread takes it.
TEST(WorkerPoolTest, EveryJobRunsOnceOnSeveralThreads) {
    WorkerPool pool(3);
    std::vector<int> counts(200, 0);
    std::vector<WorkerPool::Ticket> jobs;
    for (size_t i = 0; i < counts.size(); ++i)
        jobs.push_back(pool.Post([&counts, i] { ++counts[i]; },
                                 i % 3 ? WorkerPool::Urgency::Now : WorkerPool::Urgency::Ahead));
    for (size_t i = 0; i < jobs.size(); i += 2) pool.Finish(jobs[i]);
    pool.RunWaiting();
    for (size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(counts[i], 1) << "job " << i;
}

// A job that throws is logged; the pool goes on, and the job counts as done.
TEST(WorkerPoolTest, AJobThatThrowsLeavesThePoolWorking) {
    std::vector<std::string> lines;
    engine::Log::SetCapture([&lines](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    WorkerPool pool(1);
    auto bad = pool.Post([] { throw std::runtime_error("broken"); });
    pool.Finish(bad);
    EXPECT_TRUE(pool.Done(bad));
    bool ran = false;
    auto good = pool.Post([&ran] { ran = true; });
    pool.Finish(good);
    EXPECT_TRUE(ran);
    engine::Log::SetCapture(nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{"[Worker] job failed: broken"});
}

// While one job made ahead runs, a free worker takes the frame's jobs but no
// second job made ahead: that one is still waiting when the main thread
// asks for it, and runs there.
TEST(WorkerPoolTest, OnlyOneJobMadeAheadRunsAtATime) {
    WorkerPool pool(2);
    std::promise<void> aheadStarted, aheadGate, nowStarted, nowGate;
    std::shared_future<void> aheadOpen = aheadGate.get_future().share(), nowOpen = nowGate.get_future().share();
    auto first = pool.Post(
        [&] {
            aheadStarted.set_value();
            aheadOpen.wait();
        },
        WorkerPool::Urgency::Ahead);
    aheadStarted.get_future().wait();
    std::thread::id secondOn;
    auto second = pool.Post([&] { secondOn = std::this_thread::get_id(); }, WorkerPool::Urgency::Ahead);
    auto now = pool.Post([&] {
        nowStarted.set_value();
        nowOpen.wait();
    });
    nowStarted.get_future().wait();  // the other worker has the frame's job
    nowGate.set_value();
    pool.Finish(now);  // that worker is free again, the first job made ahead still held
    pool.Finish(second);
    EXPECT_EQ(secondOn, std::this_thread::get_id());
    aheadGate.set_value();
    pool.Finish(first);
}

}  // namespace
