#pragma once
// A circle centred on the offset.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius);

    void GetShapes(LocalShapes& out) const override;
    void GetOutline(std::vector<glm::vec2>& out) const override;

private:
    float m_radius = 0.5f;
};

}  // namespace engine
