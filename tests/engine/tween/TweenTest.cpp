/*
 * Drives a tween system through a real engine in fixed time steps and checks what a transform
 * holds after a known number of frames. Each test starts a tween on the fixture's object, steps
 * time, then reads back the transform, the returned handle, the callback count or the log.
 * Durations are whole numbers of steps, so the frame in which a tween ends is known beforehand.
 * Values on the way are compared with a tolerance, scales at the end of a tween exactly.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

using engine::Ease;
using engine::TweenHandle;

namespace {

class TweenTest : public ::testing::Test {
protected:
    // Lets n * dt seconds pass: Frames(5) is about 0.5 s at the default step.
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) m_engine.Frame(dt);
    }
    float Z() const { return m_target.GetTransform().GetLocalEulerAngles().z; }

    // Declaration order is construction order: m_tweens and m_target are initialised by calls on
    // m_engine, and m_tr by a call on m_target, so each must stay below what it is built from. The
    // log capture comes first, so it is destroyed after the engine.
    engine::LogCapture m_log;
    engine::Engine m_engine;
    engine::TweenSystem& m_tweens = m_engine.EmplaceSystem<engine::TweenSystem>();
    engine::GameObject& m_target = m_engine.CreateGameObject("Panel");
    engine::Transform& m_tr = m_target.GetTransform();
};

TEST_F(TweenTest, EveryEaseLandsExactlyOnTheTargetAtItsDuration) {
    for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InSine, Ease::OutSine,
                      Ease::InOutSine, Ease::InCubic, Ease::OutCubic, Ease::OutBack}) {
        // The previous pass left the scale on the target. Without this reset the next tween would
        // start where it ends, and the check after 29 frames would fail.
        m_tr.SetLocalScale({1, 1, 1});
        int done = 0;
        m_tweens.DoScale(m_tr, {0.3f, 2.0f, 1.0f}, 0.5f).SetEase(ease).OnComplete([&] { ++done; });
        // 30 frames of 1/60 s: the float sum lands a hair off 0.5.
        Frames(29, 1.0f / 60.0f);
        EXPECT_NE(m_tr.GetLocalScale(), glm::vec3(0.3f, 2.0f, 1.0f)) << static_cast<int>(ease);
        EXPECT_EQ(done, 0);
        Frames(1, 1.0f / 60.0f);
        // Exact equality means the last step has to write the target itself, since an eased value
        // could be off by rounding.
        EXPECT_EQ(m_tr.GetLocalScale(), glm::vec3(0.3f, 2.0f, 1.0f)) << static_cast<int>(ease);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(m_tweens.GetActiveCount(), 0);  // auto-killed
    }
}

TEST_F(TweenTest, EasesShapeTheWayThere) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    for (Case c : {Case{Ease::Linear, 0.5f}, Case{Ease::OutQuad, 0.75f}, Case{Ease::InQuad, 0.25f},
                   Case{Ease::InOutSine, 0.5f}}) {
        m_tr.SetLocalPosition({0, 0, 0});
        m_tweens.DoLocalMove(m_tr, {4, 0, 0}, 1.0f).SetEase(c.ease);
        Frames(5);
        // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, so x is 3; InQuad gives 0.25, so x is
        // 1.
        EXPECT_NEAR(m_tr.GetLocalPosition().x, 4 * c.atHalf, 1e-4) << static_cast<int>(c.ease);
        // Runs the tween to its end so that it does not fight the next case over the position.
        Frames(5);
    }
    // (1 - cos(pi / 4)) / 2 = 0.1464466.
    EXPECT_NEAR(engine::Evaluate(Ease::InOutSine, 0.25f), 0.1464466f, 1e-5);
}

TEST_F(TweenTest, OneAxisScaleLeavesTheOtherAxesAlone) {
    m_tr.SetLocalScale({2, 1, 3});
    m_tweens.DoScaleY(m_tr, 0.0f, 0.4f).SetEase(Ease::Linear);
    Frames(1);
    m_tr.SetLocalScale({5, m_tr.GetLocalScale().y, 3});  // someone else moves x meanwhile
    Frames(1);
    // Two of four frames take y from 1 to 0.5. The x of 5 written in between has to survive, so
    // the tween may write back y alone and not a whole vector remembered from its start.
    EXPECT_NEAR(m_tr.GetLocalScale().y, 0.5f, 1e-5);
    EXPECT_EQ(m_tr.GetLocalScale().x, 5.0f);
    Frames(2);
    EXPECT_EQ(m_tr.GetLocalScale(), glm::vec3(5, 0, 3));
}

TEST_F(TweenTest, ARotationTo720DegreesSpinsTwice) {
    m_tweens.DoLocalRotate(m_tr, {0, 0, 720}, 1.0f).SetEase(Ease::Linear);
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        // Each step is 0.125 * 720 = 90 degrees. A shortest-path rotation would see 720 as no turn
        // at all, so the angles themselves have to be interpolated.
        m_engine.Frame(0.125f);
        seen.push_back(Z());
    }
    const std::vector<float> expected{90, 180, 270, 0, 90, 180, 270, 0};
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(std::fmod(seen[i], 360.0f), expected[i], 1e-2) << i;
}

TEST_F(TweenTest, RotationStartsFromTheCurrentAngleAndMayTurnBackwards) {
    m_tr.SetLocalEulerAngles({0, 0, 180});
    m_tweens.DoLocalRotate(m_tr, {0, 0, 90}, 1.0f).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(Z(), 135, 1e-2);
    Frames(5);
    EXPECT_NEAR(Z(), 90, 1e-2);
}

TEST_F(TweenTest, EndlessLoopsRestartFromTheStart) {
    int done = 0;
    TweenHandle spin =
        m_tweens.DoLocalRotate(m_tr, {0, 0, -360}, 1.0f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] {
            ++done;
        });
    Frames(25);  // 2.5 turns
    EXPECT_NEAR(Z(), 180, 1e-2);
    EXPECT_TRUE(spin.IsActive());
    Frames(1);
    // Frame 26 is 0.6 into the third loop: 0.6 * -360 = -216, which reads as 144.
    EXPECT_NEAR(Z(), 144, 1e-2);  // -0.6 turns from the start: the same way round every loop
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, CountedLoopsEndOnTheTarget) {
    m_tr.SetLocalScale({1, 1, 1});
    int done = 0;
    m_tweens.DoScaleX(m_tr, 3.0f, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++done; });
    Frames(7);
    // 1 + (3 - 1) * 0.2 / 0.5 = 1.8, so the second loop began again from 1.
    EXPECT_NEAR(m_tr.GetLocalScale().x, 1.8f, 1e-4);  // 0.2 s into the second loop
    Frames(8);
    EXPECT_EQ(m_tr.GetLocalScale().x, 3.0f);
    // The callback belongs to the whole run of three loops, not to each loop.
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    m_tr.SetLocalScale({1, 1, 1});
    m_tweens.DoScale(m_tr, {3, 3, 3}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(3);
    m_tr.SetLocalScale({2, 2, 2});  // changed while it waits
    Frames(2);
    EXPECT_EQ(m_tr.GetLocalScale(), glm::vec3(2, 2, 2));
    Frames(5);
    // Halfway from 2 to 3. A start value taken when the tween was created would give 2 here,
    // halfway from 1 to 3.
    EXPECT_NEAR(m_tr.GetLocalScale().x, 2.5f, 1e-4);
}

TEST_F(TweenTest, KillByHandleStopsWhereItIsOrCompletes) {
    m_tr.SetLocalScale({1, 1, 1});
    int done = 0;
    TweenHandle a = m_tweens.DoScale(m_tr, {2, 2, 2}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Frames(5);
    // A plain Kill leaves the scale at 1.5, halfway from 1 to 2, and skips the callback;
    // Kill(true) below jumps to the target and calls it.
    m_tweens.Kill(a);
    EXPECT_FALSE(a.IsActive());
    Frames(10);
    EXPECT_NEAR(m_tr.GetLocalScale().x, 1.5f, 1e-4);
    EXPECT_EQ(done, 0);

    TweenHandle b = m_tweens.DoScale(m_tr, {4, 4, 4}, 1.0f).OnComplete([&] { ++done; });
    Frames(1);
    b.Kill(true);
    EXPECT_EQ(m_tr.GetLocalScale(), glm::vec3(4));
    EXPECT_EQ(done, 1);
    b.Kill(true);  // gone: nothing again
    // A default-made handle refers to no tween, and killing it must change nothing.
    m_tweens.Kill(TweenHandle{});
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, WithoutAutoKillAFinishedTweenStaysAndCanRestart) {
    m_tr.SetLocalScale({0, 0, 0});
    int done = 0;
    TweenHandle h = m_tweens.DoScale(m_tr, {1, 1, 1}, 0.2f).SetAutoKill(false).OnComplete([&] { ++done; });
    Frames(3);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    h.Restart();
    // Restart puts the start value back at once, before another frame runs.
    EXPECT_EQ(m_tr.GetLocalScale(), glm::vec3(0));
    Frames(2);
    EXPECT_EQ(m_tr.GetLocalScale(), glm::vec3(1));
    // One call for each run: the third frame of the first run, past the end, adds none.
    EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, KillAllOnATargetLeavesOthers) {
    auto& other = m_engine.CreateGameObject("Other").GetTransform();
    TweenHandle a = m_tweens.DoScale(m_tr, {2, 2, 2}, 1.0f);
    TweenHandle b = m_tweens.DoLocalRotate(m_tr, {0, 0, 90}, 1.0f);
    TweenHandle c = m_tweens.DoScale(other, {2, 2, 2}, 1.0f);
    EXPECT_EQ(m_tweens.KillAll(m_tr), 2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(c.IsActive());
}

TEST_F(TweenTest, ATweenEndsWithItsTargetAndNeverCallsBack) {
    int done = 0;
    TweenHandle h = m_tweens.DoScale(m_tr, {2, 2, 2}, 0.3f).OnComplete([&] { ++done; });
    Frames(1);
    // From here on m_target and m_tr must not be used, so the checks go through the handle and the
    // system. The five frames pass the 0.3 s duration, so a tween that outlived its target would
    // have called back by then.
    m_engine.Destroy(m_target);
    Frames(5);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(done, 0);
    EXPECT_EQ(m_tweens.GetActiveCount(), 0);
}

TEST_F(TweenTest, ACallbackThatThrowsIsContainedAndMayStartTheNextTween) {
    TweenHandle next;
    m_tweens.DoScale(m_tr, {2, 2, 2}, 0.1f).OnComplete([&] {
        // Assigned before the throw, so the handle is kept. The new tween joins while the system
        // is still finishing the old one.
        next = m_tweens.DoScale(m_tr, {0, 0, 0}, 0.1f);
        throw std::runtime_error("boom");
    });
    Frames(1);
    // Still exactly 2: the new tween must not advance in the frame that started it.
    EXPECT_EQ(m_tr.GetLocalScale(), glm::vec3(2));
    ASSERT_EQ(m_log.Errors().size(), 1u);
    EXPECT_NE(m_log.Errors()[0].find("boom"), std::string::npos) << m_log.Errors()[0];
    EXPECT_TRUE(next.IsActive());
    Frames(1);
    EXPECT_EQ(m_tr.GetLocalScale(), glm::vec3(0));
}

TEST_F(TweenTest, IgnoringTheTimeScale) {
    // Scaled time stands still while frames still bring 0.1 s of real time, so five of them finish
    // the first tween and leave the second at its start.
    m_engine.GetTime().timeScale = 0.0f;
    m_tr.SetLocalScale({1, 1, 1});
    m_tweens.DoScale(m_tr, {2, 2, 2}, 0.5f).SetIgnoreTimeScale(true);
    TweenHandle frozen = m_tweens.DoLocalMove(m_tr, {1, 0, 0}, 0.5f);
    Frames(5);
    EXPECT_EQ(m_tr.GetLocalScale(), glm::vec3(2));
    EXPECT_EQ(m_tr.GetLocalPosition(), glm::vec3(0));
    EXPECT_TRUE(frozen.IsActive());
}

}  // namespace
