/*
 * Drives a rigid body through the shared physics fixture and checks what velocity, position,
 * rotation, mass and collider ownership come out after a counted number of fixed steps. Each test
 * sets up its bodies, calls Step to let the world act, then reads the result back, so a setting is
 * judged by its effect on motion and not only by its getter. The expected numbers rest on a step
 * of 0.02 s. Gravity is switched off where it would blur the quantity measured, and left on where
 * falling is itself the evidence.
 */
#include <glm/gtc/constants.hpp>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {
using namespace engine;

TEST_F(PhysicsTest, ForceActsForExactlyOneStep) {
    Rigidbody2D& rb = Ball("ball", {0, 5});
    rb.SetGravityScale(0.0f);
    rb.SetMass(2.0f);
    rb.AddForce({10.0f, 0.0f});
    Step();
    // Force over mass times the step: 10 / 2 * 0.02 = 0.1.
    EXPECT_NEAR(rb.GetVelocity().x, 10.0f / 2.0f * 0.02f, 1e-5f);
    Step(3);
    // Three more steps leave the speed at 0.1; a force that stayed on would have brought it to 0.4
    // by now.
    EXPECT_NEAR(rb.GetVelocity().x, 0.1f, 1e-5f);
}

TEST_F(PhysicsTest, ForcesAddedInOneStepSumUp) {
    Rigidbody2D& rb = Ball("ball", {0, 5});
    rb.SetGravityScale(0.0f);
    rb.AddForce({5.0f, 0.0f});
    // The two forces lie on different axes, so if the second replaced the first, x would stay 0
    // instead of reaching 5 * 0.02 = 0.1 at the default mass of 1.
    rb.AddForce({0.0f, 5.0f});
    Step();
    EXPECT_NEAR(rb.GetVelocity().x, 0.1f, 1e-5f);
    EXPECT_NEAR(rb.GetVelocity().y, 0.1f, 1e-5f);
}

TEST_F(PhysicsTest, MovePositionArrivesInTheNextStep) {
    for (RigidbodyType2D type : {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic}) {
        Rigidbody2D& rb = Ball(type == RigidbodyType2D::Dynamic ? "dynamic" : "kinematic", {0, 5});
        rb.SetBodyType(type);
        // Gravity stays on here, so the dynamic body has to arrive at the target in spite of it.
        rb.MovePosition({1.5f, 4.0f});
        Step();
        EXPECT_NEAR(Pos(rb).x, 1.5f, 1e-4f);
        EXPECT_NEAR(Pos(rb).y, 4.0f, 1e-4f);
        // A driven move leaves no momentum behind: the kinematic body stays put.
        if (type == RigidbodyType2D::Kinematic) {
            Step(5);
            EXPECT_NEAR(Pos(rb).x, 1.5f, 1e-4f);
        }
        // The next round places its body at the same spot, so this one is destroyed and a step run
        // first.
        engine.Destroy(rb.GetGameObject());
        Step();
    }
}

TEST_F(PhysicsTest, StepVelocityIsTheDrivesInADrivenStepAndTheBodysOwnAfter) {
    Rigidbody2D& rb = Ball("driven", {0, 5});
    rb.SetGravityScale(0.0f);
    rb.MovePosition({0.5f, 5.0f});
    Step();
    const float dt = engine.GetTime().fixedDeltaTime;
    // Half a unit in a step of 0.02 s is a speed of 25, which belongs to the drive alone.
    EXPECT_NEAR(rb.GetStepVelocity().x, 0.5f / dt, 1e-2f) << "moved 0.5 in one step";
    EXPECT_NEAR(rb.GetVelocity().x, 0.0f, 1e-5f) << "its own velocity is left as it was";
    // Driven to where it is: it stood still in that step.
    rb.MovePosition(rb.GetPosition());
    Step();
    EXPECT_NEAR(glm::length(rb.GetStepVelocity()), 0.0f, 1e-3f);
    // Not driven: its own velocity again.
    rb.SetVelocity({0.0f, 2.0f});
    Step();
    EXPECT_NEAR(rb.GetStepVelocity().y, rb.GetVelocity().y, 1e-5f);
    EXPECT_NEAR(rb.GetStepVelocity().y, 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, FreezeXKeepsXWhileGravityPullsY) {
    Rigidbody2D& rb = Ball("ball", {1.0f, 5.0f});
    rb.SetVelocity({3.0f, 0.0f});
    rb.SetConstraints(RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation);
    Step(25);
    EXPECT_NEAR(Pos(rb).x, 1.0f, 1e-3f);
    EXPECT_LT(Pos(rb).y, 4.0f);
    // SetConstraints replaces the whole set: naming only FreezeRotation is what releases x.
    rb.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    rb.SetVelocity({2.0f, 0.0f});
    Step(10);
    EXPECT_GT(Pos(rb).x, 1.2f);  // free again
}

TEST_F(PhysicsTest, FreezeAllStopsTheBodyAndItStillBlocks) {
    Rigidbody2D& shelf = Ball("shelf", {0.0f, 2.0f}, 0.5f);
    // Given before the freeze, so the freeze has a motion to cancel.
    shelf.SetVelocity({1, 1});
    shelf.SetConstraints(RigidbodyConstraints2D::FreezeAll);
    Rigidbody2D& ball = Ball("ball", {0.0f, 3.5f});
    Step(100);
    EXPECT_NEAR(Pos(shelf).x, 0.0f, 1e-5f);
    EXPECT_NEAR(Pos(shelf).y, 2.0f, 1e-5f);
    EXPECT_GT(Pos(ball).y, 2.5f);
}

TEST_F(PhysicsTest, FreezeRotationStopsAnExistingSpin) {
    Rigidbody2D& rb = Ball("ball", {0, 5});
    rb.SetGravityScale(0);
    rb.SetAngularVelocity(360.0f);
    Step();
    rb.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    // Read after the freeze and the step that turned the ball, so the comparison covers only the
    // ten frozen steps.
    const float angle = rb.GetRotation();
    Step(10);
    EXPECT_FLOAT_EQ(rb.GetRotation(), angle);
}

TEST_F(PhysicsTest, SimulatedOffStopsTheBodyWhereItIs) {
    Rigidbody2D& rb = Ball("ball", {0.0f, 5.0f});
    Step(10);
    const glm::vec2 at = Pos(rb);
    rb.SetSimulated(false);
    Step(20);
    EXPECT_EQ(Pos(rb), at);
    // Not simulated: queries do not see it either.
    EXPECT_EQ(world.OverlapPoint(at), nullptr);
    rb.SetSimulated(true);
    Step(5);
    EXPECT_LT(Pos(rb).y, at.y);
}

TEST_F(PhysicsTest, KinematicBodiesIgnoreForcesAndGravity) {
    Rigidbody2D& rb = Ball("ball", {0.0f, 5.0f});
    rb.SetIsKinematic(true);
    rb.AddForce({100.0f, 100.0f});
    Step(10);
    EXPECT_EQ(Pos(rb), glm::vec2(0.0f, 5.0f));
    rb.SetVelocity({1.0f, 0.0f});
    Step(50);
    // A kinematic body still follows its own velocity: 50 steps * 0.02 s * 1 = 1.
    EXPECT_NEAR(Pos(rb).x, 1.0f, 1e-3f);
    EXPECT_NEAR(Pos(rb).y, 5.0f, 1e-5f);
}

TEST_F(PhysicsTest, AutomaticMassComesFromAreaAndASetMassWins) {
    GameObject& go = Make("box", {0, 5});
    go.AddComponent<BoxCollider2D>().SetSize({2.0f, 1.5f});
    Rigidbody2D& rb = go.AddComponent<Rigidbody2D>();
    EXPECT_FLOAT_EQ(rb.GetMass(), 1.0f);  // the default mass
    rb.SetUseAutoMass(true);
    // The box is 2 * 1.5 = 3 in area, and the mass equals it.
    EXPECT_NEAR(rb.GetMass(), 3.0f, 1e-4f);
    rb.SetUseAutoMass(false);
    rb.SetMass(90.0f);
    EXPECT_FLOAT_EQ(rb.GetMass(), 90.0f);
    rb.SetGravityScale(0.0f);
    rb.AddForce({90.0f, 0.0f});
    Step();
    // 90 / 90 * 0.02 = 0.02; had the area's mass of 3 remained in use, the speed would be 0.6.
    EXPECT_NEAR(rb.GetVelocity().x, 0.02f, 1e-5f);  // the set mass is what resists
}

TEST_F(PhysicsTest, AddingABodyToAStaticColliderMakesItFall) {
    GameObject& crate = Make("crate", {0, 5});
    BoxCollider2D& box = crate.AddComponent<BoxCollider2D>();
    Step(5);
    EXPECT_EQ(Pos(box), glm::vec2(0, 5));
    EXPECT_EQ(box.GetAttachedRigidbody(), nullptr);
    Rigidbody2D& rb = crate.AddComponent<Rigidbody2D>();
    // The collider reports its new body at once, with no step in between.
    EXPECT_EQ(box.GetAttachedRigidbody(), &rb);
    Step(5);
    EXPECT_LT(Pos(box).y, 5.0f);
    // Removing the body leaves static scenery behind, where it now is.
    engine.Destroy(rb);
    Step();
    // Taken after the step that follows Destroy, so the later exact comparison sees only steps
    // without a body.
    const glm::vec2 at = Pos(box);
    Step(5);
    EXPECT_EQ(Pos(box), at);
    EXPECT_EQ(box.GetAttachedRigidbody(), nullptr);
}

// A collider belongs to the nearest body above it: a body put in between takes it (and only the
// colliders below itself); taken away again, the collider goes back to the body above.
TEST_F(PhysicsTest, ABodyComingOrGoingBetweenAColliderAndItsOwnerMovesOnlyTheCollidersBelowIt) {
    GameObject& cart = Make("cart", {0, 5});
    Rigidbody2D& cartBody = cart.AddComponent<Rigidbody2D>();
    BoxCollider2D& deck = cart.AddComponent<BoxCollider2D>();
    GameObject& crate = Make("crate", {0, 6}, &cart.GetTransform());
    BoxCollider2D& lid = Make("lid", {0, 6.5f}, &crate.GetTransform()).AddComponent<BoxCollider2D>();
    BoxCollider2D& wheel = Make("wheel", {0, 4.5f}, &cart.GetTransform()).AddComponent<BoxCollider2D>();
    Step();
    EXPECT_EQ(lid.GetAttachedRigidbody(), &cartBody);

    Rigidbody2D& crateBody = crate.AddComponent<Rigidbody2D>();
    Step();
    EXPECT_EQ(lid.GetAttachedRigidbody(), &crateBody);
    EXPECT_EQ(wheel.GetAttachedRigidbody(), &cartBody);
    EXPECT_EQ(deck.GetAttachedRigidbody(), &cartBody);

    // Disabling a body counts as taking it away: the lid passes to the cart, and returns when the
    // crate's body is enabled again.
    crateBody.SetEnabled(false);
    Step();
    EXPECT_EQ(lid.GetAttachedRigidbody(), &cartBody) << "back to the body above";
    crateBody.SetEnabled(true);
    Step();
    EXPECT_EQ(lid.GetAttachedRigidbody(), &crateBody);
    // Only the body component goes; the cart object and its children stay. The wheel has no other
    // body above it, while the lid still has the crate's.
    engine.Destroy(cartBody);
    Step();
    EXPECT_EQ(wheel.GetAttachedRigidbody(), nullptr) << "static scenery now";
    EXPECT_EQ(lid.GetAttachedRigidbody(), &crateBody);
}

TEST_F(PhysicsTest, GameCodeMovingATransformMovesTheBody) {
    Rigidbody2D& rb = Ball("ball", {0, 5});
    rb.SetGravityScale(0.0f);
    Step();
    // Written to the transform, not the body; the next step must carry it over, and GetPosition
    // then reads it from the body.
    rb.GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
    Step();
    EXPECT_NEAR(rb.GetPosition().x, 3.0f, 1e-5f);
    EXPECT_NEAR(rb.GetPosition().y, 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, BodyRotationIsWrittenToTheTransform) {
    Rigidbody2D& rb = Ball("ball", {0, 5});
    rb.SetGravityScale(0.0f);
    // Without drag the spin keeps its rate, so 50 steps * 0.02 s * 90 degrees per second make a
    // quarter turn.
    rb.SetAngularDrag(0.0f);
    rb.SetAngularVelocity(90.0f);
    Step(50);
    EXPECT_NEAR(rb.GetTransform().GetEulerAngles().z, 90.0f, 0.5f);
}

}  // namespace
}  // namespace engine::test
