#pragma once
// A capsule centred on the offset: two half circles joined by a box. `size` is its full width
// and height; the direction names the long axis. When the long side is no longer than the short
// one it is a circle.

#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
public:
    glm::vec2 GetSize() const { return m_size; }
    void SetSize(glm::vec2 size);
    CapsuleDirection2D GetDirection() const { return m_direction; }
    void SetDirection(CapsuleDirection2D direction);

    void GetShapes(LocalShapes& out) const override;
    void GetOutline(std::vector<glm::vec2>& out) const override;

private:
    glm::vec2 m_size{0.5f, 1.0f};
    CapsuleDirection2D m_direction = CapsuleDirection2D::Vertical;
};

}  // namespace engine
