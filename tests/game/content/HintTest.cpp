// Every level's drawing hint, read from the tables the way the game lays it out: there is a
// path to trace, its dots stay in view, and none of them lies on the teaching figure's speech
// bubble. (That tracing the dots wins is played through the real game:
// e2e.level_N_full_hint_wins_at_every_pace.)

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "ContentFixture.h"
#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "engine/render/SpriteRenderer.h"
#include "level/DrawingHint.h"

namespace game::test {
namespace {

using nlohmann::json;

// An axis-aligned box that starts inside out, with min at the largest float and max at the lowest,
// so the first point added sets both corners.
struct Box {
    glm::vec2 min{std::numeric_limits<float>::max()};
    glm::vec2 max{std::numeric_limits<float>::lowest()};
    void Add(glm::vec2 p, float grow) {
        min = glm::min(min, p - glm::vec2(grow));
        max = glm::max(max, p + glm::vec2(grow));
    }
    // Clamping the centre to the box gives the box's nearest point. For a box from (0, 0) to (2,
    // 1) and a centre at (3, 1), that is (2, 1) at distance 1, so a radius of 0.5 does not touch.
    // A centre inside gives distance 0, and a circle that just meets the edge does not count.
    bool Touches(glm::vec2 centre, float radius) const {
        const glm::vec2 nearest = glm::clamp(centre, min, max);
        return glm::distance(nearest, centre) < radius;
    }
};

// The world box of everything the renderers under `root` draw: shapes with their outlines,
// and sprites.
Box DrawnBox(engine::Transform& root) {
    Box box;
    // An explicit stack walks the tree. The visiting order is free because the box only ever
    // grows.
    std::vector<engine::Transform*> open{&root};
    std::vector<glm::vec2> outline;
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        // Children are pushed before the renderer check, since the continue below would otherwise
        // lose everything under an object that draws nothing itself.
        for (engine::Transform* child : t->GetChildren()) open.push_back(child);
        auto* renderer = t->GetGameObject().GetComponent<engine::SpriteRenderer>();
        if (!renderer) continue;
        auto world = [t](glm::vec2 p) { return glm::vec2(t->TransformPoint({p, 0.0f})); };
        for (const engine::Shape& shape : renderer->GetShapes()) {
            shape.BuildOutline(outline);
            const float turn = glm::radians(shape.rotation);
            for (glm::vec2 p : outline) {
                // The point turns about the shape's own origin first, and only then gets the
                // offset and the object's transform. At 90 degrees (1, 0) becomes (0, 1); adding
                // the offset earlier would swing the whole shape around the object.
                const glm::vec2 r{p.x * std::cos(turn) - p.y * std::sin(turn),
                                  p.x * std::sin(turn) + p.y * std::cos(turn)};
                box.Add(world(r + shape.offset), shape.outlineWidth / 2.0f);
            }
        }
        if (renderer->GetSprite()) {
            // Two opposite corners are enough for a sprite whose sides lie along the world axes.
            const glm::vec2 half = renderer->GetSpriteSize() / 2.0f;
            box.Add(world(-half), 0.0f);
            box.Add(world(half), 0.0f);
        }
    }
    return box;
}

class HintTest : public ContentFixture {
protected:
    HintTest() {
        const std::string text = [] {
            std::ifstream in(kResourcesDir / "ConfigJson/Level.json");
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        // Goes through the game's own parser, so the records are LevelConfig objects, which the
        // casts in the tests rely on.
        levels = ConfigMng::Parse<LevelConfig>(text);
    }
    ConfigTable levels;
};

TEST_F(HintTest, EveryLevelShowsAPathInView) {
    ASSERT_FALSE(levels.empty());
    for (const auto& [id, record] : levels) {
        SCOPED_TRACE("level " + std::to_string(id));
        const auto dots = DrawingHint::WorldDots(static_cast<const LevelConfig&>(*record));
        // A single dot gives no direction to trace, so two are the least that make a path.
        ASSERT_GE(dots.size(), 2u) << "the hint has no \"helpPath\"";
        for (glm::vec2 d : dots) {
            EXPECT_GE(d.x, -2.2f);
            EXPECT_LE(d.x, 2.2f);
            // Above the ground's top edge, below the in-level screen's label.
            EXPECT_GE(d.y, -1.4f);
            EXPECT_LE(d.y, 5.0f);
        }
    }
}

TEST_F(HintTest, DotsLeaveTheTeachersSpeechBubbleClear) {
    const json roles = ReadTable("Role");
    int teachers = 0;
    for (const auto& [id, record] : levels) {
        const auto& level = static_cast<const LevelConfig&>(*record);
        const FloatArray* teaching = level.TeachingPos();
        // The array holds x, y and a role id: {1.0, 2.0, 4001.0} would put role 4001 at (1, 2). A
        // level with no array or a shorter one has no figure to check and is passed over.
        if (!teaching || teaching->size() < 3) continue;
        SCOPED_TRACE("level " + std::to_string(id));
        const json* role = FindRole(roles, static_cast<int>((*teaching)[2]));
        ASSERT_NE(role, nullptr);
        engine::GameObject* teacher = Make((*role)["resource"].get<std::string>());
        ASSERT_NE(teacher, nullptr);
        // The figure is placed before its bubble is measured, because both the box and the dots
        // are in world coordinates.
        teacher->GetTransform().SetPosition({(*teaching)[0], (*teaching)[1], -0.2f});
        engine::Transform* bubble = teacher->GetTransform().Find("hint");
        ASSERT_NE(bubble, nullptr) << "the teaching figure has no speech bubble \"hint\"";
        const Box box = DrawnBox(*bubble);
        ++teachers;
        for (glm::vec2 d : DrawingHint::WorldDots(level))
            EXPECT_FALSE(box.Touches(d, DrawingHint::kDotRadius + 0.01f))
                << "the dot at (" << d.x << ", " << d.y << ") lies on the bubble from (" << box.min.x << ", "
                << box.min.y << ") to (" << box.max.x << ", " << box.max.y << ")";
        engine.Destroy(teacher);
    }
    // Levels without a figure are skipped above, so without this count the test could pass having
    // compared nothing.
    EXPECT_GE(teachers, 1) << "the first levels teach with a figure";
}

}  // namespace
}  // namespace game::test
