// Shapes, masses and values that Box2D would abort on (its assertions are on in the packaged
// library): each scene is stepped and queried, and every body stays somewhere real.
#include <cmath>
#include <limits>

#include "PhysicsFixture.h"

namespace {
using namespace engine;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Scene holds a function taking the fixture by reference, while the fixture derives from
// WithParamInterface<Scene>; declaring the class first breaks that circle.
class HostileInputTest;

struct Scene {
    const char* name;
    void (*build)(HostileInputTest&);
};

void PrintTo(const Scene& s, std::ostream* os) {
    *os << s.name;
}

// The scene builders are lambdas, not members, so they cannot reach the protected helpers of
// PhysicsTest. The using-declarations, Run and World open up what they need.
class HostileInputTest : public engine::test::PhysicsTest, public ::testing::WithParamInterface<Scene> {
public:
    using PhysicsTest::Ball;
    using PhysicsTest::Make;

    // A finished line whose object stays at the origin while its points are world coordinates.
    Rigidbody2D& LineAtOrigin(const std::vector<glm::vec2>& stroke) {
        GameObject& go = Make("Line", {0.0f, 0.0f});
        PolygonCollider2D& poly = go.AddComponent<PolygonCollider2D>();
        poly.SetPoints(engine::test::StrokeOutline(stroke));
        poly.SetOffset({-0.015f, -0.015f});
        Rigidbody2D& rb = go.AddComponent<Rigidbody2D>();
        rb.SetUseAutoMass(false);
        rb.SetMass(90.0f);
        rb.SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
        return rb;
    }
    Rigidbody2D& Polygon(glm::vec2 at, std::vector<glm::vec2> points, bool autoMass = true) {
        GameObject& go = Make("poly", at);
        go.AddComponent<PolygonCollider2D>().SetPoints(points);
        Rigidbody2D& rb = go.AddComponent<Rigidbody2D>();
        rb.SetUseAutoMass(autoMass);
        return rb;
    }
    // `at` is the middle of the floor's top: with {1000, 0} the box spans x 996 to 1004 and y -1
    // to 0.
    void FloorAt(glm::vec2 at) {
        Make("floor", at + glm::vec2(0.0f, -0.5f)).AddComponent<BoxCollider2D>().SetSize({8.0f, 1.0f});
    }
    void Run(int steps) { Step(steps); }
    PhysicsWorld& World() { return world; }
};

// A slightly wavy stroke of `points` points along x.
std::vector<glm::vec2> Stroke(glm::vec2 from, float length, int points) {
    std::vector<glm::vec2> stroke;
    for (int i = 0; i < points; ++i) {
        // Dividing by points - 1 puts the last point at `length` and needs at least two points,
        // since one would give 0 / 0. For length 2 and 20 points, t goes from 0 to 2 in steps of
        // about 0.105.
        const float t = length * static_cast<float>(i) / static_cast<float>(points - 1);
        stroke.push_back(from + glm::vec2(t, 0.1f * std::sin(5.0f * t)));
    }
    return stroke;
}

const Scene kScenes[] = {
    {"TwoUnitStrokeAtX1000",
     [](HostileInputTest& t) {
         t.FloorAt({1000.0f, 0.0f});
         Rigidbody2D& rb = t.LineAtOrigin(Stroke({999.0f, 1.0f}, 2.0f, 20));
         t.Run(60);
         EXPECT_FLOAT_EQ(rb.GetMass(), 90.0f);
         // It fell and lies on the floor there.
         EXPECT_LT(rb.GetGameObject().GetComponent<PolygonCollider2D>()->GetBounds().min.y, 0.1f);
         EXPECT_GT(rb.GetGameObject().GetComponent<PolygonCollider2D>()->GetBounds().min.y, -0.1f);
     }},
    {"TinyStrokeAtX100",
     [](HostileInputTest& t) {
         t.FloorAt({100.0f, 0.0f});
         // Neighbouring points are about 0.001 apart, and the shift of the return points is longer
         // than the whole stroke. With no expectation of its own, the scene passes by surviving
         // the steps and the final check.
         t.LineAtOrigin(Stroke({100.0f, 0.5f}, 0.02f, 20));
         t.Run(60);
     }},
    {"StrokeFarAwayOnBothAxes",
     [](HostileInputTest& t) {
         t.LineAtOrigin(Stroke({-9000.0f, 7000.0f}, 3.0f, 60));
         t.Run(30);
     }},
    {"TinyPolygonsFarFromTheirBody",
     [](HostileInputTest& t) {
         // The legs are at most 0.02 while the shape sits about 707 from its body, so a minute
         // area meets a huge lever arm in any mass calculation.
         for (float size : {0.001f, 0.007f, 0.02f})
             t.Polygon({0.0f, 2.0f},
                       {{500.0f, 500.0f}, {500.0f + size, 500.0f}, {500.0f + size, 500.0f + size}});
         t.Run(30);
     }},
    {"PointsBeyondAnyStage",
     [](HostileInputTest& t) {
         t.Polygon({0.0f, 0.0f}, {{1e7f, 0.0f}, {1e7f + 1.0f, 0.0f}, {1e7f, 1.0f}});
         // 3e38 is near the float maximum of about 3.4e38; the difference between the first two x
         // values, 6e38, already overflows to infinity.
         t.Polygon({0.0f, 0.0f}, {{3e38f, 0.0f}, {-3e38f, 3e38f}, {0.0f, -3e38f}});
         t.Run(30);
     }},
    {"NotANumberInAnOutline",
     [](HostileInputTest& t) {
         t.Polygon({0.0f, 1.0f},
                   {{0.0f, 0.0f}, {kNaN, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, kInf}, {0.0f, 1.0f}});
         t.Polygon({2.0f, 1.0f}, {{kNaN, kNaN}, {kNaN, kNaN}, {kNaN, kNaN}});
         t.Run(30);
     }},
    {"ObjectsMovedNowhere",
     [](HostileInputTest& t) {
         Rigidbody2D& ball = t.Ball("ball", {0.0f, 1.0f});
         GameObject& wall = t.Make("wall", {3.0f, 0.0f});
         wall.AddComponent<BoxCollider2D>().SetSize({1.0f, 1.0f});
         t.Run(2);
         ball.GetTransform().SetPosition({kNaN, 1.0f, 0.0f});
         wall.GetTransform().SetPosition({kInf, 0.0f, 0.0f});
         t.Run(10);
         // The ball returns to a real place after ten frames at NaN, so recovery is exercised too;
         // the wall stays at infinity and gets a scale of infinity by 0 on top.
         ball.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
         wall.GetTransform().SetLocalScale({kInf, 0.0f, 1.0f});
         t.Run(10);
         t.Make("placedNowhere", {kNaN, kNaN}).AddComponent<CircleCollider2D>().SetRadius(0.2f);
         t.Ball("bornNowhere", {kInf, -kInf});
         t.Run(10);
     }},
    {"ValuesThatAreNotNumbers",
     [](HostileInputTest& t) {
         Rigidbody2D& a = t.Ball("a", {0.0f, 1.0f});
         Rigidbody2D& b = t.Ball("b", {0.4f, 1.6f});
         t.FloorAt({0.0f, 0.0f});
         a.SetVelocity({kNaN, 1.0f});
         a.SetAngularVelocity(kInf);
         a.SetMass(kNaN);
         a.SetUseAutoMass(false);
         a.SetGravityScale(kNaN);
         a.SetDrag(-kInf);
         a.SetAngularDrag(kNaN);
         a.MovePosition({kInf, 0.0f});
         // These numbers are finite and pass an isfinite check, but adding or squaring them
         // overflows: 3e38 + 3e38 is already infinity.
         b.AddForce({3e38f, 3e38f}, ForceMode2D::Impulse);
         b.AddForce({-3e38f, 3e38f});
         b.SetVelocity({3e38f, -3e38f});
         t.World().SetGravity({kNaN, -9.81f});
         t.Run(30);
         // The NaN mass and gravity scale must read back as 1; of the gravity vector only the NaN
         // part may change, giving (0, -9.81).
         EXPECT_FLOAT_EQ(a.GetMass(), 1.0f);
         EXPECT_FLOAT_EQ(a.GetGravityScale(), 1.0f);
         EXPECT_EQ(t.World().GetGravity(), glm::vec2(0.0f, -9.81f));
     }},
    {"QueriesFromNowhere",
     [](HostileInputTest& t) {
         t.Ball("ball", {0.0f, 0.0f});
         PhysicsWorld& w = t.World();
         EXPECT_FALSE(w.Raycast({kNaN, 0.0f}, {1.0f, 0.0f}));
         EXPECT_FALSE(w.Raycast({-5.0f, 0.0f}, {kInf, 0.0f}));
         // At 1e6 floats are 0.0625 apart, so the origin plus 0.001 rounds back to the origin and
         // the ray has no length.
         EXPECT_FALSE(w.Raycast({1e6f, 0.0f}, {1.0f, 0.0f}, 1e-3f));
         EXPECT_FALSE(w.Raycast({-5.0f, 0.0f}, {1.0f, 0.0f}, kNaN));
         // Squaring 1e30 overflows a float, so a plain normalise would break down here; the
         // direction is still almost exactly +x and has to hit the ball.
         EXPECT_TRUE(w.Raycast({-5.0f, 0.0f}, {1e30f, 1.0f}, 3e38f));
         EXPECT_FALSE(w.OverlapPoint({kInf, kNaN}));
     }},
};

TEST_P(HostileInputTest, StepsAndQueriesWithoutAbortingAndKeepsBodiesReal) {
    GetParam().build(*this);
    Step(5);
    for (GameObject* go : engine.GetRootObjects()) {
        Rigidbody2D* rb = go->GetComponent<Rigidbody2D>();
        // Finite values are demanded only of bodies that a world holds.
        if (!rb || !rb->GetAttachedWorld()) continue;
        const glm::vec2 p = rb->GetPosition();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << go->GetName();
        EXPECT_TRUE(std::isfinite(rb->GetVelocity().x) && std::isfinite(rb->GetVelocity().y))
            << go->GetName();
        EXPECT_TRUE(std::isfinite(rb->GetRotation())) << go->GetName();
    }
}

// Each scene's name becomes part of its test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, HostileInputTest, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
