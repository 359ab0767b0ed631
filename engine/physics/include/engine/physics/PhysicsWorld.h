#pragma once
// The 2D physics world: steps Box2D in each fixed step (8 velocity, 3 position iterations),
// moves bodies that game code moved, writes the bodies' poses back to their transforms and then
// delivers the step's contacts: OnCollisionEnter2D/OnTriggerEnter2D once when a touch begins,
// the Stay moments in every later step while it lasts, to the components of both objects (and
// of the body's object when the collider sits on a child). A contact with an object whose
// destruction is pending delivers nothing more.

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>

#include "engine/core/EngineSystem.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class Engine;
class Rigidbody2D;
struct Delivery;

class PhysicsWorld : public EngineSystem {
public:
    static constexpr int kLayerCount = 16;
    static constexpr uint32_t kAllLayers = 0xFFFFu;
    // Every layer but 2, the layer of objects that queries should not see.
    static constexpr uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << 2);
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld() override;

    void OnAttach(Engine& engine) override;
    void FixedStep(float fixedDt) override;

    glm::vec2 GetGravity() const;
    void SetGravity(glm::vec2 gravity);

    // The layer collision matrix; every pair collides unless switched off.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;
    uint32_t GetLayerCollisionMask(int layer) const;

    // A collider containing the point, or null.
    Collider2D* OverlapPoint(glm::vec2 point, uint32_t layerMask = kDefaultRaycastLayers);
    // The nearest hit along the ray; a zero direction asks for the collider under `origin`.
    std::optional<RaycastHit2D> Raycast(glm::vec2 origin, glm::vec2 direction,
                                        float distance = std::numeric_limits<float>::infinity(),
                                        uint32_t layerMask = kDefaultRaycastLayers);

    // Every enabled collider's outline in world space, for the physics debug view.
    using OutlineCallback = std::function<void(std::span<const glm::vec2> outline, bool isTrigger)>;
    void DebugOutlines(const OutlineCallback& callback) const;

    // Brings bodies and fixtures up to date with the objects now (done before every step and
    // query anyway).
    void SyncFromObjects();

    struct Impl;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void ApplyBodySettings(Rigidbody2D& body);
    void RefreshMass(Rigidbody2D& body);
    void SyncCollider(Collider2D& collider);
    void BuildFixtures(Collider2D& collider);
    void DestroyFixtures(Collider2D& collider);
    // The phases of a fixed step around Box2D's own.
    void ApplyForcesAndMoves(float fixedDt);
    // Notes the bodies awake before the step and decides which are swept; whether the step is.
    bool DecideSweeps(float fixedDt);
    void EndDrivenMoves();
    void WriteBackPoses();
    void DeliverContacts();
    // Whether some component was there to hear it (or the pair is going away).
    bool Deliver(Delivery& delivery);

    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
