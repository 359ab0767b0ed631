#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

LineRenderer::LineRenderer() : m_material(std::make_shared<Material>()) {}

void LineRenderer::SetMaterial(std::shared_ptr<Material> material) {
    m_material = material ? std::move(material) : std::make_shared<Material>();
}

void LineRenderer::SetPositionCount(size_t count) {
    const glm::vec3 fillWith = m_positions.empty() ? glm::vec3(0.0f) : m_positions.back();
    m_positions.resize(count, fillWith);
}

void LineRenderer::Draw(Painter& painter) {
    if (m_positions.empty()) return;
    m_world.clear();
    if (m_useWorldSpace) {
        for (const glm::vec3& p : m_positions) m_world.push_back({p.x, p.y});
    } else {
        const glm::mat4 m = GetTransform().GetLocalToWorldMatrix();
        for (const glm::vec3& p : m_positions) m_world.push_back(glm::vec2(m * glm::vec4(p, 1.0f)));
    }
    const Color color = m_material->ShadeFill(m_color);
    if (m_startWidth == m_endWidth || m_world.size() < 2) {
        painter.StrokePolyline(m_world, m_startWidth, color, m_loop);
        return;
    }
    // Tapered: each segment takes the width at its middle.
    const size_t segments = m_world.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        const float w = m_startWidth + (m_endWidth - m_startWidth) * t;
        painter.StrokePolyline(std::span<const glm::vec2>(m_world.data() + i, 2), w, color, false);
    }
}

}  // namespace engine
