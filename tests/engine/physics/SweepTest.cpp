// A step is swept only when some body may get far in it, and then every fast body is caught at
// the thin shape in its way, however it came to be fast.

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {
using namespace engine;

struct FastCase {
    const char* name;
    glm::vec2 start;
    glm::vec2 velocity;  // set before the first step
    glm::vec2 force;     // applied for the first step
    bool onTheFloor;
};
void PrintTo(const FastCase& c, std::ostream* os) {
    *os << c.name;
}

class FastBody : public PhysicsTest, public ::testing::WithParamInterface<FastCase> {};

TEST_P(FastBody, StopsAtAThinWallItWouldCrossInOneStep) {
    const FastCase& c = GetParam();
    Floor(0.0f);
    // A wall 2 cm thin, 0.3 m to the right: the body gets 0.6 m or more in its first step.
    GameObject& wall = Make("wall", {0.36f, 1.0f});
    wall.AddComponent<BoxCollider2D>().SetSize({0.02f, 2.0f});
    // Something asleep far away, so the world is not empty.
    Ball("sleeper", {-5.0f, 0.25f});
    Step(100);
    Rigidbody2D& ball = Ball("ball", c.start, 0.05f);
    ball.SetMass(1.0f);
    ball.SetGravityScale(c.onTheFloor ? 1.0f : 0.0f);
    ball.SetVelocity(c.velocity);
    if (c.force != glm::vec2(0.0f)) ball.AddForce(c.force);
    Step(20);
    EXPECT_LT(Pos(ball).x, 0.35f) << "the ball went through the wall";
}

INSTANTIATE_TEST_SUITE_P(
    Sweep, FastBody,
    ::testing::Values(FastCase{"ThrownThroughEmptyAir", {0.0f, 1.0f}, {40.0f, 0.0f}, {0.0f, 0.0f}, false},
                      FastCase{
                          "PushedFromRestOnTheFloor", {0.0f, 0.05f}, {0.0f, 0.0f}, {2000.0f, 0.0f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct DropCase {
    const char* name;
    float speed;  // straight down, at the start
};
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class RoundDrop : public PhysicsTest, public ::testing::WithParamInterface<DropCase> {};

// A drop as round as the rain's falls onto a line 5 cm thin lying across two posts. Slower than
// its own radius a step, nothing is swept: it lands on the line all the same; faster, the step is
// swept.
TEST_P(RoundDrop, LandsOnAThinLineWithOrWithoutASweep) {
    for (float x : {-0.9f, 0.9f})
        Make("post", {x, -0.5f}).AddComponent<BoxCollider2D>().SetSize({0.2f, 1.0f});
    GameObject& line = Make("Line", {0.0f, 0.025f});
    line.AddComponent<BoxCollider2D>().SetSize({2.0f, 0.05f});
    Rigidbody2D& body = line.AddComponent<Rigidbody2D>();
    body.SetUseAutoMass(false);
    body.SetMass(90.0f);
    Step(60);
    Rigidbody2D& drop = Ball("drop", {0.1f, 0.35f}, 0.045f);
    drop.SetUseAutoMass(false);
    drop.SetMass(0.2f);
    drop.SetVelocity({0.0f, -GetParam().speed});
    float lowest = 1e9f;
    for (int i = 0; i < 60; ++i) {
        Step();
        lowest = std::min(lowest, Pos(drop).y);
    }
    EXPECT_GT(lowest, 0.025f) << "its middle went past the line's";
    EXPECT_NEAR(Pos(drop).y, 0.05f + 0.045f, 0.02f) << "resting on the line";
}

INSTANTIATE_TEST_SUITE_P(Sweep, RoundDrop,
                         ::testing::Values(DropCase{"AtAFountainsSpeed", 3.2f},
                                           DropCase{"FasterThanItsRadius", 9.0f},
                                           DropCase{"AsFastAsAShot", 25.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
