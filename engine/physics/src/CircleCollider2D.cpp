/*
 * Describes a circle by centre and radius for collision, while the outline approximates it with 24
 * points 15 degrees apart. The last point lies at 345 degrees, so the first is not repeated.
 */
#include "engine/physics/CircleCollider2D.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    m_radius = std::abs(radius);
    MarkShapeChanged();
}

void CircleCollider2D::GetShapes(LocalShapes& out) const {
    LocalShape& s = out.Add();
    s.center = GetOffset();
    s.radius = m_radius;
}

void CircleCollider2D::GetOutline(std::vector<glm::vec2>& out) const {
    constexpr int kSides = 24;
    for (int i = 0; i < kSides; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / kSides;
        out.push_back(GetOffset() + m_radius * glm::vec2(std::cos(a), std::sin(a)));
    }
}

}  // namespace engine
