/*
 * Tests the blend an Animator shows while it passes from one state to another. Each test advances
 * time in chosen steps and reads the pose back from the arm's transform and sprite. A property
 * that only one of the two states animates is blended with its rest value. Play, or a fade of zero
 * length, switches without a blend.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::test {
namespace {

// An arm that one state raises, another lowers and darkens, a third turns once.
class AnimatorCrossFade : public ::testing::Test {
protected:
    void SetUp() override {
        root = &engine.CreateGameObject("Figure");
        arm = &engine.CreateGameObject("arm", &root->GetTransform());
        // The depth of 0.5 differs from the 0 in the position keys, so a test can tell that tracks
        // leave z alone.
        arm->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.5f});
        sprite = &arm->AddComponent<SpriteRenderer>();
        sprite->SetColor(Color::White());
        // The batch lasts until SetUp returns, so the Animator receives its states inside it.
        Engine::ConstructionBatch batch(engine);
        animator = &root->AddComponent<Animator>();
        // The first state added is the one that plays by default, which lets tests start in Raise
        // without calling Play.
        animator->AddState(
            {"Raise", 1.0f, true, "", {{"arm", AnimProperty::Position, {{0.0f, {0, 1, 0, 0}}}}}});
        // The only state with a colour track, so its tint always blends against the sprite's white
        // rest colour.
        animator->AddState({"Lower",
                            1.0f,
                            true,
                            "",
                            {{"arm", AnimProperty::Position, {{0.0f, {0, -1, 0, 0}}}},
                             {"arm", AnimProperty::Color, {{0.0f, {0, 0, 0, 1}}}}}});
        animator->AddState(
            {"Wave",
             0.5f,
             true,
             "",
             {{"arm", AnimProperty::Rotation, {{0.0f, {0, 0, 0, 0}}, {0.5f, {90, 0, 0, 0}}}}}});
    }

    float ArmY() const { return arm->GetTransform().GetLocalPosition().y; }
    // Euler angles can come back in the range 0 to 360, so a value over 180 is folded to its
    // negative twin: 350 becomes -10.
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

TEST_F(AnimatorCrossFade, HalfwayShowsTheBlendOfBothStatesAndEndsInTheNewOne) {
    animator->Update(0.1f);
    EXPECT_FLOAT_EQ(ArmY(), 1.0f);
    animator->CrossFade("Lower", 0.4f);
    EXPECT_TRUE(animator->IsCrossFading());
    EXPECT_TRUE(animator->IsPlaying("Lower")) << "the new state is current from the start";
    // CrossFade is allowed to touch the pose at once, but at weight 0 that still has to be
    // Raise's.
    EXPECT_FLOAT_EQ(ArmY(), 1.0f) << "nothing of the new pose yet";
    animator->Update(0.2f);
    // 0.2 s of a 0.4 s fade is a weight of 0.5, and half of 1 plus half of -1 is 0.
    EXPECT_NEAR(ArmY(), 0.0f, 1e-5f) << "halfway between raised and lowered";
    // Only the new state tints: it blends from the rest colour.
    EXPECT_NEAR(sprite->GetColor().r, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(arm->GetTransform().GetLocalPosition().z, 0.5f) << "depth is kept";
    animator->Update(0.2f);
    EXPECT_FALSE(animator->IsCrossFading());
    EXPECT_FLOAT_EQ(ArmY(), -1.0f);
    EXPECT_FLOAT_EQ(sprite->GetColor().r, 0.0f);
    animator->Update(0.5f);
    EXPECT_FLOAT_EQ(ArmY(), -1.0f) << "the new state goes on alone";
}

TEST_F(AnimatorCrossFade, WhatOnlyTheOldStateDroveEasesBackToRest) {
    animator->Play("Lower");
    animator->Update(0.1f);
    animator->CrossFade("Wave", 0.2f);
    animator->Update(0.1f);
    EXPECT_NEAR(sprite->GetColor().r, 0.5f, 1e-5f);
    // Wave has no position track, so halfway the arm lies between Lower's -1 and the rest height
    // 0.
    EXPECT_NEAR(ArmY(), -0.5f, 1e-5f);
    animator->Update(0.1f);
    EXPECT_FLOAT_EQ(sprite->GetColor().r, 1.0f);
    EXPECT_FLOAT_EQ(ArmY(), 0.0f) << "back to the bound pose";
}

TEST_F(AnimatorCrossFade, TheWrapModeSetBeforeTheFadeIsHonoured) {
    struct Case {
        bool loop;
        float turnAfterOneAndAHalfLengths;
    };
    for (const Case c : {Case{true, 45.0f}, Case{false, 90.0f}}) {
        // Starting from Raise in both rounds makes the fade into Wave a real change of state.
        animator->Play("Raise");
        animator->SetStateLoop("Wave", c.loop);
        animator->CrossFade("Wave", 0.1f);
        animator->Update(0.25f);
        animator->Update(0.5f);
        // 0.25 s plus 0.5 s is 0.75 s, or one and a half lengths of Wave. Looping wraps to 0.25 s,
        // which is 45 degrees; playing once holds the last key at 90. The 0.1 s fade is long over.
        EXPECT_NEAR(ArmTurn(), c.turnAfterOneAndAHalfLengths, 0.01f) << (c.loop ? "loop" : "once");
        EXPECT_TRUE(animator->IsPlaying("Wave"));
    }
}

TEST_F(AnimatorCrossFade, NoTimeCutsAtOnceAndAnUnknownStateIsLoggedAndIgnored) {
    animator->CrossFade("Lower", 0.0f);
    EXPECT_FALSE(animator->IsCrossFading());
    // No Update has run, so the cut itself has to apply the new pose.
    EXPECT_FLOAT_EQ(ArmY(), -1.0f);
    LogCapture log;
    animator->CrossFade("Jump", 0.3f);
    EXPECT_TRUE(animator->IsPlaying("Lower"));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Jump"), std::string::npos);
}

TEST_F(AnimatorCrossFade, PlayDuringAFadeEndsTheFade) {
    animator->CrossFade("Lower", 0.4f);
    animator->Update(0.2f);
    animator->Play("Raise");
    EXPECT_FALSE(animator->IsCrossFading());
    // A step of zero applies Raise's pose without moving its time.
    animator->Update(0.0f);
    EXPECT_FLOAT_EQ(ArmY(), 1.0f);
    EXPECT_FLOAT_EQ(sprite->GetColor().r, 1.0f) << "the faded-from state's tint is undone";
}

}  // namespace
}  // namespace engine::test
