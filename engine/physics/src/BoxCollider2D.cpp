/*
 * Computes the box's four corners counter-clockwise around the offset and uses them both as the
 * collision polygon and as the outline, so the two always agree; negative sizes lose their sign.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(glm::vec2 size) {
    m_size = glm::abs(size);
    MarkShapeChanged();
}

void BoxCollider2D::GetShapes(LocalShapes& out) const {
    GetOutline(out.Add().points);
}

void BoxCollider2D::GetOutline(std::vector<glm::vec2>& out) const {
    const glm::vec2 h = 0.5f * m_size;
    const glm::vec2 o = GetOffset();
    for (const glm::vec2 corner :
         {glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y), glm::vec2(h.x, h.y), glm::vec2(-h.x, h.y)})
        out.push_back(o + corner);
}

}  // namespace engine
