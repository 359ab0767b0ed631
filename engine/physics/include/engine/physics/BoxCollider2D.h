#pragma once
// A rectangle centred on the offset.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    glm::vec2 GetSize() const { return m_size; }
    void SetSize(glm::vec2 size);

    void GetShapes(LocalShapes& out) const override;
    void GetOutline(std::vector<glm::vec2>& out) const override;

private:
    glm::vec2 m_size{1.0f, 1.0f};
};

}  // namespace engine
