#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(glm::vec2 size) {
    m_size = glm::abs(size);
    MarkShapeChanged();
}

void BoxCollider2D::GetShapes(std::vector<LocalShape>& out) const {
    LocalShape s;
    GetOutline(s.points);
    out.push_back(std::move(s));
}

void BoxCollider2D::GetOutline(std::vector<glm::vec2>& out) const {
    const glm::vec2 h = 0.5f * m_size;
    const glm::vec2 o = GetOffset();
    out.insert(out.end(), {o + glm::vec2(-h.x, -h.y), o + glm::vec2(h.x, -h.y), o + glm::vec2(h.x, h.y),
                           o + glm::vec2(-h.x, h.y)});
}

}  // namespace engine
