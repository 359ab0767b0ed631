// Scenery whose size is animated (a pulsing cloud, a squashed sprayer): its collider takes the
// new size without losing what touches it.
#include "PhysicsFixture.h"

namespace engine::test {
namespace {
using namespace engine;

class ReshapeTest : public PhysicsTest {
protected:
    // A 2 x 1 box, its top at y = 0.
    GameObject& Block() {
        GameObject& go = Make("block", {0.0f, -0.5f});
        go.AddComponent<BoxCollider2D>().SetSize({2.0f, 1.0f});
        return go;
    }
    // One step with the block's width swung the way an animator pulses it.
    void PulseStep(GameObject& block, int i) {
        const float s = 0.01f * static_cast<float>(i % 4);
        block.GetTransform().SetLocalScale({1.0f + s, 1.0f, 1.0f});
        Step();
    }
};

TEST_F(ReshapeTest, WhatRestsOnAPulsingBlockStaysInTouch) {
    GameObject& block = Block();
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.3f});
    ContactProbe& probe = ball.GetGameObject().AddComponent<ContactProbe>();
    for (int i = 0; i < 40; ++i) Step();
    ASSERT_EQ(probe.collisionEnter, 1);
    const int stays = probe.collisionStay;
    // The box widens and narrows by a few centimetres under it: the ball keeps its touch and
    // is told of no new one.
    for (int i = 0; i < 100; ++i) PulseStep(block, i);
    EXPECT_EQ(probe.collisionEnter, 1);
    EXPECT_EQ(probe.collisionStay, stays + 100);
    EXPECT_NEAR(Pos(ball).y, 0.25f, 0.04f);
}

TEST_F(ReshapeTest, TheNewSizeIsTheOneThatCounts) {
    GameObject& block = Block();
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.3f});
    Step(40);
    ASSERT_NEAR(Pos(ball).y, 0.25f, 0.02f);
    // Three times as tall about its centre: the top rises to y = 1 and lifts the ball.
    block.GetTransform().SetLocalScale({1.0f, 3.0f, 1.0f});
    Step(40);
    EXPECT_NEAR(Pos(ball).y, 1.25f, 0.02f);
    // Half as wide: a ball dropped beside it at x = 0.8 now misses it.
    block.GetTransform().SetLocalScale({0.5f, 3.0f, 1.0f});
    Rigidbody2D& beside = Ball("beside", {0.8f, 2.0f}, 0.1f);
    Step(60);
    EXPECT_LT(Pos(beside).y, 0.0f);
}

TEST_F(ReshapeTest, APulsingTriggerSensesWhatIsInItOnce) {
    GameObject& cloud = Make("cloud", {0.0f, 2.0f});
    cloud.AddComponent<BoxCollider2D>().SetTrigger(true);
    ContactProbe& probe = cloud.AddComponent<ContactProbe>();
    Rigidbody2D& ball = Ball("ball", {0.0f, 2.0f}, 0.1f);
    ball.SetGravityScale(0.0f);
    for (int i = 0; i < 50; ++i) PulseStep(cloud, i);
    EXPECT_EQ(probe.triggerEnter, 1);
    EXPECT_EQ(probe.triggerStay, 49);
}

TEST_F(ReshapeTest, NewStuffTakesEffectOnAReshapedBlock) {
    GameObject& block = Block();
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.3f});
    Step(40);
    auto ice = std::make_shared<PhysicsMaterial2D>();
    ice->friction = 0.0f;
    block.GetComponent<BoxCollider2D>()->SetSharedMaterial(ice);
    block.GetTransform().SetLocalScale({1.01f, 0.99f, 1.0f});
    ball.SetVelocity({1.0f, 0.0f});
    Step(10);
    // On a frictionless block the ball slides on at its speed instead of rolling to a stop.
    EXPECT_NEAR(ball.GetVelocity().x, 1.0f, 0.05f);
}

}  // namespace
}  // namespace engine::test
