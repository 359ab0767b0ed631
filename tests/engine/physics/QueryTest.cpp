/*
 * Checks what the physics world answers about a scene: which collider lies at a point, what a ray
 * or a moving body would hit, and which outlines it lists for drawing. The tests lay out a few
 * objects and ask at once, without running a frame, so the answers must already reflect objects
 * just made, moved or put on another layer. Point and ray queries work on colliders that have no
 * body, while a cast starts from a Rigidbody2D and fills a list its caller owns.
 */
#include "PhysicsFixture.h"

namespace engine::test {
namespace {
using namespace engine;

// With the offset the box spans x 1.5 to 3.5 and y 0.5 to 1.5. Without it the span would be x 1 to
// 3, and the first two answers would swap.
TEST_F(PhysicsTest, OverlapPointFindsTheColliderUnderAPoint) {
    GameObject& box = Make("box", {2.0f, 1.0f});
    BoxCollider2D& collider = box.AddComponent<BoxCollider2D>();
    collider.SetSize({2.0f, 1.0f});
    collider.SetOffset({0.5f, 0.0f});
    EXPECT_EQ(world.OverlapPoint({3.4f, 1.4f}), &collider);
    EXPECT_EQ(world.OverlapPoint({1.2f, 1.0f}), nullptr);  // left of the offset box
    EXPECT_EQ(world.OverlapPoint({3.0f, 1.6f}), nullptr);
    box.SetLayer(9);
    // The mask has one bit per layer, so only bit 9 finds a collider on layer 9.
    EXPECT_EQ(world.OverlapPoint({3.0f, 1.0f}, 1u << 8), nullptr);
    EXPECT_EQ(world.OverlapPoint({3.0f, 1.0f}, 1u << 9), &collider);
    // Layer 2 is hidden from default queries.
    box.SetLayer(2);
    EXPECT_EQ(world.OverlapPoint({3.0f, 1.0f}), nullptr);
    // A zero-length ray is a point query.
    box.SetLayer(0);
    auto hit = world.Raycast({3.0f, 1.0f}, {0.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &collider);
}

TEST_F(PhysicsTest, OverlapPointSeesAColliderMovedThisFrame) {
    GameObject& box = Make("box", {0.0f, 0.0f});
    BoxCollider2D& collider = box.AddComponent<BoxCollider2D>();
    // The collider already exists when the transform moves; a query that used its old place would
    // fail both of the next two checks.
    box.GetTransform().SetPosition({5.0f, 5.0f, 0.0f});
    EXPECT_EQ(world.OverlapPoint({5.0f, 5.0f}), &collider);
    EXPECT_EQ(world.OverlapPoint({0.0f, 0.0f}), nullptr);
    EXPECT_TRUE(collider.OverlapPoint({5.2f, 4.8f}));
    const Bounds b = collider.GetBounds();
    EXPECT_NEAR(b.GetCenter().x, 5.0f, 1e-4f);
    EXPECT_NEAR(b.GetSize().x, 1.0f, 0.025f);  // Box2D's polygon skin included
}

TEST_F(PhysicsTest, RaycastReturnsTheNearestHit) {
    // The farther box is made first, so returning the first collider created would fail.
    Make("far", {6.0f, 0.0f}).AddComponent<BoxCollider2D>();
    BoxCollider2D& near = Make("near", {3.0f, 0.0f}).AddComponent<BoxCollider2D>();
    auto hit = world.Raycast({0.0f, 0.0f}, {2.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &near);
    // The near box's left face is at 3 - 0.5 = 2.5. Distance is in world units even though the
    // direction has length 2; as a multiple of it, the answer would be 1.25.
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    EXPECT_FALSE(world.Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 2.0f));
}

TEST_F(PhysicsTest, CastReportsHitsInOrderOfDistance) {
    Rigidbody2D& mover = Ball("mover", {0.0f, 0.0f}, 0.5f);
    mover.SetGravityScale(0.0f);
    Make("third", {8.0f, 0.0f}).AddComponent<BoxCollider2D>();
    Make("first", {2.0f, 0.0f}).AddComponent<BoxCollider2D>();
    Make("second", {5.0f, 0.2f}).AddComponent<BoxCollider2D>();
    Make("aside", {4.0f, 3.0f}).AddComponent<BoxCollider2D>();
    std::vector<RaycastHit2D> hits;
    hits.reserve(8);
    // Three hits fit in the reserved eight, so the address changes only if the list is replaced
    // instead of refilled.
    const RaycastHit2D* storage = hits.data();
    ASSERT_EQ(mover.Cast({1.0f, 0.0f}, hits, 10.0f), 3);
    EXPECT_EQ(hits.data(), storage);  // the caller's list is reused
    EXPECT_EQ(hits[0].collider->GetName(), "first");
    EXPECT_EQ(hits[1].collider->GetName(), "second");
    EXPECT_EQ(hits[2].collider->GetName(), "third");
    // The gap between the circle and the first box is 2 - 0.5 - 0.5 = 1 (less the contact skin).
    EXPECT_NEAR(hits[0].distance, 1.0f, 0.03f);
    EXPECT_NEAR(hits[1].distance, 4.0f, 0.05f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-3f);
    // The reach of 0.5 is shorter than the gap of 1, and the three earlier hits must be cleared
    // out.
    EXPECT_EQ(mover.Cast({1.0f, 0.0f}, hits, 0.5f), 0);
    EXPECT_TRUE(hits.empty());
    // Already touching: a hit at distance 0.
    mover.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    ASSERT_GE(mover.Cast({1.0f, 0.0f}, hits, 0.045f), 1);
    EXPECT_EQ(hits[0].collider->GetName(), "first");
    EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
}

TEST_F(PhysicsTest, CastHonoursTheLayerMatrix) {
    Rigidbody2D& mover = Ball("mover", {0.0f, 0.0f}, 0.5f);
    mover.GetGameObject().SetLayer(1);
    Make("wall", {2.0f, 0.0f}).AddComponent<BoxCollider2D>().GetGameObject().SetLayer(6);
    std::vector<RaycastHit2D> hits;
    EXPECT_EQ(mover.Cast({1.0f, 0.0f}, hits, 5.0f), 1);
    // The cast takes no mask: the pair of layers alone decides, and the change counts without a
    // frame in between.
    world.SetLayerCollision(1, 6, false);
    EXPECT_EQ(mover.Cast({1.0f, 0.0f}, hits, 5.0f), 0);
}

TEST_F(PhysicsTest, DebugOutlinesGiveEveryColliderInWorldSpace) {
    GameObject& go = Make("poly", {1.0f, 2.0f});
    PolygonCollider2D& poly = go.AddComponent<PolygonCollider2D>();
    const std::vector<glm::vec2> tri = {{0, 0}, {1, 0}, {0, 1}};
    poly.SetPoints(tri);
    Make("zone", {0, 0}).AddComponent<CircleCollider2D>().SetTrigger(true);
    int triggers = 0;
    std::vector<std::vector<glm::vec2>> outlines;
    // The span does not own its points, so each outline is copied before the callback returns.
    world.DebugOutlines([&](std::span<const glm::vec2> o, bool trigger) {
        outlines.emplace_back(o.begin(), o.end());
        triggers += trigger;
    });
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(outlines[0], (std::vector<glm::vec2>{{1, 2}, {2, 2}, {1, 3}}));
}

}  // namespace
}  // namespace engine::test
