/*
 * Tests how an Animator plays states on a root object and its child arm. Time enters through
 * Update, or through Engine::Frame in one test, and results are read from the normalized time, the
 * transforms and the sprite colour. A state can loop, move on to a named next state, or hold its
 * last pose. On a change of state or a Rebind, parts that are no longer driven return to the pose
 * they had when bound, while properties that no state animates keep what others set.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::test {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = &engine.CreateGameObject("Hero");
        arm = &engine.CreateGameObject("arm", &root->GetTransform());
        // No coordinate is zero, so going back to the bound pose cannot be confused with a reset
        // to the origin.
        arm->GetTransform().SetLocalPosition({0.2f, 0.1f, 0.5f});
        sprite = &arm->AddComponent<SpriteRenderer>();
        sprite->SetColor(Color::White());
        Engine::ConstructionBatch batch(engine);
        animator = &root->AddComponent<Animator>();
        // Added first, so it is the default state. It has no tracks, so whatever the arm shows in
        // it is the restored pose.
        AnimState stand{"Stand", 1.0f, true, "", {}};
        // Turns the arm 90 degrees in 0.5 s, which is 18 degrees for each 0.1 s, and then passes
        // on to Stand.
        AnimState swing{"Swing",
                        0.5f,
                        false,
                        "Stand",
                        {{"arm", AnimProperty::Rotation, {{0.0f, {0, 0, 0, 0}}, {0.5f, {90, 0, 0, 0}}}}}};
        AnimState bob{"Walk",
                      1.0f,
                      true,
                      "",
                      {{"arm",
                        AnimProperty::Position,
                        {{0.0f, {0, 0, 0, 0}}, {0.5f, {0, 1, 0, 0}}, {1.0f, {0, 0, 0, 0}}}}}};
        // The empty path addresses the Animator's own object, so this state turns the root and
        // darkens the arm. It neither loops nor names a next state.
        AnimState fall{"Fall",
                       0.4f,
                       false,
                       "",
                       {{"", AnimProperty::Rotation, {{0.0f, {0, 0, 0, 0}}, {0.4f, {-90, 0, 0, 0}}}},
                        {"arm", AnimProperty::Color, {{0.0f, {1, 1, 1, 1}}, {0.4f, {0, 0, 0, 1}}}}}};
        animator->AddState(stand);
        animator->AddState(swing);
        animator->AddState(bob);
        animator->AddState(fall);
    }

    // Folds angles above 180 to negative ones, so that a small backward turn reads as -10 and not
    // as 350.
    float ArmTurn() const {
        float z = arm->GetTransform().GetLocalEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }

    Engine engine;
    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    SpriteRenderer* sprite = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultState) {
    EXPECT_EQ(animator->GetCurrentStateName(), "Stand");
    EXPECT_TRUE(animator->IsPlaying("Stand"));
    EXPECT_FALSE(animator->IsPlaying("Swing"));
}

TEST_F(AnimatorTest, OneShotStateMovesOnToItsNextStateAndRestoresThePart) {
    animator->Play("Swing");
    animator->Update(0.25f);
    EXPECT_NEAR(ArmTurn(), 45.0f, 0.01f);
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.5f, 1e-5f);
    animator->Update(0.35f);
    // 0.25 s plus 0.35 s is 0.1 s beyond Swing's 0.5 s. Stand is 1 s long, so that remainder puts
    // it at 0.1 of its length.
    EXPECT_EQ(animator->GetCurrentStateName(), "Stand");
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.1f, 1e-4f) << "the overshoot carries into the next state";
    EXPECT_NEAR(ArmTurn(), 0.0f, 0.01f) << "parts the next state does not animate go back to their pose";
}

TEST_F(AnimatorTest, LoopingStateWraps) {
    animator->Play("Walk");
    animator->Update(0.5f);
    // The arm was bound at y 0.1 and still reads 1.0 here, so position keys are absolute values
    // and not offsets from the bound pose.
    EXPECT_NEAR(arm->GetTransform().GetLocalPosition().y, 1.0f, 1e-5f);
    EXPECT_NEAR(arm->GetTransform().GetLocalPosition().z, 0.5f, 1e-5f) << "depth is kept";
    animator->Update(1.0f);  // 1.5 s in: half way again
    EXPECT_TRUE(animator->IsPlaying("Walk"));
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(arm->GetTransform().GetLocalPosition().y, 1.0f, 1e-4f);
    animator->Update(0.25f);
    // 1.75 s wraps to 0.75 s, midway between the key of 1 at 0.5 s and the key of 0 at 1.0 s.
    EXPECT_NEAR(arm->GetTransform().GetLocalPosition().y, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, StateWithoutNextHoldsItsLastPose) {
    animator->Play("Fall");
    animator->Update(2.0f);
    EXPECT_TRUE(animator->IsPlaying("Fall"));
    // The time runs on after the pose has stopped at its last key, so callers can see that a
    // one-shot has ended by a value above 1.
    EXPECT_GT(animator->GetNormalizedTime(), 1.0f);
    // The last key is -90 degrees, which reads back as 270.
    EXPECT_NEAR(root->GetTransform().GetLocalEulerAngles().z, 270.0f, 0.01f);
    EXPECT_EQ(sprite->GetColor(), Color::Black());
}

TEST_F(AnimatorTest, AskingForTheRunningStateLetsItRunAndAFinishedOneShotStartsAgain) {
    animator->Play("Walk");
    for (int i = 0; i < 5; ++i) {
        animator->Update(0.1f);
        animator->Play("Walk");  // asked for every frame, as a behaviour does
    }
    // Five steps of 0.1 s add up to 0.5. Had each Play restarted the loop, the time would be 0.
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.5f, 1e-4f) << "the loop is not restarted";
    animator->Play("Fall");
    animator->Update(0.2f);
    animator->Play("Fall");
    // 0.2 s of Fall's 0.4 s is half, and the second Play has not reset it.
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.5f, 1e-4f) << "a one-shot under way runs on";
    animator->Update(1.0f);
    animator->Play("Fall");
    // The step of 1.0 s took Fall past its end, and from there the same call starts it over.
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.0f, 1e-4f) << "a one-shot at its end plays again";
}

TEST_F(AnimatorTest, RebindRestoresTheBoundPoseAndTheDefaultState) {
    animator->Play("Fall");
    animator->Update(0.4f);
    animator->Rebind();
    EXPECT_EQ(animator->GetCurrentStateName(), "Stand");
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.0f, 1e-6f);
    // No Update follows Rebind in this test, so Rebind has to restore the pose itself.
    EXPECT_NEAR(root->GetTransform().GetLocalEulerAngles().z, 0.0f, 0.01f);
    EXPECT_EQ(sprite->GetColor(), Color::White());
    EXPECT_EQ(arm->GetTransform().GetLocalPosition(), glm::vec3(0.2f, 0.1f, 0.5f));
}

TEST_F(AnimatorTest, RebindLeavesAloneWhatNoStateAnimates) {
    // Placed after binding, as a pooled effect is: the root's place and the arm's size are not
    // the animator's; the root's turn is (Fall drives it).
    root->GetTransform().SetLocalPosition({3.0f, -2.0f, 0.0f});
    // Scale is set because no state has a track for it. The root's position is likewise free,
    // since Fall drives only its rotation.
    arm->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    animator->Play("Fall");
    animator->Update(0.4f);
    animator->Rebind();
    animator->Update(0.0f);
    // Only the root's turn may go back. Restoring its whole transform would throw an effect placed
    // at (3, -2) back to where it was bound.
    EXPECT_EQ(root->GetTransform().GetLocalPosition(), glm::vec3(3.0f, -2.0f, 0.0f));
    EXPECT_EQ(arm->GetTransform().GetLocalScale(), glm::vec3(2.0f, 2.0f, 1.0f));
    EXPECT_NEAR(root->GetTransform().GetLocalEulerAngles().z, 0.0f, 0.01f);
    EXPECT_EQ(arm->GetTransform().GetLocalPosition(), glm::vec3(0.2f, 0.1f, 0.5f)) << "Walk moves the arm";
}

TEST_F(AnimatorTest, RebindThenUpdateZeroRestartsAnEffectFromItsFirstFrame) {
    // Rebind returns to whatever the default state is at that moment, so the default has to be set
    // before it.
    animator->SetDefaultState("Swing");
    animator->Rebind();
    // 0.3 s into Swing the arm stands at 54 degrees, so the zero at the end can only come from the
    // restart.
    animator->Update(0.3f);
    animator->Rebind();
    animator->Update(0.0f);
    EXPECT_TRUE(animator->IsPlaying("Swing"));
    EXPECT_NEAR(ArmTurn(), 0.0f, 0.01f);
}

TEST_F(AnimatorTest, UnknownStateIsLoggedAndIgnored) {
    LogCapture log;
    animator->Play("Walk");
    animator->Play("Dance");
    EXPECT_TRUE(animator->IsPlaying("Walk"));
    // The log must name the unknown state, while Walk goes on as the current one.
    EXPECT_TRUE(LinesWith(log, "Dance") > 0);
}

TEST_F(AnimatorTest, EngineFramesAdvanceTheAnimation) {
    animator->Play("Swing");
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    // Two frames of 0.1 s are 0.2 s of Swing's 0.5 s, so 0.4 of its length and 0.4 of 90 degrees.
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.4f, 1e-4f);
    EXPECT_NEAR(ArmTurn(), 36.0f, 0.05f);
}

TEST_F(AnimatorTest, MissingPartIsReportedOnce) {
    LogCapture log;
    // A second Animator on the same root, whose only track names a child "hand" that was not
    // created.
    auto& a = root->AddComponent<Animator>();
    a.AddState({"Wave", 1.0f, true, "", {{"hand", AnimProperty::Rotation, {{0.0f, {10, 0, 0, 0}}}}}});
    a.Play("Wave");
    a.Update(0.1f);
    // The second step meets the same missing part, and the log must still hold a single line about
    // it.
    a.Update(0.1f);
    EXPECT_EQ(LinesWith(log, "hand"), 1u);
}

}  // namespace
}  // namespace engine::test
