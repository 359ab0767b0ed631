/*
 * Lets bodies touch and checks which callbacks fire, how often and with what data. A ContactProbe
 * on an object counts enter and stay calls, keeps the names of the others and the last collision,
 * and can run a hook on enter. Each test steps the world and then reads the counters, often from
 * both sides of one contact. Triggers, layers and child colliders decide who is told and what
 * blocks. The last tests destroy, change or throw from inside the hook, while contacts are still
 * being reported.
 */
#include "PhysicsFixture.h"

namespace engine::test {
namespace {
using namespace engine;

TEST_F(PhysicsTest, CollisionBeginsOnceAndStaysEveryLaterStep) {
    GameObject& floor = Floor();
    ContactProbe& floorProbe = floor.AddComponent<ContactProbe>();
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.3f});
    ContactProbe& ballProbe = ball.GetGameObject().AddComponent<ContactProbe>();
    int steps = 0;
    // The limit of 100 steps turns a touch that never comes into a failed check instead of an
    // endless loop.
    while (ballProbe.collisionEnter == 0 && steps < 100) {
        Step();
        ++steps;
    }
    ASSERT_EQ(ballProbe.collisionEnter, 1);
    EXPECT_EQ(ballProbe.collisionStay, 0);  // no stay in the step the touch began
    Step(10);
    EXPECT_EQ(ballProbe.collisionEnter, 1);
    // One stay for each step after the first touch: a ball lying still must go on reporting its
    // contact.
    EXPECT_EQ(ballProbe.collisionStay, 10);
    // Both sides hear about it, each told of the other.
    EXPECT_EQ(floorProbe.collisionEnter, 1);
    EXPECT_EQ(floorProbe.collisionStay, 10);
    EXPECT_EQ(ballProbe.others, std::vector<std::string>{"floor"});
    EXPECT_EQ(floorProbe.others, std::vector<std::string>{"ball"});
    EXPECT_EQ(ballProbe.triggerEnter, 0);
    // What the ball learns: the floor, no body, a contact under it with the normal pointing up.
    const Collision2D& c = ballProbe.lastCollision;
    EXPECT_EQ(c.gameObject, &floor);
    EXPECT_EQ(c.rigidbody, nullptr);
    // Seen from the receiver: gameObject and rigidbody describe the other party, while
    // otherRigidbody is the receiver's own body.
    EXPECT_EQ(c.otherRigidbody, &ball);
    ASSERT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.GetContacts()[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(c.GetContacts()[0].point.y, 0.0f, 0.02f);
    // The same contact is turned round for the floor, so its normal points down, away from the
    // ball.
    EXPECT_NEAR(floorProbe.lastCollision.GetContacts()[0].normal.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsTest, EnterCarriesTheVelocityOfTheImpact) {
    Floor();
    Rigidbody2D& ball = Ball("ball", {0.0f, 2.0f});
    ContactProbe& probe = ball.GetGameObject().AddComponent<ContactProbe>();
    // Stops in the step of the impact. The ball falls about 1.75 units, from 2 to its resting
    // height of 0.25, so under ordinary gravity it arrives at nearly 6 units a second.
    for (int i = 0; i < 100 && probe.collisionEnter == 0; ++i) Step();
    ASSERT_EQ(probe.collisionEnter, 1);
    // The floor's velocity (0) minus the ball's, which was falling at about sqrt(2 g h).
    EXPECT_GT(probe.lastCollision.relativeVelocity.y, 5.0f);
}

TEST_F(PhysicsTest, TriggersSenseWithoutBlocking) {
    GameObject& zone = Make("zone", {0.0f, 2.0f});
    zone.AddComponent<BoxCollider2D>().SetTrigger(true);
    ContactProbe& zoneProbe = zone.AddComponent<ContactProbe>();
    Rigidbody2D& ball = Ball("ball", {0.0f, 4.0f}, 0.1f);
    ContactProbe& ballProbe = ball.GetGameObject().AddComponent<ContactProbe>();
    Step(60);
    // Nothing else is in the way, so a height below 0 after 1.2 s means that the zone let the ball
    // through.
    EXPECT_LT(Pos(ball).y, 0.0f);  // fell through
    EXPECT_EQ(zoneProbe.triggerEnter, 1);
    EXPECT_EQ(ballProbe.triggerEnter, 1);
    EXPECT_GT(zoneProbe.triggerStay, 2);
    // Both sides must be told equally often, whatever the exact number of steps inside the zone.
    EXPECT_EQ(ballProbe.triggerStay, zoneProbe.triggerStay);
    EXPECT_EQ(zoneProbe.collisionEnter + ballProbe.collisionEnter, 0);
    EXPECT_EQ(zoneProbe.others, std::vector<std::string>{"ball"});
}

TEST_F(PhysicsTest, ATriggerMadeAtRunTimeStopsBlocking) {
    GameObject& shelf = Make("shelf", {0.0f, 2.0f});
    BoxCollider2D& box = shelf.AddComponent<BoxCollider2D>();
    Rigidbody2D& ball = Ball("ball", {0.0f, 3.0f}, 0.2f);
    Step(50);
    EXPECT_GT(Pos(ball).y, 2.5f);
    // The ball is resting on the shelf at this moment, so the change has to end a contact that
    // already exists and not just prevent new ones.
    box.SetTrigger(true);
    Step(50);
    EXPECT_LT(Pos(ball).y, 1.0f);
}

TEST_F(PhysicsTest, AChildColliderReportsToItselfAndToItsBody) {
    Floor();
    GameObject& hero = Make("hero", {0.0f, 1.0f});
    Rigidbody2D& rb = hero.AddComponent<Rigidbody2D>();
    GameObject& feet = Make("feet", {0.0f, 0.5f}, &hero.GetTransform());
    CircleCollider2D& circle = feet.AddComponent<CircleCollider2D>();
    // The floor's surface is at 0, so the circle's centre should come to rest at its radius, 0.2.
    circle.SetRadius(0.2f);
    EXPECT_EQ(circle.GetAttachedRigidbody(), &rb);
    ContactProbe& heroProbe = hero.AddComponent<ContactProbe>();
    ContactProbe& feetProbe = feet.AddComponent<ContactProbe>();
    Step(60);
    // The hero has no collider of its own. It hears of the touch because its body owns the child's
    // collider, and one touch gives each object one enter.
    EXPECT_EQ(heroProbe.collisionEnter, 1);
    EXPECT_EQ(feetProbe.collisionEnter, 1);
    // The child moves with the body and rests on the floor.
    EXPECT_NEAR(Pos(circle).y, 0.2f, 0.03f);
}

TEST_F(PhysicsTest, TheLayerMatrixFiltersContacts) {
    Floor().SetLayer(5);
    Rigidbody2D& ghost = Ball("ghost", {-1.0f, 1.0f});
    ghost.GetGameObject().SetLayer(3);
    Rigidbody2D& solid = Ball("solid", {1.0f, 1.0f});
    solid.GetGameObject().SetLayer(4);
    world.SetLayerCollision(3, 5, false);
    // The pair was switched off as (3, 5) and is read as (5, 3), so the order of the layers must
    // not matter. Pairs that were not set, such as (4, 5), collide.
    EXPECT_FALSE(world.GetLayerCollision(5, 3));
    EXPECT_TRUE(world.GetLayerCollision(4, 5));
    Step(60);
    EXPECT_LT(Pos(ghost).y, -1.0f);
    EXPECT_NEAR(Pos(solid).y, 0.25f, 0.03f);
    // A layer change of the object at run time applies too.
    solid.GetGameObject().SetLayer(3);
    // The solid ball was lying on the floor when its layer changed, so the standing contact has to
    // be filtered again.
    Step(30);
    EXPECT_LT(Pos(solid).y, 0.0f);
}

TEST_F(PhysicsTest, DestroyingTheOtherObjectInsideACallbackIsSafe) {
    GameObject& floor = Floor();
    ContactProbe& floorProbe = floor.AddComponent<ContactProbe>();
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.3f});
    ContactProbe& ballProbe = ball.GetGameObject().AddComponent<ContactProbe>();
    // Asked afterwards whether the ball is still alive, which the plain reference could not tell
    // once the ball is destroyed.
    Ref<GameObject> ballRef(ball.GetGameObject());
    // The first to hear of the contact destroys the ball; nobody hears anything more of it.
    auto kill = [&](ContactProbe&, const std::string&) { engine.Destroy(ballRef.Get()); };
    // Both probes get the same hook because the test does not assume which side is told first. One
    // enter in total is expected: whoever hears first ends it for the other.
    floorProbe.onEnter = kill;
    ballProbe.onEnter = kill;
    Step(30);
    EXPECT_FALSE(ballRef.IsAlive());
    EXPECT_EQ(floorProbe.collisionEnter + ballProbe.collisionEnter, 1);
    EXPECT_EQ(floorProbe.collisionStay, 0);
}

TEST_F(PhysicsTest, ChangingBodiesInsideACallbackIsSafe) {
    GameObject& floor = Floor();
    ContactProbe& probe = floor.AddComponent<ContactProbe>();
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.3f});
    // Runs in the middle of contact reporting and changes the world in four ways: it stops one
    // body, adds a collider to it, creates a new body and destroys the very object being told.
    probe.onEnter = [&](ContactProbe&, const std::string&) {
        ball.SetSimulated(false);
        ball.GetGameObject().AddComponent<BoxCollider2D>();
        Ball("spawned", {3.0f, 3.0f});
        engine.Destroy(floor);
    };
    Step(30);
    EXPECT_EQ(probe.collisionEnter, 1);
    EXPECT_EQ(engine.Find("floor"), nullptr);
    // The spawned ball has to take part in later steps, which its fall from 3 shows.
    EXPECT_LT(Pos(*engine.Find("spawned")->GetComponent<Rigidbody2D>()).y, 3.0f);
}

TEST_F(PhysicsTest, AnExceptionInACallbackIsContained) {
    LogCapture log;
    Floor();
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.3f});
    ContactProbe& probe = ball.GetGameObject().AddComponent<ContactProbe>();
    probe.onEnter = [](ContactProbe&, const std::string&) { throw std::runtime_error("boom"); };
    Step(10);
    EXPECT_EQ(probe.collisionEnter, 1);
    // Stays after the throw show that one failing callback does not cut off later ones.
    EXPECT_GT(probe.collisionStay, 0);
    // Exactly one entry: the hook runs on enter alone, and that happens once.
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace engine::test
