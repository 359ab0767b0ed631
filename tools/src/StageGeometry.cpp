/*
 * Turns a level's configuration into plain geometry for placing strokes: the hero, the drawing
 * limits, the places of the threats and boxes for the fixed scenery. GeometryOf looks up each
 * character's role, records a threat as a point, and for the others reads the colliders from the
 * resource's JSON and places them in the level. The query methods then search the finished scenery
 * list for what lies under or beside the hero.
 */
#include "tools/StageGeometry.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include "actors/monsters/MonsterKind.h"
#include "config/LevelConfig.h"
#include "config/RoleConfig.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

constexpr float kStageHalfWidth = 2.2f;
constexpr float kStageAboveHero = 2.6f;
// The lowest a stroke goes: just above the usual ground's top.
constexpr float kLowestStroke = -1.33f;

// A character that can hurt the hero or move: anything with a behaviour kind or a body. Ground,
// ledges and walls have neither.
bool IsThreat(const game::RoleConfig& role) {
    // One sign is enough: a plain character with a rigid body is a threat, and so is a kinematic
    // one.
    return game::CharacterKindOf(role.GongNeng()) != game::MonsterKind::Plain ||
           role.HaveRigidbody2D() != 0 || role.IsKinematic();
}

// A collider before the level's scale, turn and position are applied; `size` is the full width and
// height.
struct LocalBox {
    glm::vec2 centre;
    glm::vec2 size;
};

// The solid (not trigger) box colliders of a template and of its children, in its own units.
void CollectBoxes(const nlohmann::json& node, glm::vec2 offset, std::vector<LocalBox>& out) {
    if (const auto components = node.find("components"); components != node.end() && components->is_array())
        for (const nlohmann::json& c : *components) {
            // Triggers are left out because they block nothing.
            if (c.value("type", "") != "BoxCollider2D" || c.value("isTrigger", false)) continue;
            const auto size = c.value("size", std::vector<float>{});
            const auto at = c.value("offset", std::vector<float>{0.0f, 0.0f});
            if (size.size() < 2 || at.size() < 2) continue;
            out.push_back({offset + glm::vec2{at[0], at[1]}, {size[0], size[1]}});
        }
    if (const auto children = node.find("children"); children != node.end() && children->is_array())
        for (const nlohmann::json& child : *children) {
            // Offsets add up on the way down: a child at (1, 0) inside a parent offset of (0, 2)
            // puts its boxes round (1, 2). Only the position of a child is used, not a turn or
            // scale of its own.
            const auto at = child.value("position", std::vector<float>{0.0f, 0.0f});
            CollectBoxes(child, offset + (at.size() >= 2 ? glm::vec2{at[0], at[1]} : glm::vec2{0.0f}), out);
        }
}

// Reads each template once. The returned reference stays valid while the cache grows, since a
// std::map does not move its elements. A file that is missing or does not parse gives an empty
// list, and that is cached too.
const std::vector<LocalBox>& BoxesOf(const fs::path& resources, const std::string& resource,
                                     std::map<std::string, std::vector<LocalBox>>& cache) {
    auto found = cache.find(resource);
    if (found != cache.end()) return found->second;
    std::vector<LocalBox> boxes;
    std::ifstream in(resources / (resource + ".json"));
    const nlohmann::json node = nlohmann::json::parse(in, nullptr, false);
    if (!node.is_discarded() && node.is_object()) CollectBoxes(node, {0.0f, 0.0f}, boxes);
    return cache.emplace(resource, std::move(boxes)).first->second;
}

// The box scaled, turned by `degrees` about the object's place and moved there, as the axis-aligned
// box round it.
SceneryBox Placed(const LocalBox& local, glm::vec2 at, glm::vec2 scale, float degrees) {
    const float a = glm::radians(degrees);
    const float c = std::cos(a);
    const float s = std::sin(a);
    // The scale is applied before the turn, so it acts along the object's own axes. The half size
    // uses the absolute scale, so a mirrored object keeps a positive extent while its centre
    // changes sides.
    const glm::vec2 centre = local.centre * scale;
    const glm::vec2 half = 0.5f * local.size * glm::abs(scale);
    // Starts inside out, so the first corner sets both ends. A 2 by 1 box turned by 45 degrees
    // ends up about 2.12 by 2.12.
    SceneryBox box{glm::vec2{1e9f}, glm::vec2{-1e9f}};
    for (glm::vec2 corner : {glm::vec2{-1, -1}, glm::vec2{1, -1}, glm::vec2{1, 1}, glm::vec2{-1, 1}}) {
        const glm::vec2 p = centre + corner * half;
        const glm::vec2 world = at + glm::vec2{c * p.x - s * p.y, s * p.x + c * p.y};
        box.min = glm::min(box.min, world);
        box.max = glm::max(box.max, world);
    }
    return box;
}

glm::vec2 Element2(const std::vector<float>& v, float fallback) {
    return {v.size() > 0 ? v[0] : fallback, v.size() > 1 ? v[1] : fallback};
}

}  // namespace

// The highest box top at x that is no higher than `below`, with 0.02 of slack for a box that just
// touches; the stage bottom when there is none.
float StageGeometry::GroundBelow(float x, float below) const {
    float ground = bottom;
    for (const SceneryBox& box : scenery)
        if (box.Spans(x) && box.max.y <= below + 0.02f) ground = std::max(ground, box.max.y);
    return ground;
}

std::optional<SceneryBox> StageGeometry::Support() const {
    std::optional<SceneryBox> best;
    for (const SceneryBox& box : scenery)
        if (box.Spans(hero.x) && box.max.y <= Feet() + 0.05f && (!best || box.max.y > best->max.y))
            best = box;
    return best;
}

// A negative side means left. The gap runs from the hero's middle to the near edge of the box and
// must lie between 0.1 and 1.8. Boxes that do not rise above his feet, such as the floor, and
// those well over his head are passed over.
std::optional<SceneryBox> StageGeometry::NearestBeside(float side) const {
    std::optional<SceneryBox> best;
    float bestGap = 1e9f;
    for (const SceneryBox& box : scenery) {
        if (box.max.y <= Feet() + 0.1f || box.min.y > Head() + 1.2f) continue;
        const float gap = side < 0 ? hero.x - box.max.x : box.min.x - hero.x;
        if (gap < 0.1f || gap > 1.8f) continue;
        if (gap < bestGap) {
            bestGap = gap;
            best = box;
        }
    }
    return best;
}

StageGeometry GeometryOf(const game::LevelConfig& level, const game::ConfigTable& roles,
                         const fs::path& resources) {
    StageGeometry stage;
    if (const game::FloatArray* hero = level.PlayerPos(); hero && hero->size() >= 2)
        stage.hero = {(*hero)[0], (*hero)[1]};
    stage.left = -kStageHalfWidth;
    stage.right = kStageHalfWidth;
    stage.bottom = kLowestStroke;
    // Depends on the hero's position, so it has to come after that has been read.
    stage.top = stage.hero.y + kStageAboveHero;
    const game::IntArray* npcs = level.Npcs();
    const game::FloatArray2* positions = level.NpcPositions();
    const game::FloatArray2* rotations = level.NpcRotations();
    const game::FloatArray2* scales = level.NpcSclaes();
    if (!npcs || !positions) return stage;
    std::map<std::string, std::vector<LocalBox>> templates;
    // The level keeps its characters in parallel lists. The loop stops at the shorter of ids and
    // positions, while a missing scale counts as 1 and a missing turn as 0.
    for (size_t k = 0; k < npcs->size() && k < positions->size(); ++k) {
        auto found = roles.find((*npcs)[k]);
        if (found == roles.end() || (*positions)[k].size() < 2) continue;
        const auto& role = static_cast<const game::RoleConfig&>(*found->second);
        const glm::vec2 at{(*positions)[k][0], (*positions)[k][1]};
        if (IsThreat(role)) {
            stage.threats.push_back(at);
            continue;
        }
        const std::string* resource = role.Resource();
        if (!resource) continue;
        const glm::vec2 scale = scales && k < scales->size() ? Element2((*scales)[k], 1.0f) : glm::vec2{1.0f};
        // The third element is the turn about the z axis, the only one that matters in the plane.
        const float turn =
            rotations && k < rotations->size() && (*rotations)[k].size() > 2 ? (*rotations)[k][2] : 0.0f;
        for (const LocalBox& box : BoxesOf(resources, *resource, templates))
            stage.scenery.push_back(Placed(box, at, scale, turn));
    }
    return stage;
}

}  // namespace tools
