#pragma once
// The play field as the rating's simulated player sees it: where the hero stands, where the
// threats start, and the solid scenery (ground, ledges, posts, walls, no-draw blocks) as boxes,
// read from the level's row and the scenery templates' box colliders.

#include <filesystem>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "config/ConfigMng.h"

namespace game {
class LevelConfig;
}  // namespace game

namespace tools {

struct SceneryBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool Spans(float x) const { return x >= min.x && x <= max.x; }
};

struct StageGeometry {
    glm::vec2 hero{0.0f, 0.0f};      // the hero's centre
    std::vector<glm::vec2> threats;  // where every threat starts
    std::vector<SceneryBox> scenery;
    float left = -2.2f;  // the drawable stage
    float right = 2.2f;
    float bottom = -1.33f;  // just above the lowest ground
    float top = 2.5f;

    // The hero's feet and the top of his head.
    float Feet() const { return hero.y - 0.25f; }
    float Head() const { return hero.y + 0.25f; }
    // The top of the highest scenery under (x, below), else the stage's bottom: where a leg
    // drawn down at x comes to rest.
    float GroundBelow(float x, float below) const;
    // What the hero stands on, when it is scenery.
    std::optional<SceneryBox> Support() const;
    // The nearest scenery on one side (-1 left, +1 right) that rises above the hero's feet.
    std::optional<SceneryBox> NearestBeside(float side) const;
};

// The level's stage; scenery templates that cannot be read add no box.
StageGeometry GeometryOf(const game::LevelConfig& level, const game::ConfigTable& roles,
                         const std::filesystem::path& resources);

}  // namespace tools
