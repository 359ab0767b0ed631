#include "sdk/SdkScheduler.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/MainThreadQueue.h"

namespace {

TEST(SdkScheduler, WorkFromAnotherThreadRunsOnTheMainThreadInOrderInTheNextFrame) {
    engine::Engine engine;
    auto& queue = engine.EmplaceSystem<engine::MainThreadQueue>();
    sdk::SdkScheduler scheduler(queue, sdk::SchedulerMode::RealTime);
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    constexpr int kCount = 20;
    std::thread sdkThread([&] {
        for (int i = 0; i < kCount; ++i)
            scheduler.After(0.0, [&, i] {
                ran.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    sdkThread.join();
    // The worker hands each item over as soon as it is due; wait for the hand-over, not a time.
    while (queue.PendingCount() < kCount) std::this_thread::yield();
    EXPECT_TRUE(ran.empty());
    engine.Frame(0.016f);
    ASSERT_EQ(ran.size(), size_t(kCount));
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(ran[i], i);
    for (auto id : threads) EXPECT_EQ(id, mainThread);
    scheduler.Shutdown();
}

TEST(SdkScheduler, ManualClockPostsDueWorkInDueOrderAndRunsItOnlyInTheDrain) {
    engine::MainThreadQueue queue;
    sdk::SdkScheduler scheduler(queue, sdk::SchedulerMode::Manual);
    std::vector<std::string> ran;
    scheduler.After(2.0, [&] { ran.push_back("late"); });
    scheduler.After(1.0, [&] { ran.push_back("a"); });
    scheduler.After(1.0, [&] { ran.push_back("b"); });
    scheduler.Advance(0.5);
    EXPECT_EQ(queue.Drain(), 0u);
    scheduler.Advance(0.5);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(queue.PendingCount(), 2u);
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    scheduler.Advance(1.0);
    queue.Drain();
    EXPECT_EQ(ran.back(), "late");
    EXPECT_DOUBLE_EQ(scheduler.Now(), 2.0);
}

TEST(SdkScheduler, ShutdownDropsWorkNotYetDueAndRefusesMore) {
    engine::MainThreadQueue queue;
    sdk::SdkScheduler scheduler(queue, sdk::SchedulerMode::RealTime);
    scheduler.After(3600.0, [] {});
    scheduler.Shutdown();
    scheduler.After(0.0, [] {});
    EXPECT_EQ(scheduler.PendingCount(), 0u);
    EXPECT_EQ(queue.PendingCount(), 0u);
}

}  // namespace
