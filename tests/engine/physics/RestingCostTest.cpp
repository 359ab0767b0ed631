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

// Everything at rest, so the step before each change looked at no object: the change alone
// must reach Box2D.
TEST_F(PhysicsTest, ALayerOrShapeChangedWhileEverythingSleepsTakesEffect) {
    Floor(0.0f);
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.3f});
    GameObject& post = Make("post", {5.0f, 0.5f});
    BoxCollider2D& box = post.AddComponent<BoxCollider2D>();
    box.SetSize({0.2f, 1.0f});
    Step(150);
    ASSERT_TRUE(ball.IsSleeping());

    post.SetLayer(5);
    Step();
    EXPECT_FALSE(world.OverlapPoint({5.0f, 0.5f}, PhysicsWorld::kAllLayers & ~(1u << 5)));
    EXPECT_TRUE(world.OverlapPoint({5.0f, 0.5f}, 1u << 5));

    Step(5);
    box.SetSize({2.0f, 1.0f});
    Step();
    EXPECT_TRUE(world.OverlapPoint({5.8f, 0.5f}, 1u << 5));
}

// Listens for the stay moment, and can be switched off and on.
struct StayCounter : Component {
    int stays = 0;
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
};

TEST_F(PhysicsTest, AStayListenerSwitchedOffAndOnAgainStillHearsTheRestingPair) {
    Floor(0.0f);
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.3f});
    StayCounter& counter = ball.GetGameObject().AddComponent<StayCounter>();
    Step(150);
    ASSERT_TRUE(ball.IsSleeping());
    counter.SetEnabled(false);
    const int before = counter.stays;
    Step(10);
    EXPECT_EQ(counter.stays, before);
    counter.SetEnabled(true);
    Step(4);
    EXPECT_EQ(counter.stays, before + 4);
}

TEST_F(PhysicsTest, PairsThatEndBesidePairsThatStayKeepTheirDeliveries) {
    Floor(0.0f);
    Rigidbody2D& resting = Ball("resting", {-2.0f, 0.3f});
    StayCounter& counter = resting.GetGameObject().AddComponent<StayCounter>();
    Rigidbody2D& other = Ball("other", {2.0f, 0.3f});
    ContactProbe& probe = other.GetGameObject().AddComponent<ContactProbe>();
    Step(150);
    ASSERT_TRUE(resting.IsSleeping());
    // One pair ends and begins again while the other rests on.
    other.SetVelocity({0.0f, 4.0f});
    const int stays = counter.stays;
    Step(80);
    EXPECT_EQ(counter.stays, stays + 80);
    EXPECT_EQ(probe.collisionEnter, 2);
}

}  // namespace
}  // namespace engine::test
