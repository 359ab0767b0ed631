/*
 * Checks that shapes, lines and strokes cover the pixels their geometry calls for. The
 * triangulation tests work on numbers alone and compare summed triangle areas with areas worked
 * out by hand. The others build a small scene, draw it and compare colours at chosen world points,
 * which the camera turns into pixels. Camera and transforms therefore have to be set before the
 * draw, and the same camera state must still hold when the points are looked up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/geometry/Polygon.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::test {
namespace {

// Sums the unsigned triangle areas, each half the cross product of two edges. Winding does not
// matter because of the abs; an overlap raises the sum and a gap lowers it.
float Area(const std::vector<glm::vec2>& p, const std::vector<int>& tris) {
    float sum = 0.0f;
    // Comparing i + 2 with the size handles an empty list, where size() - 2 would wrap around to a
    // huge unsigned number.
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const glm::vec2 a = p[tris[i]], b = p[tris[i + 1]], c = p[tris[i + 2]];
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    return sum;
}

struct PolygonCase {
    const char* name;
    std::vector<glm::vec2> points;
    // Worked out by hand. The arrow notch is a 2 by 2 square less a triangle of base 2 and height
    // 1, so 4 - 1 = 3. The comb is 5 by 3 less two gaps of 1 by 2, so 15 - 4 = 11.
    float area;
};

TEST(Triangulate, CoversConvexAndConcaveOutlinesInEitherWinding) {
    const std::vector<PolygonCase> cases{
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4.0f},
        {"square clockwise", {{0, 2}, {2, 2}, {2, 0}, {0, 0}}, 4.0f},
        {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5.0f},
        {"arrow notch", {{-1, -1}, {0, 0}, {1, -1}, {1, 1}, {-1, 1}}, 3.0f},
        {"comb",
         {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
         11.0f},
        {"collinear points", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 4.0f},
    };
    for (const auto& c : cases) {
        std::vector<int> tris, scratch;
        EXPECT_TRUE(Triangulate(c.points, tris, scratch)) << c.name;
        EXPECT_NEAR(Area(c.points, tris), c.area, 1e-4f) << c.name;
    }
}

TEST(Triangulate, RefusesTooFewPoints) {
    // Starts with stale indices, so the test shows that a refusal also empties the output.
    std::vector<int> tris{1, 2, 3}, scratch;
    const std::vector<glm::vec2> two{{0, 0}, {1, 1}};
    EXPECT_FALSE(Triangulate(two, tris, scratch));
    EXPECT_TRUE(tris.empty());
}

using Geometry = RenderFixture;

TEST_F(Geometry, ConcavePolygonLeavesItsNotchEmpty) {
    auto& r = engine.CreateGameObject("U").AddComponent<SpriteRenderer>();
    Shape u;
    // A 3 by 2 block with a notch cut from the top down to y 0, between x -0.5 and 0.5.
    u.points = {{-1.5f, -1}, {1.5f, -1}, {1.5f, 1}, {0.5f, 1}, {0.5f, 0}, {-0.5f, 0}, {-0.5f, 1}, {-1.5f, 1}};
    u.fill = Color::FromBytes(0, 0, 0);
    r.AddShape(u);
    const auto frame = Draw();
    EXPECT_EQ(At(*frame, *camera, {0.0f, 0.5f}), Color::White()) << "inside the notch";
    EXPECT_EQ(At(*frame, *camera, {0.0f, -0.5f}), Color::Black());
    EXPECT_EQ(At(*frame, *camera, {-1.0f, 0.5f}), Color::Black());
    EXPECT_EQ(At(*frame, *camera, {1.0f, 0.5f}), Color::Black());
}

TEST_F(Geometry, ShapesFollowTransformOffsetRotationAndFlip) {
    GameObject& go = engine.CreateGameObject("Arm");
    go.GetTransform().SetPosition({1.0f, 1.0f, 0});
    auto& r = go.AddComponent<SpriteRenderer>();
    Shape bar;
    bar.kind = ShapeKind::RoundedBox;
    bar.size = {1.6f, 0.3f};
    bar.cornerRadius = 0.0f;
    bar.offset = {0.8f, 0.0f};  // sticks out to the right of the object
    bar.fill = Color::Black();
    r.AddShape(bar);
    auto frame = Draw();
    // The bar reaches from 0 to 1.6 in local x, so from 1 to 2.6 in the world: 2.2 is on it and
    // -0.2 is not. Flipped, it reaches from -0.6 to 1 and the two answers swap.
    EXPECT_EQ(At(*frame, *camera, {2.2f, 1.0f}), Color::Black());
    EXPECT_EQ(At(*frame, *camera, {-0.2f, 1.0f}), Color::White());

    r.SetFlipX(true);
    frame = Draw();
    EXPECT_EQ(At(*frame, *camera, {2.2f, 1.0f}), Color::White());
    EXPECT_EQ(At(*frame, *camera, {-0.2f, 1.0f}), Color::Black());

    r.SetFlipX(false);
    // The flip is undone first, so the turn acts alone and the bar runs up from y 1 to 2.6 at x 1.
    go.GetTransform().SetEulerAngles({0, 0, 90});
    frame = Draw();
    EXPECT_EQ(At(*frame, *camera, {1.0f, 2.2f}), Color::Black()) << "turned a quarter counter-clockwise";
    EXPECT_EQ(At(*frame, *camera, {2.2f, 1.0f}), Color::White());
}

// A turn about y squashes a figure by cos(yaw), but never below a visible share of its width.
TEST_F(Geometry, AFigureTurnedAboutYIsSquashedButStaysVisible) {
    struct Case {
        float yaw;
        float halfWidth;  // of a bar 2 wide, as drawn
    };
    // With a half width of 1, cos 60 gives 0.5. cos 85 is about 0.09 and cos 90 is 0, so both stop
    // at the floor of 0.45. cos 180 is -1, which mirrors the bar but keeps its full width.
    for (const Case c : {Case{0.0f, 1.0f}, Case{60.0f, 0.5f}, Case{85.0f, 0.45f}, Case{90.0f, 0.45f},
                         Case{180.0f, 1.0f}, Case{-85.0f, 0.45f}}) {
        SCOPED_TRACE(c.yaw);
        GameObject& go = engine.CreateGameObject("Turned");
        go.GetTransform().SetEulerAngles({0, c.yaw, 0});
        auto& r = go.AddComponent<SpriteRenderer>();
        Shape bar;
        bar.kind = ShapeKind::RoundedBox;
        bar.size = {2.0f, 0.5f};
        bar.cornerRadius = 0.0f;
        bar.fill = Color::Black();
        r.AddShape(bar);
        const auto frame = Draw();
        EXPECT_EQ(At(*frame, *camera, {c.halfWidth - 0.05f, 0.0f}), Color::Black());
        EXPECT_EQ(At(*frame, *camera, {-(c.halfWidth - 0.05f), 0.0f}), Color::Black());
        EXPECT_EQ(At(*frame, *camera, {c.halfWidth + 0.05f, 0.0f}), Color::White());
        // Hides this figure before the next case. Otherwise the full-width bar of the first case
        // would still be black at 0.55, where the 60 degree case expects white.
        go.SetActive(false);
    }
}

TEST_F(Geometry, CircleOutlineSurroundsItsFill) {
    auto& r = engine.CreateGameObject("Ball").AddComponent<SpriteRenderer>();
    Shape ball;
    ball.kind = ShapeKind::Circle;
    ball.radius = 1.0f;
    ball.fill = Color::FromBytes(255, 0, 0);
    ball.outline = Color::FromBytes(0, 0, 255);
    ball.outlineWidth = 0.3f;
    r.AddShape(ball);
    const auto frame = Draw();
    EXPECT_EQ(At(*frame, *camera, {0, 0}), Color::FromBytes(255, 0, 0));
    // Probed on the rim, where the outline must cover the fill, and then a full outline width
    // beyond it, where nothing may be painted.
    EXPECT_EQ(At(*frame, *camera, {1.0f, 0}), Color::FromBytes(0, 0, 255));
    EXPECT_EQ(At(*frame, *camera, {1.3f, 0}), Color::White());
}

TEST_F(Geometry, LocalSpaceLineMovesWithItsObject) {
    GameObject& go = engine.CreateGameObject("Line");
    auto& l = go.AddComponent<LineRenderer>();
    l.SetUseWorldSpace(false);
    const glm::vec3 pts[] = {{-0.5f, 0, 0}, {0.5f, 0, 0}};
    l.SetPositions(pts);
    l.SetWidth(0.2f);
    l.SetColor(Color::Black());
    // The points were set before the move, so they must be read relative to the object when
    // drawing: the line shows at y 2 and the origin stays white.
    go.GetTransform().SetPosition({0, 2, 0});
    const auto frame = Draw();
    EXPECT_EQ(At(*frame, *camera, {0, 2}), Color::Black());
    EXPECT_EQ(At(*frame, *camera, {0, 0}), Color::White());
}

TEST_F(Geometry, ScreenAndWorldPointsAgreeWithTheDrawing) {
    camera->GetTransform().SetPosition({3.0f, -2.0f, -10});
    camera->SetOrthographicSize(4.0f);
    // The reference portrait shape: 4 units of half height, the width follows the aspect.
    const glm::vec2 world = camera->GetWorldSize();
    EXPECT_NEAR(world.y, 8.0f, 1e-5f);
    EXPECT_NEAR(world.x, 8.0f * kWidth / kHeight, 1e-5f);
    // The third component is the distance from the camera, so 10 in front of a camera at z -10
    // lands on z 0.
    const glm::vec3 centre = camera->ScreenToWorldPoint({kWidth / 2.0f, kHeight / 2.0f, 10.0f});
    EXPECT_NEAR(centre.x, 3.0f, 1e-5f);
    EXPECT_NEAR(centre.y, -2.0f, 1e-5f);
    EXPECT_NEAR(centre.z, 0.0f, 1e-5f);
    // Screen (0, 0) is the bottom left, half a view away from the camera on both axes; for y that
    // is -2 - 4 = -6.
    const glm::vec3 corner = camera->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(corner.x, 3.0f - world.x / 2, 1e-5f);
    EXPECT_NEAR(corner.y, -2.0f - 4.0f, 1e-5f);
    const glm::vec3 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint({17.0f, 250.0f, 0}));
    EXPECT_NEAR(back.x, 17.0f, 1e-3f);
    EXPECT_NEAR(back.y, 250.0f, 1e-3f);

    // A dot drawn at a world point shows at the pixel the camera names for it.
    auto& r = engine.CreateGameObject("Dot").AddComponent<SpriteRenderer>();
    r.GetTransform().SetPosition({4.0f, 0.5f, 0});
    Shape dot;
    dot.kind = ShapeKind::Circle;
    dot.radius = 0.15f;
    dot.fill = Color::Black();
    r.AddShape(dot);
    const auto frame = Draw();
    const glm::vec3 s = camera->WorldToScreenPoint({4.0f, 0.5f, 0});
    // Screen y grows upwards while image rows count downwards, hence kHeight - 1 - y.
    EXPECT_EQ(frame->GetPixel(int(s.x), kHeight - 1 - int(s.y)), Color::Black());
    EXPECT_EQ(frame->GetPixel(int(s.x) + 8, kHeight - 1 - int(s.y)), Color::White());
}

TEST_F(Geometry, ScreenSizeFollowsTheTargetAndTheTargetFollowsResizes) {
    Screen* screen = engine.GetSystem<Screen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetWidth(), kWidth);
    EXPECT_EQ(screen->GetHeight(), kHeight);
    screen->SetSize(100, 200);
    const auto frame = Draw();
    EXPECT_EQ(frame->GetWidth(), 100);
    EXPECT_EQ(frame->GetHeight(), 200);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Round joins fill the wedge two segments leave open at a corner and nothing else; the ends get
// round caps. Probed just outside the corner, on the open wedge, at the cap and past it.
struct JoinProbe {
    // Also becomes the suffix of the test name, so it must be unique and hold only ASCII letters,
    // digits and underscores.
    const char* name;
    glm::vec2 at;
    bool inked;
};

// Found by gtest through argument-dependent lookup, so a failure shows the probe's name instead of
// its raw bytes.
void PrintTo(const JoinProbe& p, std::ostream* os) {
    *os << p.name;
}

class StrokeJoinTest : public RenderFixture, public ::testing::WithParamInterface<JoinProbe> {
protected:
    // A right-angle corner at the origin, 1 m wide: from the left, then up, straight through
    // the painter (the view is 4.5 m wide and 10 m high).
    std::shared_ptr<Texture> Corner(Color color) {
        // The colour is captured by value because the pass stays registered after this function
        // returns, when a reference to the parameter would dangle.
        render->AddOverlayPass([color](Painter& p) {
            // An overlay pass starts in screen space; without this switch the points would be
            // taken as screen units.
            p.SetSpace(DrawSpace::World);
            const glm::vec2 pts[] = {{-1.5f, 0}, {0, 0}, {0, 3}};
            p.StrokePolyline(pts, 1.0f, color, false);
        });
        return Draw();
    }
};

TEST_P(StrokeJoinTest, CornerAndCapsAreRoundAndSolid) {
    camera->SetOrthographicSize(5.0f);
    const auto frame = Corner(Color::Black());
    // Anything but pure black counts as not inked, so an inked probe has to sit well inside the
    // stroke, away from blended edge pixels.
    EXPECT_EQ(At(*frame, *camera, GetParam().at) == Color::Black(), GetParam().inked);
}

// Half the stroke width is 0.5. The wedge probe is 0.3 times the root of 2, about 0.42, from the
// corner and so inside the join, while 0.45 gives about 0.64 and falls outside. The start cap
// reaches x -2, between the probes at -1.85 and -2.1. The cap corner probe is about 0.57 from the
// end point, which a square cap would cover and a round one does not.
INSTANTIATE_TEST_SUITE_P(Probes, StrokeJoinTest,
                         ::testing::Values(JoinProbe{"open_wedge_at_the_corner", {0.3f, -0.3f}, true},
                                           JoinProbe{"outside_the_round_corner", {0.45f, -0.45f}, false},
                                           JoinProbe{"inside_the_bend", {-0.3f, 0.3f}, true},
                                           JoinProbe{"round_cap_at_the_start", {-1.85f, 0.0f}, true},
                                           JoinProbe{"past_the_start_cap", {-2.1f, 0.0f}, false},
                                           JoinProbe{"cap_corner_is_rounded", {-1.9f, 0.4f}, false},
                                           JoinProbe{"round_cap_at_the_end", {0.0f, 3.35f}, true}),
                         [](const ::testing::TestParamInfo<JoinProbe>& info) {
                             return std::string(info.param.name);
                         });

// A see-through stroke is laid down once everywhere: its corner is no darker than its straight
// parts.
TEST_F(StrokeJoinTest, TranslucentCornerBlendsOnce) {
    camera->SetOrthographicSize(5.0f);
    const auto frame = Corner({0, 0, 0, 0.5f});
    // Taken from the middle of the first leg, where a single segment covers the pixel. Half-clear
    // black over white gives about 0.5; a second coat would bring it down to 0.25.
    const Color straight = At(*frame, *camera, {-0.75f, 0.0f});
    EXPECT_TRUE(Near(At(*frame, *camera, {0.3f, -0.3f}), straight)) << "the open wedge";
    EXPECT_TRUE(Near(At(*frame, *camera, {0.0f, 0.0f}), straight)) << "the corner itself";
    EXPECT_TRUE(Near(At(*frame, *camera, {-1.8f, 0.0f}), straight)) << "the start cap";
}

}  // namespace
}  // namespace engine::test
