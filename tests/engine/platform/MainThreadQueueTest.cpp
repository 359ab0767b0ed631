/*
 * Checks a queue that takes work from any thread and runs it on the thread that drains it. Post
 * stores a callable, and Drain or BeginFrame runs what was waiting and returns or discards the
 * count. The tests watch order, nesting, exceptions and the release of captured state through
 * variables the callables change.
 */
#include "engine/platform/MainThreadQueue.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using engine::LogCapture;
using engine::MainThreadQueue;

namespace {

TEST(MainThreadQueue, RunsPostedWorkOnlyInDrainInPostingOrder) {
    MainThreadQueue queue;
    std::vector<int> ran;
    // `i` is captured by value, because the work runs after the loop has ended.
    for (int i = 0; i < 5; ++i) queue.Post([&ran, i] { ran.push_back(i); });
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(queue.PendingCount(), 5u);
    EXPECT_EQ(queue.Drain(), 5u);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(queue.Drain(), 0u);
}

// One drain takes just the work that was waiting when it began, so work that posts itself again
// cannot keep a drain going for ever.
TEST(MainThreadQueue, WorkPostedDuringADrainWaitsForTheNext) {
    MainThreadQueue queue;
    std::vector<std::string> ran;
    queue.Post([&] {
        ran.push_back("first");
        queue.Post([&] { ran.push_back("posted inside"); });
        // The inner call returns 0 and leaves the new item queued, even though it was posted a
        // line earlier.
        EXPECT_EQ(queue.Drain(), 0u);  // no nested drain
    });
    queue.Post([&] { ran.push_back("second"); });
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(ran.back(), "posted inside");
}

TEST(MainThreadQueue, BeginFrameDrains) {
    MainThreadQueue queue;
    int ran = 0;
    queue.Post([&] { ++ran; });
    queue.BeginFrame(1.0f / 60);
    EXPECT_EQ(ran, 1);
}

TEST(MainThreadQueue, AThrowingItemIsLoggedAndStopsOnlyItself) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Post([&] { ran.push_back(1); });
    queue.Post([] { throw std::runtime_error("ad callback broke"); });
    // Not a std::exception, so there is no message to log and the general wording is used.
    queue.Post([] { throw 7; });
    queue.Post([&] { ran.push_back(2); });
    LogCapture log;
    // Items that threw are counted too: four ran, though two of them left a number.
    EXPECT_EQ(queue.Drain(), 4u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Queued main-thread work failed: ad callback broke",
                                        "Queued main-thread work failed with an unknown exception"}));
}

TEST(MainThreadQueue, WorkFromFourThreadsArrivesOnTheDrainingThreadInPerThreadOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 5000;
    MainThreadQueue queue;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Plain variables are enough here: the work that touches them should run on this thread alone,
    // which is what the counters check.
    bool inDrain = false;
    int outsideDrain = 0;
    int offMainThread = 0;
    std::vector<std::vector<int>> seen(kThreads);

    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                queue.Post([&, t, i] {
                    if (!inDrain) ++outsideDrain;
                    if (std::this_thread::get_id() != mainThread) ++offMainThread;
                    seen[t].push_back(i);
                });
            }
            finished.fetch_add(1);
        });
    }
    // Marks the time spent inside Drain, so work run straight from Post would show up in
    // outsideDrain.
    auto drain = [&] {
        inDrain = true;
        queue.Drain();
        inDrain = false;
    };
    while (finished.load() < kThreads) drain();
    for (auto& p : posters) p.join();
    // A thread may post its last items after the final pass of the loop looked at the queue. With
    // all threads joined, this drain picks up the rest.
    drain();

    EXPECT_EQ(outsideDrain, 0);
    EXPECT_EQ(offMainThread, 0);
    for (int t = 0; t < kThreads; ++t) {
        // The size is checked first and fatally, so the loop below cannot index past the end.
        // Order is promised within one thread's posts, not between threads.
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread)) << "thread " << t;
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST(MainThreadQueue, CapturedStateIsReleasedAfterTheDrain) {
    MainThreadQueue queue;
    auto token = std::make_shared<int>(1);
    queue.Post([token] {});
    // One owner is `token` and the other is the copy held by the queued work.
    EXPECT_EQ(token.use_count(), 2);
    queue.Drain();
    // The queue must destroy the work after running it, or captured objects would live on until
    // some later drain.
    EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
