#pragma once
// One flat vector shape of a sprite's art, in the sprite's local space (world units).

#include <glm/glm.hpp>

#include <vector>

#include "engine/render/Color.h"

namespace engine {

enum class ShapeKind { Polygon, Circle, RoundedBox };

struct Shape {
    ShapeKind kind = ShapeKind::Polygon;
    std::vector<glm::vec2> points;  // Polygon: simple outline, either winding
    float radius = 0.5f;            // Circle
    glm::vec2 size{1.0f, 1.0f};     // RoundedBox: full width and height
    float cornerRadius = 0.1f;      // RoundedBox
    Color fill = Color::White();
    Color outline{0.12f, 0.1f, 0.14f, 1.0f};
    float outlineWidth = 0.0f;  // world units, centred on the edge; 0 draws no outline
    glm::vec2 offset{0.0f, 0.0f};
    float rotation = 0.0f;  // degrees, counter-clockwise, about the offset

    // The outline in shape-local space before offset and rotation (circles as 32-gons).
    void BuildOutline(std::vector<glm::vec2>& out) const;
};

}  // namespace engine
