#pragma once
// What a component learns about a collision of one of its colliders. `collider`, `gameObject`
// and `rigidbody` are the other side; `otherCollider` and `otherRigidbody` are the receiver's own.
// Valid during the callback only.

#include <glm/vec2.hpp>

#include <array>
#include <span>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
    glm::vec2 point{0.0f};
    // Points from the other collider towards the receiver.
    glm::vec2 normal{0.0f};
    float separation = 0.0f;
};

struct Collision2D {
    static constexpr int kMaxContacts = 8;

    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    // The other body's velocity minus the receiver's, when the touch began (enter) or now (stay).
    glm::vec2 relativeVelocity{0.0f};
    std::array<ContactPoint2D, kMaxContacts> contactBuffer{};
    int contactCount = 0;

    std::span<const ContactPoint2D> GetContacts() const {
        return {contactBuffer.data(), static_cast<size_t>(contactCount)};
    }
};

}  // namespace engine
