// Things that fall at the game's speeds onto a finished line lying still across a gap: they stop
// on it, neither passing through nor sinking in.
#include <cmath>

#include "PhysicsFixture.h"

namespace {
using namespace engine;

// One fall: a box of this size starts with its bottom edge `height` above the line.
struct Drop {
    const char* name;
    glm::vec2 size;
    float mass;  // 0: from its area
    float height;
    float maxSink;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the struct's raw bytes.
void PrintTo(const Drop& d, std::ostream* os) {
    *os << d.name;
}

class RestingLineTest : public engine::test::PhysicsTest, public ::testing::WithParamInterface<Drop> {
protected:
    // A straight finished line, as the drawing code builds it, bridging two posts with nothing
    // below its middle, settled until asleep.
    PolygonCollider2D& RestingLine() {
        // Each post is centred at y = -0.5 and 1.0 high, so its top is at y = 0. The inner edges
        // are at x = -0.8 and 0.8, which leaves 1.6 of the line unsupported.
        for (float x : {-0.9f, 0.9f})
            Make("post", {x, -0.5f}).AddComponent<BoxCollider2D>().SetSize({0.2f, 1.0f});
        std::vector<glm::vec2> stroke;
        // Forty points 0.05 apart run from x = -1.0 to 0.95, so both ends lie over a post.
        for (int i = 0; i < 40; ++i) stroke.emplace_back(-1.0f + i * 0.05f, 0.1f);
        GameObject& line = Make("Line", {0.0f, 0.0f});
        PolygonCollider2D& poly = line.AddComponent<PolygonCollider2D>();
        poly.SetPoints(engine::test::StrokeOutline(stroke));
        poly.SetOffset({-0.015f, -0.015f});
        Rigidbody2D& rb = line.AddComponent<Rigidbody2D>();
        rb.SetUseAutoMass(false);
        rb.SetMass(90.0f);
        rb.SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
        Step(100);
        // An EXPECT, because a fatal ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(rb.IsSleeping());
        return poly;
    }
};

TEST_P(RestingLineTest, AFallingBodyStopsOnTopOfIt) {
    const Drop& d = GetParam();
    PolygonCollider2D& line = RestingLine();
    // The ray goes down at the x where the body will fall, after the line has settled. An empty
    // result or another collider ends the test before `top` is read.
    const std::optional<RaycastHit2D> top = world.Raycast({0.1f, 5.0f}, {0.0f, -1.0f});
    ASSERT_TRUE(top && top->collider == &line);
    const float lineTop = top->point.y;
    const float lineBottom = line.GetBounds().min.y;

    // Half the body's height is added because positions are centres: the 0.1 high bar dropped from
    // 5 starts with its centre 5.05 above the line.
    GameObject& go = Make(d.name, {0.1f, lineTop + d.height + 0.5f * d.size.y});
    go.AddComponent<BoxCollider2D>().SetSize(d.size);
    Rigidbody2D& rb = go.AddComponent<Rigidbody2D>();
    if (d.mass > 0.0f) {
        rb.SetUseAutoMass(false);
        rb.SetMass(d.mass);
    }
    float lowest = 1e9f;
    for (int i = 0; i < 250; ++i) {
        Step();
        // Sampled after each step, since a body that dips deep and is pushed out again would still
        // end in the right place.
        lowest = std::min(lowest, Pos(rb).y - 0.5f * d.size.y);
    }
    const float bottom = Pos(rb).y - 0.5f * d.size.y;
    EXPECT_LT(glm::length(rb.GetVelocity()), 0.05f) << "still moving";
    EXPECT_GT(bottom, lineBottom) << "passed through the line";
    EXPECT_LT(lineTop - bottom, d.maxSink) << "sank into the line";
    EXPECT_LT(lineTop - lowest, 0.5f * (lineTop - lineBottom)) << "went halfway through on the way";
}

INSTANTIATE_TEST_SUITE_P(Drops, RestingLineTest,
                         ::testing::Values(Drop{"ThinBarFrom5m", {0.6f, 0.1f}, 0.0f, 5.0f, 0.02f},
                                           Drop{"ThinBarFrom12m", {0.6f, 0.1f}, 0.0f, 12.0f, 0.02f},
                                           Drop{"HeavyIceBlockFrom5m", {0.44f, 0.44f}, 3.0f, 5.0f, 0.02f},
                                           Drop{"HeavyIceBlockFrom12m", {0.44f, 0.44f}, 3.0f, 12.0f, 0.02f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
