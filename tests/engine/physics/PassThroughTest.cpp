// Strokes piled at rest and strokes that move fast (thrown, dropped from high, a long stroke
// drawn quickly and spinning) never pass through one another nor through the ground, whether or
// not a sweep was needed to catch them.

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {
using namespace engine;

// `points` points `spacing` apart, straight along x, centred on the origin.
std::vector<glm::vec2> StraightStroke(int points, float spacing) {
    std::vector<glm::vec2> stroke;
    const float half = 0.5f * spacing * static_cast<float>(points - 1);
    for (int i = 0; i < points; ++i) stroke.emplace_back(spacing * static_cast<float>(i) - half, 0.0f);
    return stroke;
}

struct Mover {
    glm::vec2 at;
    glm::vec2 velocity;
    float spin;  // degrees per second
    int points;
    float spacing;
};

struct PassCase {
    const char* name;
    std::vector<Mover> movers;
};
void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

// A column of strokes, 0.25 apart, falling onto each other from rest; odd ones half a metre along.
std::vector<Mover> Column(int count) {
    std::vector<Mover> column;
    for (int i = 0; i < count; ++i)
        column.push_back({{i % 2 ? 0.5f : 0.0f, 0.35f + 0.25f * static_cast<float>(i)}, {}, 0.0f, 40, 0.05f});
    return column;
}

// How far into the floor a stroke may press at a landing, short of half a line.
constexpr float kPress = 0.02f;

struct Drawn {
    GameObject* go;
    int points;  // of its stroke, at the start of its outline
};

class PassThrough : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {
protected:
    // The stroke's outline as it now stands in the world.
    static std::vector<glm::vec2> WorldOutline(const GameObject& go) {
        const PolygonCollider2D& poly = *go.GetComponent<PolygonCollider2D>();
        const glm::mat4 m = go.GetTransform().GetLocalToWorldMatrix();
        std::vector<glm::vec2> out;
        for (const glm::vec2& p : poly.GetPoints()) {
            const glm::vec4 q = m * glm::vec4(p + poly.GetOffset(), 0.0f, 1.0f);
            out.emplace_back(q.x, q.y);
        }
        return out;
    }
    static float Lowest(const std::vector<glm::vec2>& outline) {
        float y = outline.front().y;
        for (const glm::vec2& p : outline) y = std::min(y, p.y);
        return y;
    }
    // The height of a stroke's own line (the first points of its outline) where it passes `x`,
    // away from its ends; none where it does not.
    static std::optional<float> LineYAt(const Drawn& stroke, float x) {
        const std::vector<glm::vec2> outline = WorldOutline(*stroke.go);
        const glm::vec2 first = outline.front(), last = outline[static_cast<size_t>(stroke.points - 1)];
        if (x < std::min(first.x, last.x) + kEnds || x > std::max(first.x, last.x) - kEnds)
            return std::nullopt;
        for (int k = 1; k < stroke.points; ++k) {
            const glm::vec2 a = outline[static_cast<size_t>(k - 1)], b = outline[static_cast<size_t>(k)];
            if ((a.x - x) * (b.x - x) > 0.0f || a.x == b.x) continue;
            return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        }
        return std::nullopt;
    }
    static constexpr float kEnds = 0.1f;
};

TEST_P(PassThrough, NoStrokeGoesThroughAnotherOrTheGround) {
    Floor(0.0f, 60.0f);
    // A long stroke lying on the floor: what every other stroke lands on.
    GameObject& bed = Make("bed", {0.0f, 0.3f});
    AddLineBody(bed, StraightStroke(121, 0.05f));
    Step(100);
    std::vector<Drawn> strokes{{&bed, 121}};
    for (const Mover& m : GetParam().movers) {
        GameObject& go = Make("Line", m.at);
        Rigidbody2D& rb = AddLineBody(go, StraightStroke(m.points, m.spacing));
        rb.SetVelocity(m.velocity);
        rb.SetAngularVelocity(m.spin);
        strokes.push_back({&go, m.points});
    }
    // For each ordered pair: which side of the second's line the first's centre was on when last
    // over it (0: not over it).
    std::vector<int> side(strokes.size() * strokes.size(), 0);
    for (int step = 0; step < 250; ++step) {
        Step();
        for (size_t i = 0; i < strokes.size(); ++i) {
            ASSERT_GT(Lowest(WorldOutline(*strokes[i].go)), -kPress)
                << "stroke " << i << " went into the floor at step " << step;
            const glm::vec2 centre = Pos(*strokes[i].go->GetComponent<Rigidbody2D>());
            for (size_t j = 0; j < strokes.size(); ++j) {
                if (i == j) continue;
                int& was = side[i * strokes.size() + j];
                const std::optional<float> below = LineYAt(strokes[j], centre.x);
                if (!below) {
                    was = 0;
                    continue;
                }
                const float gap = centre.y - *below;
                if (std::abs(gap) < 0.01f) continue;  // on the line: the side is not told
                const int now = gap > 0.0f ? 1 : -1;
                ASSERT_FALSE(was && now != was) << "stroke " << i << " went through stroke " << j
                                                << " at step " << step << (j == 0 ? " (the bed)" : "");
                was = now;
            }
        }
    }
    for (size_t i = 1; i < strokes.size(); ++i)
        EXPECT_LT(glm::length(strokes[i].go->GetComponent<Rigidbody2D>()->GetVelocity()), 0.2f)
            << "stroke " << i << " has not come to rest";
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, PassThrough,
    ::testing::Values(PassCase{"PiledAtRest", Column(12)},
                      PassCase{"DroppedFromHigh", {{{0.0f, 30.0f}, {}, 0.0f, 40, 0.05f}}},
                      PassCase{"ThrownDown", {{{0.5f, 2.0f}, {0.0f, -40.0f}, 0.0f, 40, 0.05f}}},
                      PassCase{"ThrownAcross", {{{-4.0f, 2.5f}, {12.0f, -12.0f}, 0.0f, 40, 0.05f}}},
                      // Drawn in a flick, its points far apart; its ends sweep at 20 m/s.
                      PassCase{"QuickLongStrokeSpinning", {{{0.0f, 2.0f}, {0.0f, -3.0f}, 600.0f, 14, 0.3f}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A stroke thrown down onto a pile still forming, touching another moving stroke on its way.
INSTANTIATE_TEST_SUITE_P(Piles, PassThrough,
                         ::testing::Values(PassCase{
                             "ThrownOntoAPile",
                             [] {
                                 std::vector<Mover> m = Column(6);
                                 m.push_back({{0.2f, 4.0f}, {0.0f, -30.0f}, 0.0f, 40, 0.05f});
                                 return m;
                             }()}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
