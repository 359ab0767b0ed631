// A routine's coroutine frame goes back to the routines' pool when it ends, and the next routine
// of that size takes it again: a routine started again and again allocates only the first time.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "support/CountingNew.h"

namespace {

using engine::test::g_allocations;
using engine::test::g_counting;

struct Host : engine::Component {};

engine::Routine Pause(int& ended) {
    co_await engine::WaitForSeconds{0.1f};
    ++ended;
}

TEST(RoutineFrames, ARoutineStartedAgainAfterTheLastEndedAllocatesNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under the address sanitizer every frame is the heap's";
#endif
    engine::Engine e;
    Host& h = e.CreateGameObject("h").AddComponent<Host>();
    int ended = 0;
    const auto startAndFinish = [&] {
        h.StartRoutine(Pause(ended));
        for (int i = 0; i < 8; ++i) e.Frame(0.02f);
    };
    startAndFinish();  // the first frame and the scheduler's list are new
    const uint64_t before = g_allocations.load();
    g_counting = true;
    for (int i = 0; i < 5; ++i) startAndFinish();
    g_counting = false;
    EXPECT_EQ(ended, 6) << "every routine ran to its end";
    EXPECT_EQ(g_allocations.load() - before, 0u);
}

// Two monsters firing in the same frame: two routines alive at once, from the first time on,
// neither frames nor the scheduler's list grow.
TEST(RoutineFrames, TwoRoutinesStartedTogetherAllocateNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under the address sanitizer every frame is the heap's";
#endif
    engine::Engine e;
    Host& a = e.CreateGameObject("a").AddComponent<Host>();
    Host& b = e.CreateGameObject("b").AddComponent<Host>();
    int ended = 0;
    e.Frame(0.02f);
    const uint64_t before = g_allocations.load();
    g_counting = true;
    a.StartRoutine(Pause(ended));
    b.StartRoutine(Pause(ended));
    for (int i = 0; i < 8; ++i) e.Frame(0.02f);
    g_counting = false;
    EXPECT_EQ(ended, 2) << "both routines ran to their end";
    EXPECT_EQ(g_allocations.load() - before, 0u);
}

TEST(RoutineFrames, RoutinesAliveAtOnceHaveFramesOfTheirOwn) {
    engine::Engine e;
    Host& h = e.CreateGameObject("h").AddComponent<Host>();
    std::vector<int> counts(3, 0);
    const auto count = [](int& n) -> engine::Routine {
        for (int i = 0; i < 3; ++i) {
            ++n;
            co_await engine::NextFrame{};
        }
    };
    for (int& n : counts) h.StartRoutine(count(n));
    for (int i = 0; i < 5; ++i) e.Frame(0.02f);
    EXPECT_EQ(counts, (std::vector<int>{3, 3, 3}));
}

}  // namespace
