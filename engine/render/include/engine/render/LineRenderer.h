#pragma once
// A polyline of a given width: drawn strokes, ropes, wires.

#include <glm/glm.hpp>

#include <memory>
#include <span>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"

namespace engine {

class LineRenderer : public Drawable {
public:
    LineRenderer();

    void Draw(Painter& painter) override;

    size_t GetPositionCount() const { return m_positions.size(); }
    // Growing keeps the existing points and repeats the last one (or the origin).
    void SetPositionCount(size_t count);
    glm::vec3 GetPosition(size_t index) const { return m_positions.at(index); }
    void SetPosition(size_t index, glm::vec3 position) { m_positions.at(index) = position; }
    void SetPositions(std::span<const glm::vec3> positions) {
        m_positions.assign(positions.begin(), positions.end());
    }
    const std::vector<glm::vec3>& GetPositions() const { return m_positions; }

    // True: positions are world coordinates; false: local to the object.
    bool GetUseWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool world) { m_useWorldSpace = world; }

    float GetStartWidth() const { return m_startWidth; }
    float GetEndWidth() const { return m_endWidth; }
    void SetStartWidth(float w) { m_startWidth = w; }
    void SetEndWidth(float w) { m_endWidth = w; }
    void SetWidth(float w) { m_startWidth = m_endWidth = w; }

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    bool GetLoop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }

    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material);

private:
    std::vector<glm::vec3> m_positions;
    bool m_useWorldSpace = true;
    float m_startWidth = 0.05f;
    float m_endWidth = 0.05f;
    Color m_color{0.12f, 0.1f, 0.14f, 1.0f};
    bool m_loop = false;
    std::shared_ptr<Material> m_material;
    std::vector<glm::vec2> m_world;  // scratch
};

}  // namespace engine
