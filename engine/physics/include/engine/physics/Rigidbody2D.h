#pragma once
// A moving 2D body. Its colliders are those on its object and on children without a body of
// their own. Angles are degrees, angular velocity degrees per second.

#include <glm/vec2.hpp>

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class PhysicsWorld;
struct PhysicsAccess;
struct BodyBinding;

enum class RigidbodyType2D { Dynamic, Kinematic };

enum class RigidbodyConstraints2D : unsigned {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

enum class CollisionDetectionMode2D { Discrete, Continuous };
// Force: a push that acts during the next step only. Impulse: an instant change of momentum.
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D GetBodyType() const { return m_bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return m_bodyType == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    // With automatic mass the colliders' area at density 1 gives the mass.
    float GetMass() const;
    void SetMass(float mass);
    bool GetUseAutoMass() const { return m_useAutoMass; }
    void SetUseAutoMass(bool useAutoMass);

    // Off: the body takes no part in physics at all and stays where it is.
    bool IsSimulated() const { return m_simulated; }
    void SetSimulated(bool simulated);

    glm::vec2 GetVelocity() const;
    // The velocity the body really moved with in the last step: for a body driven to a position
    // in that step (MovePosition), the drive's; otherwise GetVelocity(). A driven move leaves the
    // body's own velocity as it was, so GetVelocity() alone does not show that it moved.
    glm::vec2 GetStepVelocity() const;
    void SetVelocity(glm::vec2 velocity);
    float GetAngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float GetDrag() const { return m_drag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    float GetGravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    RigidbodyConstraints2D GetConstraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints2D constraints);
    // Every body is swept against what it meets in a step where it flies free, touching
    // nothing, and moves fast enough to pass through a thin shape: nothing falls through a
    // line. Continuous: swept also while it touches static scenery only, so heavy fast lines
    // sliding down a slope never tunnel either. Bodies in a pile are left to the ordinary solver.
    CollisionDetectionMode2D GetCollisionDetectionMode() const { return m_detection; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

    // Resting bodies fall asleep and cost nothing until something touches or moves them.
    bool IsSleeping() const;

    // World position and angle of the body.
    glm::vec2 GetPosition() const;
    float GetRotation() const;

    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // Drives the body to `position` during the next step (gravity and drag paused for it); the
    // last call before a step wins. The move leaves the body's own velocity as it was.
    void MovePosition(glm::vec2 position);

    // Sweeps every collider of the body along `direction` for `distance`; fills `results`
    // (cleared first, capacity kept) with one hit per collider met, nearest first. Returns the
    // count. Hits on triggers are included; the body's own colliders are not.
    int Cast(glm::vec2 direction, std::vector<RaycastHit2D>& results,
             float distance = std::numeric_limits<float>::infinity()) const;

    // The world the body is registered with while enabled; null otherwise.
    PhysicsWorld* GetAttachedWorld() const { return m_world; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsAccess;
    RigidbodyType2D m_bodyType = RigidbodyType2D::Dynamic;
    float m_mass = 1.0f;
    bool m_useAutoMass = false;
    bool m_simulated = true;
    glm::vec2 m_velocity{0.0f};
    float m_angularVelocity = 0.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    float m_gravityScale = 1.0f;
    RigidbodyConstraints2D m_constraints = RigidbodyConstraints2D::None;
    CollisionDetectionMode2D m_detection = CollisionDetectionMode2D::Discrete;
    PhysicsWorld* m_world = nullptr;
    std::unique_ptr<BodyBinding> m_binding;
    std::unique_ptr<BodyBinding>
        m_spareBinding;  // kept from its last time in the world: joining again allocates nothing
};

}  // namespace engine
