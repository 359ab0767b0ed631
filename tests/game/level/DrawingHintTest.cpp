// The drawing hint: dots laid along the level's path, and a hand whose fingertip runs through
// exactly those dots, in the hint's placed and turned frame.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "config/RowBounds.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SegmentDistance.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "level/DrawingHint.h"

namespace game::test {
namespace {

// Checks how the drawing hint turns a level's path into dots, cuts a nudge from them and moves a
// hand along them. The first two suites call Dots and Nudge on literal points, so they need no
// engine. The DrawingHintShow fixture builds a hint object with a hand under it, lets Show set up
// the shapes and the animation, and compares the result with WorldDots, which works from the level
// row alone. The last suite feeds Dots extreme paths and checks only that the result is small and
// finite.
struct DotsCase {
    std::string name;
    FloatArray2 path;
    std::vector<glm::vec2> dots;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of its type; a failure then prints the case's name instead of raw bytes.
void PrintTo(const DotsCase& c, std::ostream* os) {
    *os << c.name;
}

class HintDots : public ::testing::TestWithParam<DotsCase> {};

TEST_P(HintDots, KeepEveryCornerAndSpaceTheRestEvenly) {
    const auto dots = DrawingHint::Dots(GetParam().path);
    // A wrong count has to end the test here, because the loop indexes the expected dots by the
    // actual size.
    ASSERT_EQ(dots.size(), GetParam().dots.size());
    for (size_t i = 0; i < dots.size(); ++i) {
        EXPECT_NEAR(dots[i].x, GetParam().dots[i].x, 1e-5f) << "dot " << i;
        EXPECT_NEAR(dots[i].y, GetParam().dots[i].y, 1e-5f) << "dot " << i;
    }
}

// Each leg is split into equal steps no longer than 0.1: a leg of 0.25 takes three of about 0.083,
// one of 0.15 takes two of 0.075, and 0.3 takes exactly three. The name becomes part of the test's
// own name, so it must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Paths, HintDots,
    ::testing::Values(
        DotsCase{"EmptyPath", {}, {}}, DotsCase{"OneCornerIsOneDot", {{0.5f, 0.5f}}, {{0.5f, 0.5f}}},
        DotsCase{"ExactSpacing", {{0.0f, 0.0f}, {0.3f, 0.0f}}, {{0, 0}, {0.1f, 0}, {0.2f, 0}, {0.3f, 0}}},
        DotsCase{"ShortLegIsSplitEvenly",
                 {{0.0f, 0.0f}, {0.0f, 0.25f}},
                 {{0, 0}, {0, 0.25f / 3}, {0, 0.5f / 3}, {0, 0.25f}}},
        DotsCase{"CornerKept",
                 {{0.0f, 0.0f}, {0.0f, 0.15f}, {0.1f, 0.15f}},
                 {{0, 0}, {0, 0.075f}, {0, 0.15f}, {0.1f, 0.15f}}},
        DotsCase{"RepeatedCornerDropped", {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.1f, 0.0f}}, {{0, 0}, {0.1f, 0}}}),
    [](const auto& info) { return info.param.name; });

// The nudge: the first quarter of the stroke's length, cut exactly there.
struct NudgeCase {
    std::string name;
    std::vector<glm::vec2> dots;
    std::vector<glm::vec2> nudge;
};
void PrintTo(const NudgeCase& c, std::ostream* os) {
    *os << c.name;
}

class HintNudge : public ::testing::TestWithParam<NudgeCase> {};

// The quarter is measured along the stroke, round its corners, not straight from its start. With
// no dots or a single one there is no length to cut, and the input comes back as it was.
TEST_P(HintNudge, ShowsTheFirstQuarterOfTheStrokeAndNoMore) {
    const auto nudge = DrawingHint::Nudge(GetParam().dots);
    ASSERT_EQ(nudge.size(), GetParam().nudge.size());
    for (size_t i = 0; i < nudge.size(); ++i) {
        EXPECT_NEAR(nudge[i].x, GetParam().nudge[i].x, 1e-5f) << "dot " << i;
        EXPECT_NEAR(nudge[i].y, GetParam().nudge[i].y, 1e-5f) << "dot " << i;
    }
}

// The cut gets a dot of its own only when it is clear of the one before. In CutInsideALeg it lies
// 0.05 past the dot at the corner and is added; in CutJustPastADot a quarter of 0.84 is 0.21, only
// 0.01 past the dot at 0.2, so that dot becomes 0.21 and the count stays three.
INSTANTIATE_TEST_SUITE_P(
    Strokes, HintNudge,
    ::testing::Values(
        NudgeCase{"NoDots", {}, {}}, NudgeCase{"OneDot", {{0.2f, 0.3f}}, {{0.2f, 0.3f}}},
        // 0.8 long: the nudge is 0.2, its cut on a dot.
        NudgeCase{
            "CutOnADot",
            {{0, 0}, {0.1f, 0}, {0.2f, 0}, {0.3f, 0}, {0.4f, 0}, {0.5f, 0}, {0.6f, 0}, {0.7f, 0}, {0.8f, 0}},
            {{0, 0}, {0.1f, 0}, {0.2f, 0}}},
        // 1.0 long round a corner: the cut falls half way along the second leg of 0.1.
        NudgeCase{"CutInsideALeg",
                  {{0, 0},
                   {0, 0.1f},
                   {0, 0.2f},
                   {0.1f, 0.2f},
                   {0.2f, 0.2f},
                   {0.3f, 0.2f},
                   {0.4f, 0.2f},
                   {0.5f, 0.2f},
                   {0.6f, 0.2f},
                   {0.7f, 0.2f},
                   {0.8f, 0.2f}},
                  {{0, 0}, {0, 0.1f}, {0, 0.2f}, {0.05f, 0.2f}}},
        // A cut a hair past a dot moves that dot rather than crowding a second one beside it.
        NudgeCase{
            "CutJustPastADot",
            {{0, 0}, {0.1f, 0}, {0.2f, 0}, {0.3f, 0}, {0.4f, 0}, {0.5f, 0}, {0.6f, 0}, {0.7f, 0}, {0.84f, 0}},
            {{0, 0}, {0.1f, 0}, {0.21f, 0}}},
        // Two dots: the nudge is the first quarter of that one leg.
        NudgeCase{"OneLeg", {{0, 0}, {0, 1.0f}}, {{0, 0}, {0, 0.25f}}}),
    [](const auto& info) { return info.param.name; });

// Measures to the legs between the points, not to the points, since a hand half way along a leg of
// 0.1 is 0.05 from the nearest dot and still on the stroke. Fewer than two points leave the huge
// starting value, so a check against a small tolerance fails instead of passing on an empty path.
float DistanceToPath(glm::vec2 p, const std::vector<glm::vec2>& path) {
    float best = 1e9f;
    for (size_t i = 1; i < path.size(); ++i) {
        best = std::min(best, engine::PointSegmentDistance(p, path[i - 1], path[i]));
    }
    return best;
}

class DrawingHintShow : public ::testing::Test {
protected:
    void SetUp() override {
        // Levels 5 and 6 differ only in their id and levels 7 and 8 only in their id and
        // helpWhole, so a difference in the opening hint can come from nothing else. Level 2 has
        // no helpPath at all.
        levels = ConfigMng::Parse<LevelConfig>(R"([
 {"id": 1, "helpPos": [0.5, -0.2, 90.0], "helpPath": [[0.0, 0.0], [0.0, 0.4], [0.6, 0.4]]},
 {"id": 2, "helpPos": [0.0, 0.0, 0.0]},
 {"id": 5, "helpPos": [0.0, 0.0, 0.0], "helpPath": [[0.0, 0.0], [1.0, 0.0]]},
 {"id": 6, "helpPos": [0.0, 0.0, 0.0], "helpPath": [[0.0, 0.0], [1.0, 0.0]]},
 {"id": 7, "helpPos": [0.0, 0.0, 0.0], "helpPath": [[0.0, 0.0], [1.0, 0.0]], "helpWhole": 1},
 {"id": 8, "helpPos": [0.0, 0.0, 0.0], "helpPath": [[0.0, 0.0], [1.0, 0.0]], "helpWhole": 0}])");
        hint = &e.CreateGameObject("HelpPre");
        hint->AddComponent<engine::SpriteRenderer>();
        hint->AddComponent<engine::Animator>();
        hand = &e.CreateGameObject("Hand");
        hand->GetTransform().SetParent(&hint->GetTransform(), false);
        // This place is well off the stroke, so the tracing test passes only if Show itself moves
        // the hand onto the first leg.
        hand->GetTransform().SetLocalPosition({-0.6f, -0.3f, 0.0f});
        // Repeats level 1's helpPos: x, y and a turn in degrees. The hand's world position follows
        // this transform while WorldDots reads the level row, so the two must agree or the traced
        // points would not meet the dots.
        hint->GetTransform().SetPosition({0.5f, -0.2f, -0.1f});
        hint->GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
        e.Frame(0.0f);
    }
    // Looked up by the row's id, not its position in the array; the cast holds because the table
    // was parsed as LevelConfig.
    const LevelConfig& Level(int id) { return static_cast<const LevelConfig&>(*levels.at(id)); }

    engine::Engine e;
    ConfigTable levels;
    engine::GameObject* hint = nullptr;
    engine::GameObject* hand = nullptr;
};

TEST_F(DrawingHintShow, DrawsADotAtEveryPointOfThePath) {
    DrawingHint::Show(*hint, Level(1), HintExtent::Whole);
    const auto dots = DrawingHint::Dots(*Level(1).HelpPath());
    const auto& shapes = hint->GetComponent<engine::SpriteRenderer>()->GetShapes();
    ASSERT_EQ(shapes.size(), dots.size());
    for (size_t i = 0; i < dots.size(); ++i) {
        EXPECT_EQ(shapes[i].kind, engine::ShapeKind::Circle);
        // Compared exactly, because the shapes keep the path's own coordinates; the hint's place
        // and turn come in only through its transform.
        EXPECT_EQ(shapes[i].offset, dots[i]);
    }
    // In the world the path is turned a quarter about the hint's place.
    const auto world = DrawingHint::WorldDots(Level(1));
    // The path ends at (0.6, 0.4); a quarter turn makes that (-0.4, 0.6), and adding the hint's
    // place (0.5, -0.2) gives (0.1, 0.4).
    EXPECT_NEAR(world.back().x, 0.5f - 0.4f, 1e-5f);
    EXPECT_NEAR(world.back().y, -0.2f + 0.6f, 1e-5f);
}

TEST_F(DrawingHintShow, TheHandTracesItsOwnDotsFromFirstToLast) {
    DrawingHint::Show(*hint, Level(1), HintExtent::Whole);
    const auto world = DrawingHint::WorldDots(Level(1));
    auto* animator = hint->GetComponent<engine::Animator>();
    bool atFirst = false, atLast = false;
    // Two seconds in steps of a sixtieth. The tip is read before each update, so the pose Show
    // leaves behind is checked as well, before any time has passed.
    for (int frame = 0; frame < 120; ++frame) {
        const glm::vec2 tip(hand->GetTransform().GetPosition());
        EXPECT_LT(DistanceToPath(tip, world), 1e-3f)
            << "frame " << frame << " at (" << tip.x << ", " << tip.y << ")";
        // Both flags gather over all the frames: staying on the path is not enough, as a hand that
        // stood still on it would pass the distance check.
        atFirst |= glm::distance(tip, world.front()) < 1e-3f;
        atLast |= glm::distance(tip, world.back()) < 1e-3f;
        animator->Update(1.0f / 60.0f);
    }
    EXPECT_TRUE(atFirst);
    EXPECT_TRUE(atLast);
}

// Level 1 is shown first so that there are dots and a moving hand to clear away; showing level 2
// alone would pass even if Show left old shapes in place.
TEST_F(DrawingHintShow, ALevelWithoutAPathShowsNoDotsAndNoHand) {
    DrawingHint::Show(*hint, Level(1), HintExtent::Whole);
    DrawingHint::Show(*hint, Level(2), HintExtent::Whole);
    EXPECT_TRUE(hint->GetComponent<engine::SpriteRenderer>()->GetShapes().empty());
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_TRUE(DrawingHint::WorldDots(Level(2)).empty());
}

// Without helpWhole the id decides, with the change between 5 and 6; helpWhole of 1 gives level 7
// the whole stroke, while 0 leaves level 8 with the nudge its id calls for.
TEST_F(DrawingHintShow, TeachingLevelsAndMarkedLevelsOpenWithTheWholeStrokeTheRestWithANudge) {
    const std::pair<int, HintExtent> cases[] = {{1, HintExtent::Whole},
                                                {5, HintExtent::Whole},
                                                {6, HintExtent::Nudge},
                                                {7, HintExtent::Whole},
                                                {8, HintExtent::Nudge}};
    for (const auto& [id, extent] : cases)
        EXPECT_EQ(DrawingHint::OpeningExtent(Level(id)), extent) << "level " << id;
}

TEST_F(DrawingHintShow, ANudgeShowsItsDotsAndAnArrowheadPointingOnAndTheHandTracesOnlyThem) {
    // Level 6 has its helpPos at the origin without a turn, so the fixture's placement for level 1
    // is undone and world and path coordinates are the same.
    hint->GetTransform().SetPosition({0.0f, 0.0f, -0.1f});
    hint->GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    DrawingHint::Show(*hint, Level(6), HintExtent::Nudge);
    const auto nudge = DrawingHint::WorldDots(Level(6), HintExtent::Nudge);
    ASSERT_EQ(nudge.size(), 4u);  // 0, 0.1, 0.2 and the cut at 0.25
    EXPECT_NEAR(nudge.back().x, 0.25f, 1e-5f);
    const auto& shapes = hint->GetComponent<engine::SpriteRenderer>()->GetShapes();
    // One shape for each dot plus the arrowhead, which comes last; the first of its three points
    // is the tip.
    ASSERT_EQ(shapes.size(), nudge.size() + 1);
    const engine::Shape& arrow = shapes.back();
    ASSERT_EQ(arrow.kind, engine::ShapeKind::Polygon);
    ASSERT_EQ(arrow.points.size(), 3u);
    // Its tip ahead of the last dot, along the stroke, and nowhere near the stroke's end.
    EXPECT_GT(arrow.points[0].x, nudge.back().x);
    EXPECT_LT(arrow.points[0].x, 0.5f);
    EXPECT_NEAR(arrow.points[0].y, 0.0f, 1e-5f);

    auto* animator = hint->GetComponent<engine::Animator>();
    // Starts below any x on the stroke. The largest x over a second and a half must come within
    // 0.001 of the cut at 0.25, so the hand may neither stop short nor run on towards 1.0.
    float furthest = -1.0f;
    for (int frame = 0; frame < 90; ++frame) {
        furthest = std::max(furthest, hand->GetTransform().GetPosition().x);
        animator->Update(1.0f / 60.0f);
    }
    EXPECT_NEAR(furthest, 0.25f, 1e-3f) << "the hand goes as far as the nudge, not along the whole stroke";
}

// Paths the level would be refused for, reaching the hint some other way (a tool, a bought
// stroke): the dots stay few and finite. A leg of a million units would be ten million dots.
struct WildPathCase {
    std::string name;
    FloatArray2 path;
};
void PrintTo(const WildPathCase& c, std::ostream* os) {
    *os << c.name;
}
class WildPath : public ::testing::TestWithParam<WildPathCase> {};

TEST_P(WildPath, GivesFewFiniteDots) {
    const std::vector<glm::vec2> dots = DrawingHint::Dots(GetParam().path);
    // The bound allows each leg as many dots as the longest permitted leg holds, with one more for
    // the dot the stroke starts on. An empty result also passes: a path may be dropped altogether.
    const size_t legDots = static_cast<size_t>(RowBounds::kMaxHintLeg / DrawingHint::kDotSpacing);
    EXPECT_LE(dots.size(), RowBounds::kMaxRows * legDots + 1);
    for (glm::vec2 d : dots) EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y)) << d.x << ", " << d.y;
}

// The corners alternate between x = 0 and x = 10, so none repeats its neighbour and gets dropped.
// With 10000 of them there are 9999 legs of 100 steps, close to a million dots if nothing limits
// the rows.
FloatArray2 ManyCorners(size_t n) {
    FloatArray2 path;
    for (size_t i = 0; i < n; ++i) path.push_back({static_cast<float>(i % 2) * 10.0f, 0.0f});
    return path;
}

// 3.0e38 is still a finite float, but the number of steps of 0.1 in it fits no int, so the length
// has to be limited before it is converted to a count.
INSTANTIATE_TEST_SUITE_P(Paths, WildPath,
                         ::testing::Values(WildPathCase{"MillionUnitLeg", {{0.0f, 0.0f}, {1.0e6f, 0.0f}}},
                                           WildPathCase{"BeyondIntDots", {{0.0f, 0.0f}, {3.0e38f, 0.0f}}},
                                           WildPathCase{"NotANumber",
                                                        {{0.0f, 0.0f}, {NAN, 1.0f}, {1.0f, 1.0f}}},
                                           WildPathCase{"Infinite", {{0.0f, 0.0f}, {INFINITY, 0.0f}}},
                                           WildPathCase{"TenThousandCorners", ManyCorners(10000)}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace game::test
