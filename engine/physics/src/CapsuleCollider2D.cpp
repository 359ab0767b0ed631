/*
 * Builds a capsule from two end circles joined by a box, with a separate traced outline. Both
 * derive from the same axes, so they agree on direction, radius and spine length.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct CapsuleAxes {
    glm::vec2 along;  // unit vector of the long axis
    glm::vec2 across;
    float radius;
    float halfSpine;  // from the centre to each circle's centre
};

// The short side sets the radius and the rest of the long side becomes the spine. A vertical 1 x 3
// capsule gets radius 0.5 and halfSpine 1; a vertical 2 x 1 one would get -0.5, so it is clamped
// to 0 and becomes a circle of radius 1.
CapsuleAxes AxesOf(glm::vec2 size, CapsuleDirection2D dir) {
    const bool vertical = dir == CapsuleDirection2D::Vertical;
    const float longSide = vertical ? size.y : size.x;
    const float shortSide = vertical ? size.x : size.y;
    const float r = 0.5f * shortSide;
    return {vertical ? glm::vec2(0, 1) : glm::vec2(1, 0), vertical ? glm::vec2(1, 0) : glm::vec2(0, 1), r,
            std::max(0.0f, 0.5f * longSide - r)};
}

}  // namespace

void CapsuleCollider2D::SetSize(glm::vec2 size) {
    m_size = glm::abs(size);
    MarkShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    m_direction = direction;
    MarkShapeChanged();
}

void CapsuleCollider2D::GetShapes(LocalShapes& out) const {
    const CapsuleAxes a = AxesOf(m_size, m_direction);
    const glm::vec2 o = GetOffset();
    for (const float side : {1.0f, -1.0f}) {
        LocalShape& end = out.Add();
        end.radius = a.radius;
        end.center = o + side * a.halfSpine * a.along;
        // Without a spine the second circle would coincide with the first and the box would have
        // no length.
        if (a.halfSpine <= 0.0f) return;
    }
    const glm::vec2 l = a.halfSpine * a.along, w = a.radius * a.across;
    std::vector<glm::vec2>& box = out.Add().points;
    for (const glm::vec2 p : {o - l - w, o + l - w, o + l + w, o - l + w}) box.push_back(p);
}

void CapsuleCollider2D::GetOutline(std::vector<glm::vec2>& out) const {
    const CapsuleAxes a = AxesOf(m_size, m_direction);
    const glm::vec2 o = GetOffset();
    constexpr int kHalf = 12;
    const float base = std::atan2(a.along.y, a.along.x);
    for (int end = 0; end < 2; ++end) {
        const glm::vec2 c = o + (end == 0 ? a.halfSpine : -a.halfSpine) * a.along;
        for (int i = 0; i <= kHalf; ++i) {
            // Each end is a half turn in 12 steps. For a vertical capsule, base is 90 degrees, so
            // the top arc runs from 0 to 180 and the bottom from 180 to 360; joining the arcs
            // gives the straight sides.
            const float t =
                base - glm::half_pi<float>() + glm::pi<float>() * (static_cast<float>(i) / kHalf + end);
            out.push_back(c + a.radius * glm::vec2(std::cos(t), std::sin(t)));
        }
    }
}

}  // namespace engine
