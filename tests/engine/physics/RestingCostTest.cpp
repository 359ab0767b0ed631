// What the world skips for objects at rest must come back the moment something changes: a
// listener added to a sleeping pile, a sleeping body or a parent moved by game code.
#include "PhysicsFixture.h"

namespace engine::test {
namespace {

// Listens for the start of a touch only; its stay moments stay the engine's default.
struct EnterOnly : Component {
    int enters = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
};

TEST_F(PhysicsTest, AListenerAddedToASleepingBodyHearsItsContactsAtOnce) {
    Floor(0.0f);
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.3f});
    EnterOnly& enterOnly = ball.GetGameObject().AddComponent<EnterOnly>();
    Step(150);
    ASSERT_TRUE(ball.IsSleeping());
    EXPECT_EQ(enterOnly.enters, 1);
    // Added late, beside components whose stay moments were found to be defaults long ago.
    ContactProbe& probe = ball.GetGameObject().AddComponent<ContactProbe>();
    ContactProbe& floorProbe = engine.Find("floor")->AddComponent<ContactProbe>();
    Step(3);
    EXPECT_EQ(probe.collisionStay, 3);
    EXPECT_EQ(floorProbe.collisionStay, 3);
    ASSERT_GE(probe.lastCollision.contactCount, 1);
    EXPECT_NEAR(probe.lastCollision.GetContacts()[0].normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(enterOnly.enters, 1);
}

TEST_F(PhysicsTest, SleepingBodiesAndStaticCollidersFollowWhatGameCodeMoves) {
    Floor(0.0f);
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.3f});
    GameObject& holder = Make("holder", {5.0f, 0.0f});
    GameObject& post = Make("post", {5.0f, 0.5f}, &holder.GetTransform());  // world position
    post.AddComponent<BoxCollider2D>().SetSize({0.2f, 1.0f});
    Step(150);
    ASSERT_TRUE(ball.IsSleeping());
    EXPECT_TRUE(world.OverlapPoint({5.0f, 0.5f}));

    ball.GetTransform().SetPosition({-3.0f, 2.0f, 0.0f});
    holder.GetTransform().SetPosition({7.0f, 0.0f, 0.0f});  // only the parent moves
    Step();
    EXPECT_FALSE(ball.IsSleeping());
    EXPECT_LT(Pos(ball).x, -2.9f);
    EXPECT_FALSE(world.OverlapPoint({5.0f, 0.5f}));
    EXPECT_TRUE(world.OverlapPoint({7.0f, 0.5f}));
    Step(100);
    EXPECT_NEAR(Pos(ball).y, 0.25f, 0.02f);  // it fell again from where it was put
}

}  // namespace
}  // namespace engine::test
