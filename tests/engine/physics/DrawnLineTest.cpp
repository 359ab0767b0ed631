#include <glm/gtc/constants.hpp>

#include <cmath>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {
using namespace engine;

TEST_F(PhysicsTest, ASelfCrossingOutlineOf200PointsDecomposesAndCollides) {
    // A stroke of loops: it crosses itself again and again.
    std::vector<glm::vec2> stroke;
    for (int i = 0; i < 180; ++i) {
        const float t = i * 0.1f;
        stroke.emplace_back(-2.0f + t * 0.22f + 0.3f * std::cos(t * 2.0f), 0.3f * std::sin(t * 2.0f));
    }
    const std::vector<glm::vec2> outline = StrokeOutline(stroke);
    ASSERT_EQ(outline.size(), 200u);
    EXPECT_TRUE(OutlineCrossesItself(outline));
    GameObject& line = Make("Line", {0, 0});
    PolygonCollider2D& poly = line.AddComponent<PolygonCollider2D>();
    poly.SetPoints(outline);
    EXPECT_TRUE(poly.GetDecomposition().solidEdges);
    EXPECT_FALSE(poly.GetDecomposition().pieces.empty());
    EXPECT_EQ(poly.GetPoints(), outline);
    Rigidbody2D& ball = Ball("ball", {0.0f, 2.0f}, 0.2f);
    Step(100);
    // It rests on the loops (there is nothing else below it).
    EXPECT_GT(Pos(ball).y, -0.1f);
    EXPECT_LT(glm::length(ball.GetVelocity()), 0.05f);
}

TEST_F(PhysicsTest, AStrokeDrawnAlongTheShiftStillStopsAFallingBall) {
    // Drawn along (0.8, 0.6), the return edge lies on the stroke itself: no area at all.
    std::vector<glm::vec2> stroke;
    for (int i = 0; i < 40; ++i)
        stroke.push_back(glm::vec2(-1.6f, -1.2f) + (i * 0.08f) * glm::vec2(0.8f, 0.6f));
    const std::vector<glm::vec2> outline = StrokeOutline(stroke);
    EXPECT_NEAR(SignedArea(outline), 0.0f, 1e-5f);
    GameObject& line = Make("Line", {0, 0});
    Rigidbody2D& rb = AddLineBody(line, stroke, false);
    const PolygonCollider2D& poly = *line.GetComponent<PolygonCollider2D>();
    EXPECT_EQ(poly.GetPoints(), outline);
    EXPECT_FALSE(poly.GetDecomposition().pieces.empty());
    EXPECT_FLOAT_EQ(rb.GetMass(), 90.0f);
    // The ball lands on the slope near its middle, where the stroke passes through (0, 0).
    Rigidbody2D& ball = Ball("ball", {0.0f, 1.5f}, 0.15f);
    ContactProbe& probe = ball.GetGameObject().AddComponent<ContactProbe>();
    Step(30);
    EXPECT_EQ(probe.collisionEnter, 1);
    EXPECT_GT(Pos(ball).y, -0.5f);
    EXPECT_EQ(world.OverlapPoint({0.0f, 0.0f}), &poly);
}

TEST_F(PhysicsTest, AHeavyThinLineLandsOnTheFloorAndStaysAboveIt) {
    Floor(0.0f);
    std::vector<glm::vec2> stroke;
    for (int i = 0; i < 60; ++i) stroke.emplace_back(-1.5f + i * 0.05f, 3.0f + 0.05f * std::sin(i * 0.3f));
    GameObject& line = Make("Line", {0, 0});
    Rigidbody2D& rb = AddLineBody(line, stroke, true);
    const PolygonCollider2D& poly = *line.GetComponent<PolygonCollider2D>();
    float lowest = 10.0f;
    for (int i = 0; i < 200; ++i) {
        Step();
        lowest = std::min(lowest, poly.GetBounds().min.y);
    }
    EXPECT_GT(lowest, -0.03f);                // never through the floor
    EXPECT_LT(poly.GetBounds().min.y, 0.1f);  // and it did land
    EXPECT_LT(glm::length(rb.GetVelocity()), 0.05f);
}

TEST_F(PhysicsTest, AHeavyLineDoesNotTunnelThroughASmallBody) {
    Floor(0.0f);
    GameObject& crate = Make("crate", {0.0f, 0.3f});
    crate.AddComponent<BoxCollider2D>().SetSize({1.2f, 0.6f});
    crate.AddComponent<Rigidbody2D>();
    std::vector<glm::vec2> stroke;
    for (int i = 0; i < 30; ++i) stroke.emplace_back(-0.75f + i * 0.05f, 0.0f);
    // Dropped from 3 m above the crate's top.
    GameObject& line = Make("Line", {0.0f, 3.6f});
    AddLineBody(line, stroke, true);
    Step(100);
    EXPECT_GT(line.GetComponent<PolygonCollider2D>()->GetBounds().min.y, 0.5f);
    EXPECT_NEAR(crate.GetTransform().GetPosition().y, 0.3f, 0.05f);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {
using namespace engine;

TEST_F(PhysicsTest, DegenerateOutlinesNeverReachBox2D) {
    // Each of these would abort the process if a piece of it were handed to Box2D as it is.
    const std::vector<std::vector<glm::vec2>> outlines = {
        {{0, 0}, {0.001f, 0}, {0.002f, 0.001f}},
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
        {{0, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {1, 0}},
        {{0, 0}, {1, 1}, {1, 0}, {0, 1}},
        {{0, 0}, {1, 0}, {1, 0.003f}, {0.5f, 0.001f}, {0, 0.003f}},
    };
    float x = -6.0f;
    for (const auto& outline : outlines) {
        GameObject& go = Make("Line", {x, 1.0f});
        x += 2.0f;
        go.AddComponent<PolygonCollider2D>().SetPoints(outline);
        Rigidbody2D& rb = go.AddComponent<Rigidbody2D>();
        rb.SetUseAutoMass(true);
        go.GetTransform().SetLocalScale({0.5f, 0.01f, 1.0f});  // squashed further at run time
    }
    Floor(0.0f);
    Step(20);
    int lines = 0;
    for (GameObject* go : engine.GetRootObjects()) {
        if (go->GetName() != "Line") continue;
        ++lines;
        const glm::vec3 p = go->GetTransform().GetPosition();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    EXPECT_EQ(lines, static_cast<int>(outlines.size()));
}

}  // namespace
}  // namespace engine::test
