/*
 * Runs coroutines on a component through the engine's frames and checks when each step happens and
 * what ends a routine. StartRoutine runs the body up to its first co_await, and later steps are
 * resumed by Engine::Frame, so the tests count frames and compare logs or tick counters. A routine
 * ends by finishing, being stopped, throwing, or losing its host to destruction or deactivation.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::WaitForSeconds;

struct Host : engine::Component {};

// The coroutine keeps the reference to log across its waits, so the vector must live for as long
// as the routine can still be resumed.
Routine Steps(std::vector<std::string>& log, float wait) {
    log.push_back("first");
    co_await WaitForSeconds{wait};
    log.push_back("after wait");
    co_await NextFrame{};
    log.push_back("next frame");
}

Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST(Routine, FirstStepRunsInsideStartThenWaitsScaledFrameTime) {
    Engine e;
    Host& h = e.CreateGameObject("h").AddComponent<Host>();
    std::vector<std::string> log;
    h.StartRoutine(Steps(log, 0.5f));
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    for (int i = 0; i < 4; ++i) e.Frame(0.1f);
    EXPECT_EQ(log.size(), 1u) << "0.4 s is not 0.5 s";
    e.Frame(0.1f);
    EXPECT_EQ(log.back(), "after wait");
    e.Frame(0.1f);
    EXPECT_EQ(log.back(), "next frame");
}

TEST(Routine, TimeScaleStretchesWaits) {
    Engine e;
    e.GetTime().timeScale = 0.5f;
    Host& h = e.CreateGameObject("h").AddComponent<Host>();
    std::vector<std::string> log;
    h.StartRoutine(Steps(log, 0.5f));
    // Each frame counts 0.1 * 0.5 = 0.05 s, so nine frames give 0.45 s and the tenth reaches 0.5
    // s.
    for (int i = 0; i < 9; ++i) e.Frame(0.1f);
    EXPECT_EQ(log.size(), 1u);
    e.Frame(0.1f);
    EXPECT_EQ(log.size(), 2u);
}

TEST(Routine, WaitStartedThisFrameDoesNotCountThisFramesTime) {
    Engine e;
    Host& h = e.CreateGameObject("h").AddComponent<Host>();
    e.Frame(0.1f);
    std::vector<std::string> log;
    // Started after a frame of 0.1 s, which must not count: the wait is over only after the next
    // frame's 0.1 s.
    h.StartRoutine(Steps(log, 0.1f));
    EXPECT_EQ(log.size(), 1u);
    e.Frame(0.1f);
    EXPECT_EQ(log.size(), 2u);
}

TEST(Routine, StopOneStopAllAndEmptyHandle) {
    Engine e;
    Host& h = e.CreateGameObject("h").AddComponent<Host>();
    int a = 0, b = 0;
    auto ha = h.StartRoutine(Forever(a));
    h.StartRoutine(Forever(b));
    e.Frame(0.016f);
    h.StopRoutine(ha);
    h.StopRoutine({});  // ignored
    e.Frame(0.016f);
    // One tick inside StartRoutine and one in the first frame, then a is stopped. b also ticks in
    // the second frame, which makes 3.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    h.StopAllRoutines();
    e.Frame(0.016f);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(e.GetRoutines().Count(), 0u);
}

TEST(Routine, EndsWithItsHost) {
    Engine e;
    GameObject& go = e.CreateGameObject("h");
    Host& h = go.AddComponent<Host>();
    int ticks = 0;
    h.StartRoutine(Forever(ticks));
    e.Frame(0.016f);
    e.Destroy(&go);
    e.Frame(0.016f);
    // Taken after the frame that removes the host, so the test does not depend on whether the
    // routine still ticked during it.
    const int atDeath = ticks;
    e.Frame(0.016f);
    EXPECT_EQ(ticks, atDeath);
    EXPECT_EQ(e.GetRoutines().Count(), 0u);
}

TEST(Routine, StopsWhenItsObjectIsDeactivated) {
    Engine e;
    GameObject& go = e.CreateGameObject("h");
    Host& h = go.AddComponent<Host>();
    int ticks = 0;
    h.StartRoutine(Forever(ticks));
    go.SetActive(false);
    e.Frame(0.016f);
    EXPECT_EQ(ticks, 1);
}

TEST(Routine, ARoutineMayStopItselfAndStartOthers) {
    Engine e;
    Host& h = e.CreateGameObject("h").AddComponent<Host>();
    std::vector<std::string> log;
    engine::RoutineHandle self;
    auto body = [&]() -> Routine {
        log.push_back("a1");
        // The first step runs before StartRoutine has returned, when self is still empty. Only
        // after this wait does it hold the routine's own handle.
        co_await NextFrame{};
        h.StartRoutine(Steps(log, 0.0f));
        // Stopping itself does not cut the running step short: the body goes on to its next
        // co_await and is not resumed from there.
        h.StopRoutine(self);
        co_await NextFrame{};
        log.push_back("never");
    };
    self = h.StartRoutine(body());
    e.Frame(0.016f);
    e.Frame(0.016f);
    e.Frame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "first", "after wait", "next frame"}));
}

TEST(Routine, AnExceptionEndsTheRoutineAndIsLogged) {
    engine::LogCapture log;
    Engine e;
    Host& h = e.CreateGameObject("host").AddComponent<Host>();
    auto bad = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    // The first step only waits, so the exception is thrown inside Frame, which must catch and log
    // it rather than let it out.
    h.StartRoutine(bad());
    e.Frame(0.016f);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("boom"), std::string::npos);
    EXPECT_EQ(e.GetRoutines().Count(), 0u);
}

}  // namespace
