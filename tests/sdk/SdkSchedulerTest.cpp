#include "sdk/SdkScheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/MainThreadQueue.h"
#include "sdk/SdkSettings.h"
#include "sdk/SdkSuite.h"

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

namespace {

// Headless runs and threadless platforms: the SDKs' clock is the frames' clock, so the same
// frames get the same answers at the same frame, whatever the machine's speed.
TEST(SdkScheduler, GameTimeMovesWithTheSuitesFramesAndNotWithTheWallClock) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("inkguard-gametime-" + std::to_string(::getpid()));
    {
        engine::Engine engine;
        auto& queue = engine.EmplaceSystem<engine::MainThreadQueue>();
        auto& suite = engine.AddSystem(
            std::make_unique<sdk::SdkSuite>(queue, sdk::SdkSettings{}, dir, sdk::SchedulerMode::GameTime));
        std::vector<int> ranAtFrame;
        int frame = 0;
        suite.Scheduler().After(0.05, [&] { ranAtFrame.push_back(frame); });
        suite.Scheduler().After(0.10, [&] { ranAtFrame.push_back(frame); });
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        EXPECT_EQ(queue.PendingCount(), 0u) << "wall time alone moves nothing";
        constexpr float kDt = 1.0f / 32.0f;  // exact in binary: the sums below are exact too
        for (frame = 1; frame <= 10; ++frame) engine.Frame(kDt);
        // Due at 0.05 s: posted as frame 2 begins (0.0625 s), run in frame 3's drain; due at
        // 0.10 s: posted in frame 4 (0.125 s), run in frame 5.
        EXPECT_EQ(ranAtFrame, (std::vector<int>{3, 5}));
        EXPECT_DOUBLE_EQ(suite.Scheduler().Now(), 10 * kDt);

        // A shown ad pauses the game; its SDK's clock runs on, or the ad could never end.
        engine.GetTime().timeScale = 0.0f;
        bool ended = false;
        suite.Scheduler().After(0.05, [&] { ended = true; });
        for (int i = 0; i < 4; ++i) engine.Frame(kDt);
        EXPECT_TRUE(ended);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
