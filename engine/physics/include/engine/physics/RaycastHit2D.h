#pragma once
// One hit of a ray cast or a body cast. The pointers stay valid until the end of the frame
// (objects are only freed then).

#include <glm/vec2.hpp>

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the body the hit collider belongs to, if any
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};  // surface normal of the hit collider at the point
    float distance = 0.0f;   // along the cast; 0 when the shapes already overlapped
    float fraction = 0.0f;   // distance / cast length
};

}  // namespace engine
