// Every bundled level played with its solution replay allocates nothing from our code in a
// steady frame: from a second after the last stroke until the round ends, drawing off and
// drawing on (each frame drawn offscreen). Every frame of that stretch is counted headless; a
// drawn run counts its first frames only (drawing is what it adds, and it costs milliseconds).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "host/GameHost.h"
#include "support/CountingNew.h"
#include "support/SolutionRun.h"

namespace {

namespace fs = std::filesystem;
using engine::test::g_allocations;
using engine::test::g_counting;

constexpr int kLevels = 40;
constexpr uint64_t kDrawnFrames = 20;
constexpr double kDrawWarmUpSeconds = 0.25;

struct Steady {
    uint64_t frames = 0;
    uint64_t allocations = 0;
    uint64_t worstFrameAllocations = 0;
    double worstFrameTime = -1.0;
    int status = -1;
};

Steady Play(int level, bool draw) {
    const fs::path data = fs::temp_directory_path() / ("inkguard-steady-" + std::to_string(getpid()));
    host::HostOptions options = game::test::SolutionRun(level, data);
    if (draw) options.screenshot = (data / "last.png").string();  // gives the run an offscreen target
    game::test::SteadyStretch stretch(options.replay);
    Steady result;
    uint64_t before = 0;
    bool counting = false;
    result.status = host::RunGame(options, [&](engine::Engine& engine) {
        const bool steady = stretch.Watch(engine);
        const double t = engine.GetTime().time;
        // The frame just ended (and the drawing after the one before) counts when the round goes on.
        const uint64_t made = g_allocations.load() - before;
        if (counting && steady) {
            ++result.frames;
            result.allocations += made;
            if (made > result.worstFrameAllocations) {
                result.worstFrameAllocations = made;
                result.worstFrameTime = t;
            }
        }
        const bool more = !draw || result.frames < kDrawnFrames;
        counting = steady && more;
        g_counting = counting;
        before = g_allocations.load();
        // Drawing starts a little before the count: the first frames fill the caches.
        if (draw && more && (steady || stretch.Near(t, kDrawWarmUpSeconds)))
            if (auto* render = engine.GetSystem<engine::RenderSystem>()) render->DrawFrame();
    });
    g_counting = false;
    fs::remove_all(data);
    return result;
}

struct Case {
    int level;
    bool draw;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << "level " << c.level << (c.draw ? ", drawn" : ", headless");
}

class SteadyLevelFrames : public testing::TestWithParam<Case> {};

TEST_P(SteadyLevelFrames, AllocateNothing) {
    const Case c = GetParam();
    const Steady s = game::test::InChild<Steady>([c] { return Play(c.level, c.draw); });
    EXPECT_EQ(s.status, 0) << "the run ends normally";
    ASSERT_GE(s.frames, c.draw ? kDrawnFrames : 30u) << "a steady stretch was played";
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under the address sanitizer every routine frame is the heap's";
#endif
    EXPECT_EQ(s.allocations, 0u) << s.frames << " frames; the worst made " << s.worstFrameAllocations
                                 << " at " << s.worstFrameTime << " s";
}

std::vector<Case> AllLevels() {
    std::vector<Case> cases;
    for (bool draw : {false, true})
        for (int level = 1; level <= kLevels; ++level) cases.push_back({level, draw});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels, SteadyLevelFrames, testing::ValuesIn(AllLevels()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.draw ? "Drawn" : "Headless") + "Level" +
                                    std::to_string(info.param.level);
                         });

}  // namespace
