/*
 * Stores a box as its lowest and highest corners and derives the rest from them; points on the
 * edge count as inside.
 */
#pragma once
// An axis-aligned box in world space.

#include <glm/vec2.hpp>

namespace engine {

struct Bounds {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 GetCenter() const { return 0.5f * (min + max); }
    glm::vec2 GetSize() const { return max - min; }
    glm::vec2 GetExtents() const { return 0.5f * (max - min); }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace engine
