/*
 * Pins down when timers fire, in which order, and when they leave the manager's list. Each engine
 * frame reaches the manager through the update event of Globals; it adds the frame's time to the
 * running timers, and one that reaches its interval fires once and uses up one of its loops. The
 * list is walked from the last registered timer to the first, which decides both the firing order
 * and what callbacks may do to the list meanwhile. The tests record the callbacks' calls and read
 * Count() to see which timers remain.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "shell/TimerManager.h"

namespace game::test {
namespace {

class TimerManagerTest : public ShellFixture {
protected:
    TimerManager& Timers() { return *G().timerManager(); }
};

// One row of the schedule table. Steps are numbered from 1, and goneAfterStep is the first step
// after which the list is empty.
struct TimerCase {
    std::string name;
    float interval;
    int32_t loop;
    float dt;
    int steps;
    std::vector<int> firingSteps;
    int goneAfterStep;  // 0: still in the list at the end
};

// The row with 0.75 s frames shows that the time restarts from zero: 0.75, then 1.5 fires at step
// 2, then the same again at step 4. Carrying the extra 0.5 over would give 1.25 at step 3 and fire
// there.
TEST_F(TimerManagerTest, FiringScheduleTable) {
    const std::vector<TimerCase> cases = {
        {"once after 2 s at 0.5 s per frame", 2.0f, 1, 0.5f, 6, {4}, 4},
        {"three times one second apart", 1.0f, 3, 0.5f, 8, {2, 4, 6}, 6},
        {"negative loop runs without end", 1.0f, -1, 0.5f, 8, {2, 4, 6, 8}, 0},
        {"loop 0 never fires and stays", 1.0f, 0, 0.5f, 8, {}, 0},
        {"interval 0 fires every step", 0.0f, 3, 0.5f, 5, {1, 2, 3}, 3},
        {"a long frame fires once", 1.0f, -1, 5.0f, 3, {1, 2, 3}, 0},
        {"the excess over the interval is dropped", 1.0f, -1, 0.75f, 6, {2, 4, 6}, 0},
    };
    for (const TimerCase& c : cases) {
        // Endless timers of the previous row are still registered, and their callbacks refer to
        // variables of a loop pass that has ended. They must go before the next frame.
        Timers().RemoveAllTimer();
        std::vector<int> fired;
        int step = 0;
        int goneAt = 0;
        // step is captured by reference, so the callback records the step being run, not the value
        // at registration.
        Timers().Regist(TimerHandler::FromCallable([&](MyTimer&) { fired.push_back(step); }), c.interval,
                        c.loop);
        for (step = 1; step <= c.steps; ++step) {
            Eng().Frame(c.dt);
            // Only the first empty step is kept. A list that never empties leaves 0, which matches
            // the table's mark for a timer that stays.
            if (goneAt == 0 && Timers().Count() == 0) goneAt = step;
        }
        EXPECT_EQ(fired, c.firingSteps) << c.name;
        EXPECT_EQ(goneAt, c.goneAfterStep) << c.name;
    }
}

// The thrower is registered between two plain timers, so one runs before it and one after it in
// the same frame. Both must fire, and the exception must end up as one logged error.
TEST_F(TimerManagerTest, AThrowingCallbackEndsOnlyItsOwnFiring) {
    std::vector<std::string> fired;
    auto note = [&](const char* name) {
        return TimerHandler::FromCallable([&fired, name](MyTimer&) { fired.push_back(name); });
    };
    Timers().Regist(note("first"), 0.5f, -1);
    Timers().Regist(TimerHandler::FromCallable([&](MyTimer&) {
                        fired.push_back("thrower");
                        throw std::runtime_error("broken callback");
                    }),
                    0.5f, 2);
    Timers().Regist(note("last"), 0.5f, -1);
    Frames(1, 0.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"last", "thrower", "first"}));
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>{"MyTimer: the callback failed: broken callback"});

    fired.clear();
    Timers().Regist(note("later"), 0.5f, 1);
    Frames(1, 0.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"later", "last", "thrower", "first"}));
    // The throwing timer had two loops, and both are spent although neither call returned
    // normally. With the single-shot one gone too, only the two endless timers remain.
    EXPECT_EQ(Timers().Count(), 2) << "the thrower's two firings are used up, the later one's one";
    fired.clear();
    Frames(1, 0.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"last", "first"}));
}

// Two loops of 1 s take four frames of 0.5 s, so the timer is still listed after the third and
// gone after the fourth.
TEST_F(TimerManagerTest, ATimerWithoutCallbackStillCountsDown) {
    Timers().Regist(TimerHandler{}, 1.0f, 2);
    Frames(3, 0.5f);
    EXPECT_EQ(Timers().Count(), 1);
    Frames(1, 0.5f);
    EXPECT_EQ(Timers().Count(), 0);
}

TEST_F(TimerManagerTest, SameIntervalSameFrameFiresLaterRegisteredFirst) {
    std::vector<std::string> order;
    Timers().Regist(TimerHandler::FromCallable([&](MyTimer&) { order.push_back("first"); }), 1.0f);
    Timers().Regist(TimerHandler::FromCallable([&](MyTimer&) { order.push_back("second"); }), 1.0f);
    Frames(1, 0.5f);
    EXPECT_TRUE(order.empty());
    Frames(1, 0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
}

TEST_F(TimerManagerTest, PausedTimerKeepsItsTimeAndStaysEvenWhenFinished) {
    int fired = 0;
    auto timer = Timers().Regist(TimerHandler::FromCallable([&](MyTimer&) { ++fired; }), 1.0f, 1);
    Frames(1, 0.75f);
    // The five paused frames add nothing to the 0.75 s already gathered. The 0.25 s after the
    // pause then reaches the interval of 1 s exactly.
    timer->isStop = true;
    Frames(5, 0.75f);
    EXPECT_FLOAT_EQ(timer->_timer, 0.75f);
    EXPECT_EQ(fired, 0);
    timer->isStop = false;
    Frames(1, 0.25f);
    EXPECT_EQ(fired, 1);

    // Marked for deletion and paused at once: the pause wins, and the timer stays listed until
    // isStop is cleared and another frame runs.
    auto finished = std::make_shared<MyTimer>(TimerHandler{}, 1.0f, 1, true);
    finished->isDelete = true;
    Timers().Regist(finished);
    Frames(3, 0.5f);
    EXPECT_EQ(Timers().Count(), 1);
    finished->isStop = false;
    Frames(1, 0.5f);
    EXPECT_EQ(Timers().Count(), 0);
}

// The deletion mark of a last loop is set before the callback runs, so the callback can take it
// back. Such a timer stays in the list with loop 0 and does not fire again.
TEST_F(TimerManagerTest, ACallbackDecidesWhetherItsTimerEnds) {
    int fired = 0;
    auto kept = Timers().Regist(TimerHandler::FromCallable([&](MyTimer& t) {
                                    ++fired;
                                    t.isDelete = false;
                                }),
                                0.5f, 1);
    Frames(4, 0.5f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(kept->loop, 0);
    EXPECT_EQ(Timers().Count(), 1);

    Timers().RemoveAllTimer();
    int endless = 0;
    // The opposite case: an endless timer ends by setting the mark itself, here at its second
    // firing, so the remaining frames find nothing to fire.
    Timers().Regist(TimerHandler::FromCallable([&](MyTimer& t) {
                        if (++endless == 2) t.isDelete = true;
                    }),
                    0.5f, -1);
    Frames(5, 0.5f);
    EXPECT_EQ(endless, 2);
    EXPECT_EQ(Timers().Count(), 0);
}

TEST_F(TimerManagerTest, AStoppedManagerAccumulatesNothing) {
    int fired = 0;
    Timers().Regist(TimerHandler::FromCallable([&](MyTimer&) { ++fired; }), 1.0f);
    Frames(1, 0.5f);
    // Stopping the manager keeps the 0.5 s gathered before. The ten stopped frames would be 5 s,
    // yet after Play one more frame of 0.5 s is still needed to reach 1 s.
    Timers().Stop();
    Frames(10, 0.5f);
    EXPECT_EQ(fired, 0);
    Timers().Play();
    Frames(1, 0.5f);
    EXPECT_EQ(fired, 1);
}

// Even with interval 0 the inner timer waits for the next frame, because the downward walk does
// not come to a timer added at the end. The loop count is left out here, and both timers are gone
// after one firing.
TEST_F(TimerManagerTest, TimersRegisteredFromACallbackStartNextFrame) {
    std::vector<std::string> order;
    Timers().Regist(TimerHandler::FromCallable([&](MyTimer&) {
                        order.push_back("outer");
                        Timers().Regist(
                            TimerHandler::FromCallable([&](MyTimer&) { order.push_back("inner"); }), 0.0f);
                    }),
                    0.0f);
    Frames(1, 0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"outer"}));
    EXPECT_EQ(Timers().Count(), 1);
    Frames(1, 0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(Timers().Count(), 0);
}

// The list holds mid, low and top, ticked from the end. Top removes mid before its turn and then
// itself, so low slides from index 1 to 0 and must still be ticked, exactly once.
TEST_F(TimerManagerTest, RemovalTakesEffectAtOnceAlsoFromCallbacks) {
    std::vector<std::string> order;
    std::shared_ptr<MyTimer> low;
    auto mid =
        Timers().Regist(TimerHandler::FromCallable([&](MyTimer&) { order.push_back("mid"); }), 0.0f, -1);
    low = Timers().Regist(TimerHandler::FromCallable([&](MyTimer&) { order.push_back("low"); }), 0.0f, -1);
    // Registered last, ticked first: removes itself and a timer not yet ticked this frame.
    Timers().Regist(TimerHandler::FromCallable([&](MyTimer& self) {
                        order.push_back("top");
                        Timers().RemoveTimer(*mid);
                        Timers().RemoveTimer(self);
                    }),
                    0.0f, -1);
    Frames(1, 0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"top", "low"}));
    ASSERT_EQ(Timers().Count(), 1);
    EXPECT_EQ(Timers().GetTimers()[0], low);

    // A callback that removes timers below it: each survivor is still ticked once.
    Timers().RemoveAllTimer();
    order.clear();
    // Sized before the callbacks are made, since the last one reads the entries by reference when
    // it fires.
    std::vector<std::shared_ptr<MyTimer>> t(4);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "t" + std::to_string(i);
        t[i] = Timers().Regist(
            TimerHandler::FromCallable([&order, name](MyTimer&) { order.push_back(name); }), 0.0f, -1);
    }
    // With t0 and t1 removed during the walk, t2 moves from index 2 to 0. It must be neither
    // skipped nor ticked twice, and t3 then leaves because its only loop is used.
    t[3] = Timers().Regist(TimerHandler::FromCallable([&](MyTimer&) {
                               order.push_back("t3");
                               Timers().RemoveTimer(*t[0]);
                               Timers().RemoveTimer(*t[1]);
                           }),
                           0.0f, 1);
    Frames(1, 0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"t3", "t2"}));
    ASSERT_EQ(Timers().Count(), 1);
    EXPECT_EQ(Timers().GetTimers()[0], t[2]);
}

// Handlers compare by their target: two separate Connect calls with the same method and object are
// equal. Removing by handler therefore takes both the 1 s and the 2 s timer and leaves the one
// with the lambda.
TEST_F(TimerManagerTest, RemoveByCallbackTakesEveryMatchingTimer) {
    int fired = 0;
    struct Target {
        int* fired;
        void Fire(MyTimer&) { ++*fired; }
    } target{&fired};
    const TimerHandler handler = TimerHandler::Connect<&Target::Fire>(&target);
    Timers().Regist(handler, 1.0f, -1);
    Timers().Regist(TimerHandler::FromCallable([](MyTimer&) {}), 1.0f, -1);
    Timers().Regist(TimerHandler::Connect<&Target::Fire>(&target), 2.0f, 3);
    Timers().RemoveTimer(handler);
    EXPECT_EQ(Timers().Count(), 1);
    // Not registered: nothing happens.
    Timers().RemoveTimer(handler);
    MyTimer stranger;
    Timers().RemoveTimer(stranger);
    EXPECT_EQ(Timers().Count(), 1);
    // Four seconds would be enough for either removed timer to fire, so a count of 0 shows that
    // they are really gone.
    Frames(4, 1.0f);
    EXPECT_EQ(fired, 0);
}

// An endless timer with interval 0 would fire on each of these frames. That it stays silent while
// still being counted shows that only the subscription was dropped, not the list.
TEST_F(TimerManagerTest, DeposeUnsubscribesAndKeepsTheList) {
    int fired = 0;
    Timers().Regist(TimerHandler::FromCallable([&](MyTimer&) { ++fired; }), 0.0f, -1);
    Timers().Depose();
    EXPECT_EQ(G().update.Count(), 1u) << "only the effect manager's step is left";
    Frames(3, 0.1f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(Timers().Count(), 1);
}

TEST(MyTimerTest, ConstructionSetsTheGivenFields) {
    const MyTimer empty;
    EXPECT_EQ(empty.loop, 0);
    EXPECT_EQ(empty.interval, 0.0f);
    EXPECT_FALSE(empty.isDelete || empty.isStop || empty.callback);
    EXPECT_EQ(empty._timer, 0.0f);

    MyTimer paused(TimerHandler::FromCallable([](MyTimer&) {}), 1.5f, 4, true);
    EXPECT_EQ(paused.loop, 4);
    EXPECT_EQ(paused.interval, 1.5f);
    EXPECT_TRUE(paused.isStop);
    EXPECT_FALSE(paused.isDelete);
    // A paused timer ignores the step altogether: 10 s is far beyond its 1.5 s interval, yet Tick
    // returns false and no time is added.
    EXPECT_FALSE(paused.Tick(10.0f));
    EXPECT_EQ(paused._timer, 0.0f);
}

}  // namespace
}  // namespace game::test
