// Strokes from pointer input: where they may start, how they grow, what a finished one becomes.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "ActorFixture.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "shell/Math.h"

namespace game::test {
namespace {

// Feeds a DrawLine component scripted pointer presses, moves and releases, with frames stepped in
// between, and checks the lines that appear under one parent object. SetUp gives the component
// that parent and its material before the first frame, and leaves the round ready with vibration
// on. While a stroke is open, its progress shows in count, posList and m_isJuLiOk; after release
// the results are read from the line's collider, body and renderer. Loops that leave lines behind
// clear them and run a frame first, since old lines would block or be counted in the next case.
class Drawing : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        m_lines = &m_engine->CreateGameObject("Lines");
        m_draw = &m_engine->CreateGameObject("DrawLine").AddComponent<DrawLine>();
        m_draw->LineFather = m_lines;
        m_draw->material2D = std::make_shared<engine::PhysicsMaterial2D>();
        SetState(Globals::GameType::GameReday);
        Math::IsShock = true;
        Frames(1);
    }
    // Counts finished and unfinished lines alike: a tap or a two-point stroke also leaves a child
    // here, so a count of 1 does not prove that a body was made.
    size_t LineCount() const { return m_lines->GetTransform().GetChildCount(); }
    engine::GameObject& LineAt(size_t i) const { return m_lines->GetTransform().GetChild(i).GetGameObject(); }
    // The tolerance absorbs the rounding of pointer positions but stays far below the (0.04, 0.03)
    // shift of the return points, so a shifted point can never pass for an unshifted one.
    static void ExpectNear(glm::vec2 a, glm::vec2 b) {
        EXPECT_NEAR(a.x, b.x, 2e-3f);
        EXPECT_NEAR(a.y, b.y, 2e-3f);
    }

    engine::GameObject* m_lines = nullptr;
    DrawLine* m_draw = nullptr;
};

TEST_F(Drawing, AThreePointStrokeBecomesAHeavyBodyWithAFourPointOutline) {
    const std::vector<glm::vec2> points = {{-1.0f, 2.0f}, {-0.5f, 2.1f}, {0.0f, 2.0f}};
    Stroke(points);
    ASSERT_EQ(LineCount(), 1u);
    engine::GameObject& line = LineAt(0);
    EXPECT_EQ(line.GetName(), "Line");
    EXPECT_EQ(line.GetLayer(), 0);
    auto* collider = line.GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(collider, nullptr);
    const auto& outline = collider->GetPoints();
    ASSERT_EQ(outline.size(), 4u);
    // The object sits at the outline's centroid; its points are around it.
    const glm::vec2 shifted = points[2] + glm::vec2(0.04f, 0.03f);
    const glm::vec2 at(line.GetTransform().GetPosition());
    // The centre is the plain mean of the four corners, not the centre of area. Here the corners
    // sum to (-1.46, 8.13), which puts the object at (-0.365, 2.0325).
    ExpectNear(at, (points[0] + points[1] + points[2] + shifted) / 4.0f);
    for (size_t i = 0; i < 3; ++i) ExpectNear(outline[i] + at, points[i]);
    ExpectNear(outline[3] + at, shifted);
    auto* drawn = line.GetComponent<engine::LineRenderer>();
    ASSERT_EQ(drawn->GetPositionCount(), 3u);
    for (size_t i = 0; i < 3; ++i) ExpectNear(glm::vec2(drawn->GetPosition(i)) + at, points[i]);
    EXPECT_EQ(collider->GetOffset(), glm::vec2(-0.015f, -0.015f));
    EXPECT_EQ(collider->GetSharedMaterial(), m_draw->material2D);
    auto* body = line.GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->GetUseAutoMass());
    EXPECT_FLOAT_EQ(body->GetMass(), 90.0f);
    EXPECT_EQ(body->GetCollisionDetectionMode(), engine::CollisionDetectionMode2D::Continuous);
    EXPECT_EQ(State(), Globals::GameType::GameIng) << "the first finished stroke starts the round";
    EXPECT_FALSE(m_draw->line) << "no stroke is open";
    const float y = line.GetTransform().GetPosition().y;
    Run(0.3f);
    EXPECT_LT(line.GetTransform().GetPosition().y, y - 0.1f) << "it falls";
}

// The way back starts at the last drawn point and steps down nine indices at a time while the
// index is not negative. Twenty points give 19, 10 and 1, so the outline holds 20 + 3 = 23 points;
// ten points give 9 and 0, so the first point is used again.
TEST_F(Drawing, TheOutlineGoesBackThroughEveryNinthPoint) {
    struct Case {
        int points;
        std::vector<int> back;
    };
    for (const Case& c : {Case{3, {2}}, Case{10, {9, 0}}, Case{19, {18, 9, 0}}, Case{20, {19, 10, 1}}}) {
        m_draw->ClearnAll();
        Frames(1);  // the old lines go at the end of the frame
        SetState(Globals::GameType::GameIng);
        std::vector<glm::vec2> stroke;
        // The height cycles through three values so that the points do not all lie on one straight
        // line. Twenty points run from x -1.5 to 0.4.
        for (int i = 0; i < c.points; ++i)
            stroke.push_back(
                {-1.5f + 0.1f * static_cast<float>(i), 3.0f + 0.01f * static_cast<float>(i % 3)});
        Stroke(stroke);
        // posList still holds the finished outline after the release: the drawn points first, in
        // order, then the shifted return points. That is why index c.points + k reaches the k-th
        // return point.
        const auto& pts = m_draw->posList;
        ASSERT_EQ(pts.size(), static_cast<size_t>(c.points) + c.back.size()) << c.points << " points";
        for (size_t k = 0; k < c.back.size(); ++k)
            ExpectNear(pts[static_cast<size_t>(c.points) + k],
                       pts[static_cast<size_t>(c.back[k])] + glm::vec2(0.04f, 0.03f));
        Frames(1);
    }
}

TEST_F(Drawing, APressOnTheInterfaceOpensNoStroke) {
    engine::GameObject* button = Spawn("Prefabs/T/button");
    button->GetTransform().SetParent(&m_engine->Find("UIRoot/UICanvas")->GetTransform(), false);
    Frames(1);
    // Both strokes use the same x positions, so only the height, 4.5 against 2.0, decides between
    // the button and the free field.
    Stroke({{-1.5f, 4.5f}, {-1.2f, 4.5f}, {-0.9f, 4.5f}});
    EXPECT_EQ(LineCount(), 0u);
    Stroke({{-1.5f, 2.0f}, {-1.2f, 2.0f}, {-0.9f, 2.0f}});
    EXPECT_EQ(LineCount(), 1u) << "away from the button drawing works";
}

// The layer alone decides, which is why a plain box can play a finished line (0), scenery (13) or
// a no-draw object (14). Layers 8 and 10 show that having a collider is not enough to block a
// press.
TEST_F(Drawing, FinishedLinesSceneryAndNoDrawObjectsBlockTheStartOfAStroke) {
    struct Case {
        int layer;
        bool opens;
    };
    for (const Case c : {Case{0, false}, Case{13, false}, Case{14, false}, Case{8, true}, Case{10, true}}) {
        m_draw->ClearnAll();
        Frames(1);
        // The box spans x -0.5 to 0.5 and y 1.5 to 2.5. Only the press falls inside it; the later
        // points are clear, so a stroke that wrongly opened would be free to grow and show up in
        // the count.
        engine::GameObject& box = Box("block", c.layer, {0.0f, 2.0f}, {1.0f, 1.0f});
        Stroke({{0.0f, 2.0f}, {1.0f, 3.0f}, {1.5f, 3.5f}});
        EXPECT_EQ(LineCount(), c.opens ? 1u : 0u) << "layer " << c.layer;
        m_engine->Destroy(box);
        Frames(1);
    }
}

// The wall covers x -0.1 to 0.1, so the press and the moves to -0.6 and -0.3 give three points
// before the stroke is blocked. From then on a new point must lie close to the last accepted one,
// and this condition holds until the release, not just for the first point after the block.
TEST_F(Drawing, AStrokeStopsAtABlockingObjectAndGoesOnOnlyFromItsEnd) {
    Box("wall", 13, {0.0f, 2.0f}, {0.2f, 2.0f});
    Press({-1.0f, 2.0f});
    Frames(1);
    for (glm::vec2 p :
         {glm::vec2{-0.6f, 2.0f}, glm::vec2{-0.3f, 2.0f}, glm::vec2{0.0f, 2.0f}, glm::vec2{0.5f, 2.0f}}) {
        Move(p);
        Frames(1);
    }
    EXPECT_EQ(m_draw->count, 3) << "no point on the wall nor beyond it";
    EXPECT_FALSE(m_draw->m_isJuLiOk);
    Move({-0.35f, 2.05f});  // back near the stroke's end
    Frames(1);
    EXPECT_EQ(m_draw->count, 4);
    // This is 0.1 from the last accepted point at (-0.35, 2.05) and is refused, while the earlier
    // return, about 0.07 from the end, was taken. A refused move leaves the end where it was, so
    // the next one at x -0.29 is measured as 0.06 and accepted.
    Move({-0.25f, 2.05f});
    Frames(1);
    EXPECT_EQ(m_draw->count, 4) << "each point must stay near the last one until the stroke ends";
    Move({-0.29f, 2.05f});
    Frames(1);
    EXPECT_EQ(m_draw->count, 5);
    Release({-0.29f, 2.05f});
    Frames(1);
    EXPECT_TRUE(m_draw->m_isJuLiOk);
}

// A stroke drawn at an ordinary speed: 0.2 units a frame, well past the rejoin distance.
std::vector<glm::vec2> BriskStroke(glm::vec2 from, int points = 6) {
    std::vector<glm::vec2> out;
    // Each step is twice the 0.1 that a blocked stroke refuses, so a block left over from an
    // earlier gesture would show at the second point.
    for (int i = 0; i < points; ++i) out.push_back(from + glm::vec2(0.2f * static_cast<float>(i), 0.0f));
    return out;
}

// Gestures that once left drawing blocked for good; each must leave no stroke open and the next
// stroke free.
struct Prelude {
    const char* name;
    // Takes the base fixture because BlockedState is declared further down and itself needs this
    // struct as its parameter type. Each gesture casts back to BlockedState, which is valid
    // because the test passes itself.
    std::function<void(Drawing&)> play;
};
// GoogleTest finds this overload by the type's namespace and prints the case name in failure
// messages.
void PrintTo(const Prelude& p, std::ostream* os) {
    *os << p.name;
}

// The using-declarations make the protected input helpers public, because the gestures are free
// lambdas and not members of the fixture.
class BlockedState : public Drawing, public ::testing::WithParamInterface<Prelude> {
public:
    using Drawing::Box;
    using Drawing::Frames;
    using Drawing::Move;
    using Drawing::Press;
    using Drawing::Release;
    using Drawing::Stroke;
    DrawLine& Draw() { return *m_draw; }
    // A press held still for some frames, then released.
    void Hold(glm::vec2 at, int frames) {
        Press(at);
        Frames(frames);
        Release(at);
        // The release needs a frame of its own to be handled before the caller looks at the state
        // or presses again.
        Frames(1);
    }
};

const Prelude kPreludes[] = {
    {"PressHeldOnTheGroundAfterAFinishedStroke",
     [](Drawing& d) {
         auto& t = static_cast<BlockedState&>(d);
         t.Box("ground", 13, {0.0f, 0.0f}, {4.0f, 0.4f});
         t.Stroke({{-1.0f, 2.0f}, {-0.8f, 2.0f}, {-0.6f, 2.0f}, {-0.4f, 2.0f}});
         t.Hold({0.5f, 0.0f}, 5);
     }},
    {"PressHeldOnAFinishedLine",
     [](Drawing& d) {
         auto& t = static_cast<BlockedState&>(d);
         t.Stroke({{-1.0f, 3.0f}, {-0.8f, 3.0f}, {-0.6f, 3.0f}, {-0.4f, 3.0f}});
         t.Frames(1);
         // The press aims slightly below the drawn height of 3.0 because the collider is offset by
         // -0.015: its lower edge starts at 2.985, so 2.99 lies inside the thin outline.
         t.Hold({-0.6f, 2.99f}, 4);
     }},
    {"TwoPointFlickReleasedOnAWall",
     [](Drawing& d) {
         auto& t = static_cast<BlockedState&>(d);
         t.Box("wall", 13, {1.5f, 3.0f}, {0.2f, 1.0f});
         // The wall begins at x 1.4, so the stroke has two points, at 1.0 and 1.2, when it is
         // blocked. With fewer than three points it cannot become a body, so the release has to
         // end a stroke that is both blocked and unfinished.
         t.Press({1.0f, 3.0f});
         t.Frames(1);
         t.Move({1.2f, 3.0f});
         t.Frames(1);
         t.Move({1.5f, 3.0f});
         t.Frames(2);
         t.Release({1.5f, 3.0f});
         t.Frames(1);
     }},
    {"LevelResetInTheMiddleOfABlockedStroke",
     [](Drawing& d) {
         auto& t = static_cast<BlockedState&>(d);
         engine::GameObject& wall = t.Box("wall", 14, {1.5f, 3.0f}, {0.2f, 1.0f});
         t.Press({0.9f, 3.0f});
         t.Frames(1);
         t.Move({1.1f, 3.0f});
         t.Frames(1);
         t.Move({1.5f, 3.0f});
         t.Frames(1);
         // Makes sure the stroke really is blocked before the reset. A failed assertion here
         // leaves only the lambda; the test body still goes on with its own checks.
         ASSERT_FALSE(t.Draw().m_isJuLiOk);
         t.Draw().ClearnAll();
         t.Release({1.5f, 3.0f});
         t.Frames(1);
         wall.SetActive(false);
     }},
};

TEST_P(BlockedState, BelongsToOneStrokeSoTheNextStrokeGrowsFreely) {
    GetParam().play(*this);
    EXPECT_EQ(m_draw->count, 0) << "no stroke is open";
    EXPECT_FALSE(m_draw->line);
    Frames(1);
    // Some gestures leave lines behind, finished or not, so the new line is found by its position
    // after them instead of at index 0.
    const size_t before = LineCount();
    const std::vector<glm::vec2> stroke = BriskStroke({-1.5f, 1.0f});
    Press(stroke.front());
    Frames(1);
    for (size_t i = 1; i < stroke.size(); ++i) {
        Move(stroke[i]);
        Frames(1);
        // Checked after every move, not just at the end, so a failure names the first point that
        // was refused.
        EXPECT_EQ(m_draw->count, static_cast<int>(i) + 1) << "point " << i;
    }
    Release(stroke.back());
    Frames(1);
    ASSERT_EQ(LineCount(), before + 1);
    auto* collider = LineAt(before).GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(collider, nullptr) << "the stroke became a body";
    // Six drawn points need one return point, because 5 - 9 is already below zero; the outline has
    // seven.
    EXPECT_EQ(collider->GetPoints().size(), stroke.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(Gestures, BlockedState, ::testing::ValuesIn(kPreludes),
                         [](const ::testing::TestParamInfo<Prelude>& info) {
                             // GoogleTest builds the test name from this string, so each case name
                             // must be unique and consist of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// A tap leaves a one-point line behind. If a refused press did not close off the earlier stroke,
// the following moves would add their points to that line, so the test looks at its point count as
// well as at the number of lines.
TEST_F(Drawing, APressThatOpensNoStrokeNeverExtendsALeftoverTap) {
    engine::GameObject* button = Spawn("Prefabs/T/button");
    button->GetTransform().SetParent(&m_engine->Find("UIRoot/UICanvas")->GetTransform(), false);
    struct Case {
        const char* what;
        glm::vec2 press;
        int layer;  // of a box put under the press; -1 for the button
    };
    for (const Case c : {Case{"button", {-1.5f, 4.5f}, -1}, Case{"finished line", {0.0f, 2.0f}, 0},
                         Case{"scenery", {0.0f, 2.0f}, 13}, Case{"no-draw object", {0.0f, 2.0f}, 14}}) {
        m_draw->ClearnAll();
        Frames(1);
        engine::GameObject* box = c.layer >= 0 ? &Box("under", c.layer, c.press, {0.4f, 0.4f}) : nullptr;
        // A tap: one point, released at once (each case elsewhere: an unmoved pointer adds none).
        const glm::vec2 tap{1.0f + 0.1f * static_cast<float>(c.layer), -1.0f};
        Press(tap);
        Frames(1);
        Release(tap);
        Frames(1);
        ASSERT_EQ(LineCount(), 1u) << c.what;
        Press(c.press);
        Frames(1);
        for (glm::vec2 p : {glm::vec2{-1.0f, 1.0f}, glm::vec2{-0.6f, 1.2f}, glm::vec2{-0.2f, 1.4f}}) {
            Move(p);
            Frames(1);
        }
        Release({-0.2f, 1.4f});
        Frames(1);
        EXPECT_EQ(LineCount(), 1u) << c.what << ": no new line";
        EXPECT_EQ(LineAt(0).GetComponent<engine::LineRenderer>()->GetPositionCount(), 1u)
            << c.what << ": the tap was not drawn on to the finger";
        EXPECT_EQ(LineAt(0).GetComponent<engine::PolygonCollider2D>(), nullptr) << c.what;
        EXPECT_EQ(m_draw->count, 0) << c.what;
        // The button case has no box. For the others, the frame at the top of the next round
        // removes the box before a new one is made.
        if (box) m_engine->Destroy(*box);
    }
}

TEST_F(Drawing, AQuickDragStopsAtABlockingObjectItJumpsOver) {
    // A wall thinner than one frame's move: the pointer is never over it.
    struct Case {
        int layer;
        bool blocks;
    };
    for (const Case c : {Case{0, true}, Case{13, true}, Case{14, true}, Case{8, false}}) {
        m_draw->ClearnAll();
        Frames(1);
        engine::GameObject& wall = Box("wall", c.layer, {0.0f, 2.0f}, {0.04f, 1.0f});
        Press({-0.6f, 2.0f});
        Frames(1);
        for (glm::vec2 p : {glm::vec2{-0.3f, 2.0f}, glm::vec2{0.3f, 2.0f}, glm::vec2{0.6f, 2.0f}}) {
            Move(p);
            Frames(1);
        }
        // Blocked, the stroke keeps the press and the point at -0.3. On layer 8 all three moves
        // count, which makes four. The path between two points must therefore be tested, as
        // neither end of the jump from -0.3 to 0.3 touches the wall.
        EXPECT_EQ(m_draw->count, c.blocks ? 2 : 4) << "layer " << c.layer;
        EXPECT_EQ(m_draw->m_isJuLiOk, !c.blocks) << "layer " << c.layer;
        if (c.blocks) {
            Move({-0.25f, 2.02f});  // back near the end, on this side
            Frames(1);
            EXPECT_EQ(m_draw->count, 3) << "layer " << c.layer << ": it goes on from its end";
            Move({-0.2f, 2.02f});
            Frames(1);
            Move({-0.18f, 2.02f});
            Frames(1);
            Move({-0.10f, 2.02f});  // within reach, but through the wall it may not go
            Frames(1);
            EXPECT_LE(m_draw->posList.back().x, 0.0f) << "layer " << c.layer;
        }
        Release({0.6f, 2.0f});
        Frames(1);
        m_engine->Destroy(wall);
        Frames(1);
    }
}

// Covers a stroke that has only its press point when it is blocked, so the check of the path must
// already apply to the second point.
TEST_F(Drawing, NotEvenTheFirstStepOfAStrokeCrossesALine) {
    Box("line", 0, {0.0f, 2.0f}, {0.04f, 1.0f});
    Press({-0.2f, 2.0f});
    Frames(1);
    Move({0.2f, 2.0f});
    Frames(1);
    EXPECT_EQ(m_draw->count, 1);
    Move({0.05f, 2.0f});  // still beyond it
    Frames(1);
    EXPECT_EQ(m_draw->count, 1);
    // To reach a count of 3, this move and the next must both be taken. This one is about 0.22
    // from the press, farther than a blocked stroke of several points accepts, so a one-point
    // stroke is not held to the rejoin distance.
    Move({-0.4f, 2.1f});  // on its own side the stroke goes on, as a blocked stroke does
    Frames(1);
    Move({-0.45f, 2.12f});
    Frames(1);
    EXPECT_EQ(m_draw->count, 3);
    for (glm::vec2 p : m_draw->posList) EXPECT_LT(p.x, 0.0f);
}

TEST_F(Drawing, AFinishedLineOverAnotherColliderBlocksWhicheverWasMadeFirst) {
    // The line and the pass-through prop cover the same spot. A lookup that considered just one
    // collider could pick the prop and miss the line, and which one it picks may depend on
    // creation order, so both orders are tried.
    for (const bool lineFirst : {false, true}) {
        m_draw->ClearnAll();
        Frames(1);
        engine::GameObject* a =
            &Box(lineFirst ? "line" : "prop", lineFirst ? 0 : 8, {0.0f, 2.0f}, {0.6f, 0.6f});
        engine::GameObject* b =
            &Box(lineFirst ? "prop" : "line", lineFirst ? 8 : 0, {0.0f, 2.0f}, {0.6f, 0.6f});
        Stroke({{0.0f, 2.0f}, {0.5f, 2.5f}, {0.9f, 2.9f}});
        EXPECT_EQ(LineCount(), 0u) << (lineFirst ? "line made first" : "line made last");
        // Nor may a stroke be drawn into the overlap.
        Stroke({{-1.0f, 2.0f}, {-0.6f, 2.0f}, {-0.45f, 2.0f}, {0.0f, 2.0f}, {0.1f, 2.0f}});
        ASSERT_EQ(LineCount(), 1u);
        EXPECT_EQ(LineAt(0).GetComponent<engine::LineRenderer>()->GetPositionCount(), 3u);
        m_engine->Destroy(*a);
        m_engine->Destroy(*b);
        Frames(1);
    }
}

// Strokes far from the origin, and tiny ones there: their bodies' mass must not cancel out.
struct FarStroke {
    const char* name;
    glm::vec2 from;
    float length;
    float angle;  // radians
    int points;
};
void PrintTo(const FarStroke& f, std::ostream* os) {
    *os << f.name;
}

class FarStrokes : public Drawing, public ::testing::WithParamInterface<FarStroke> {};

const FarStroke kFarStrokes[] = {
    {"TwoUnitsAtX1000", {1000.0f, 1.0f}, 2.0f, 2.5f, 10},
    {"TwoUnitsStraightAtX1000", {1000.0f, 1.0f}, 2.0f, 0.0f, 21},
    {"TwoHundredthsAtX30", {30.0f, 1.0f}, 0.02f, 0.0f, 3},
    {"TwoHundredthsAtX1000", {1000.0f, 1.0f}, 0.02f, 0.3f, 3},
    {"TwoHundredthsBelowTheStage", {0.0f, -40.0f}, 0.02f, 0.2f, 9},
};

TEST_P(FarStrokes, BecomeBodiesAtTheirCentroidThatFall) {
    const FarStroke& f = GetParam();
    SetState(Globals::GameType::GameIng);
    std::vector<glm::vec2> stroke;
    for (int i = 0; i < f.points; ++i) {
        // Spreads the points evenly with the last one exactly at the full length, so a case needs
        // at least two points. Three points over 0.02 lie 0.01 apart.
        const float t = f.length * static_cast<float>(i) / static_cast<float>(f.points - 1);
        stroke.push_back(f.from + t * glm::vec2(std::cos(f.angle), std::sin(f.angle)));
    }
    Stroke(stroke);
    ASSERT_EQ(LineCount(), 1u);
    engine::GameObject& line = LineAt(0);
    ASSERT_NE(line.GetComponent<engine::Rigidbody2D>(), nullptr);
    const glm::vec2 at(line.GetTransform().GetPosition());
    glm::vec2 centroid{0.0f};
    // The mean has to include the return points, as the object is placed by the whole outline and
    // not just by the drawn part.
    for (glm::vec2 p : m_draw->posList) centroid += p;
    ExpectNear(at, centroid / static_cast<float>(m_draw->posList.size()));
    ExpectNear(line.GetComponent<engine::PolygonCollider2D>()->GetPoints().front() + at, stroke.front());
    Run(0.3f);
    const glm::vec3 now = line.GetTransform().GetPosition();
    ASSERT_TRUE(std::isfinite(now.x) && std::isfinite(now.y));
    EXPECT_LT(now.y, at.y - 0.1f) << "it falls";
}

INSTANTIATE_TEST_SUITE_P(Strokes, FarStrokes, ::testing::ValuesIn(kFarStrokes),
                         [](const ::testing::TestParamInfo<FarStroke>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Drawing, HoldingStillAddsNoPointAndDoesNotVibrate) {
    Press({-1.0f, 2.0f});
    Frames(1);
    EXPECT_EQ(m_draw->count, 1);
    const int buzzes = m_input->GetVibrationCount();
    EXPECT_EQ(buzzes, 1);
    // The pointer stays down without moving. Adding a point per frame here would give eleven
    // points and a buzz for each.
    Frames(10);
    EXPECT_EQ(m_draw->count, 1);
    EXPECT_EQ(m_input->GetVibrationCount(), buzzes);
    Math::IsShock = false;
    Move({-0.8f, 2.0f});
    Frames(1);
    EXPECT_EQ(m_draw->count, 2);
    EXPECT_EQ(m_input->GetVibrationCount(), buzzes) << "vibration switched off";
    // The switch is global and outlives this fixture, so it is put back for tests that do not set
    // it themselves.
    Math::IsShock = true;
}

TEST_F(Drawing, ShortStrokesStayUnfinishedAndTheNextPressOpensANewOne) {
    Stroke({{-1.0f, 2.0f}, {-0.8f, 2.0f}});
    ASSERT_EQ(LineCount(), 1u);
    EXPECT_EQ(LineAt(0).GetComponent<engine::PolygonCollider2D>(), nullptr);
    // An unfinished line stays on layer 15 and moves to layer 0 only when it becomes a body. Layer
    // 15 is not among those that block a stroke here.
    EXPECT_EQ(LineAt(0).GetLayer(), 15);
    EXPECT_EQ(State(), Globals::GameType::GameReday);
    Stroke({{-1.0f, 3.0f}, {-0.8f, 3.0f}, {-0.6f, 3.0f}});
    ASSERT_EQ(LineCount(), 2u);
    EXPECT_NE(LineAt(1).GetComponent<engine::PolygonCollider2D>(), nullptr);
    EXPECT_EQ(LineAt(0).GetComponent<engine::PolygonCollider2D>(), nullptr);
}

TEST_F(Drawing, ClearingRemovesEveryLineAndTheNextPressStartsAfresh) {
    Stroke({{-1.0f, 2.0f}, {-0.8f, 2.0f}, {-0.6f, 2.0f}});
    Press({-1.0f, 3.0f});
    Frames(1);
    // Clears while the pointer is still down on an open stroke, so both the finished line and the
    // half-drawn one have to go, along with the stroke's points.
    m_draw->ClearnAll();
    Frames(1);
    EXPECT_EQ(LineCount(), 0u);
    EXPECT_EQ(m_draw->count, 0);
    EXPECT_TRUE(m_draw->posList.empty());
    Release({-1.0f, 3.0f});
    Frames(1);
    Stroke({{1.0f, 2.0f}, {1.2f, 2.0f}, {1.4f, 2.0f}});
    ASSERT_EQ(LineCount(), 1u);
    // Three new points and one return point; any more would be left over from before the clearing.
    EXPECT_EQ(m_draw->posList.size(), 4u);
}

TEST_F(Drawing, NothingIsDrawnWhileTheRoundIsStoppedOrOver) {
    for (Globals::GameType state : {Globals::GameType::Stop, Globals::GameType::GameOver}) {
        SetState(state);
        Stroke({{-1.0f, 2.0f}, {-0.8f, 2.0f}, {-0.6f, 2.0f}});
        EXPECT_EQ(LineCount(), 0u);
    }
}

TEST_F(Drawing, EveryStrokeStartAnnouncesItself) {
    int begun = 0;
    MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent,
                        MsgHandler::FromCallable([&begun](Msg&) { ++begun; }, nullptr));
    Stroke({{-1.0f, 2.0f}, {-0.8f, 2.0f}, {-0.6f, 2.0f}});
    // Two points never make a body, yet this stroke counts too: the event belongs to the start of
    // a stroke, not to its completion.
    Stroke({{1.0f, 2.0f}, {0.8f, 2.0f}});
    EXPECT_EQ(begun, 2);
}

TEST_F(Drawing, FreezingStopsTheFinishedLines) {
    Stroke({{-1.0f, 2.0f}, {-0.8f, 2.0f}, {-0.6f, 2.0f}});
    m_draw->GameOver();
    auto* body = LineAt(0).GetComponent<engine::Rigidbody2D>();
    EXPECT_EQ(body->GetConstraints(), engine::RigidbodyConstraints2D::FreezeAll);
    const glm::vec3 at = LineAt(0).GetTransform().GetPosition();
    Run(0.5f);
    EXPECT_NEAR(LineAt(0).GetTransform().GetPosition().y, at.y, 1e-3f);
}

TEST_F(Drawing, TheDrawingObjectTouchingAHeadPartKillsTheHero) {
    Hero& hero = SpawnHero();
    WatchDeaths();
    struct Case {
        const char* part;
        // Text expected in the log, not a drawn line.
        const char* line;
    };
    for (const Case c : {Case{"topU", "碰到了 4"}, Case{"topL", "碰到了 5"}, Case{"topR", "碰到了 6"}}) {
        // The previous part has ended the round, and a hit is ignored once it is over, so each
        // part needs the round running again.
        SetState(Globals::GameType::GameIng);
        m_deaths.seen.clear();
        engine::Collision2D hit;
        // The collision is built by hand with only the struck object filled in and given straight
        // to the handler, so no physics contact is needed.
        hit.gameObject = &hero.GetTransform().Find(c.part)->GetGameObject();
        m_draw->OnCollisionEnter2D(hit);
        EXPECT_EQ(State(), Globals::GameType::GameOver);
        EXPECT_EQ(m_deaths.seen, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}})) << c.part;
        EXPECT_TRUE(m_log.Contains(c.line)) << c.part;
        m_draw->OnCollisionEnter2D(hit);
        EXPECT_EQ(m_deaths.seen.size(), 1u) << "not again once the round is over";
    }
    EXPECT_EQ(hero.HeroAnimator->GetCurrentStateName(), "Die(Right)");
}

}  // namespace
}  // namespace game::test
