/*
 * Checks what the desktop platform layer answers for the frame loop, threads, vibration and random
 * bytes.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

TEST(Platform, TheDesktopFrameLoopRunsUntilTheFrameSaysStopAndBoundsTheFrameTime) {
    std::vector<float> dts;
    engine::RunFrameLoop([&](float dt) {
        dts.push_back(dt);
        // The third call brings the size to 3, so 3 < 3 is false and the loop must stop there.
        return dts.size() < 3;
    });
    ASSERT_EQ(dts.size(), 3u) << "the call returns once the frame says stop";
    for (float dt : dts) {
        EXPECT_GE(dt, 0.0f);
        EXPECT_LE(dt, 0.1f);
    }
}

TEST(Platform, TheDesktopHasThreadsAndLeavesVibrationToTheHapticDevice) {
    EXPECT_TRUE(engine::PlatformHasThreads());
    EXPECT_FALSE(engine::PlatformVibrate(15));
}

TEST(Platform, SecureRandomBytesDifferFromCallToCall) {
    std::array<uint8_t, 16> a{}, b{};
    engine::FillSecureRandom(a.data(), a.size());
    engine::FillSecureRandom(b.data(), b.size());
    EXPECT_NE(a, b);
    // Two arrays also differ when one of them keeps its initial zeros, so the first is checked for
    // having been filled.
    EXPECT_FALSE(std::all_of(a.begin(), a.end(), [](uint8_t v) { return v == 0; }));
}

}  // namespace
