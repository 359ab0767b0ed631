#pragma once
// Box2D-side state of the world, its bodies and colliders. Private to the physics module.

#include <box2d/box2d.h>

#include <glm/glm.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "PairIndex.h"
#include "PassedTouches.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

class Engine;

inline b2Vec2 ToB2(glm::vec2 v) {
    return {v.x, v.y};
}
inline glm::vec2 ToGlm(const b2Vec2& v) {
    return {v.x, v.y};
}
inline Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// A 2D frame: world position and angle (radians) of an object.
struct Pose2D {
    glm::vec2 position{0.0f};
    float angle = 0.0f;
    bool operator==(const Pose2D&) const = default;
};

// The versions of a transform and of its ancestors when last seen: while they match, nothing
// that places it in the world has been set since, and a sleeping body's object costs no more
// than this walk up its parents.
class TransformStamp {
public:
    bool Matches(const Transform& t) const {
        if (m_depth < 0) return false;
        const Transform* p = &t;
        for (int i = 0; i < m_depth; ++i, p = p->GetParent())
            if (p != m_chain[i] || p->GetVersion() != m_versions[i]) return false;
        return p == nullptr;
    }
    void Take(const Transform& t) {
        m_depth = 0;
        for (const Transform* p = &t; p; p = p->GetParent()) {
            if (m_depth == kDepth) {
                m_depth = -1;  // too deep to keep: always looked at in full
                return;
            }
            m_chain[m_depth] = p;
            m_versions[m_depth] = p->GetVersion();
            ++m_depth;
        }
    }
    void Forget() { m_depth = -1; }

private:
    static constexpr int kDepth = 8;
    std::array<const Transform*, kDepth> m_chain{};
    std::array<uint32_t, kDepth> m_versions{};
    int m_depth = -1;
};

struct BodyBinding {
    b2Body* body = nullptr;
    b2Joint* joint = nullptr;
    Pose2D synced;         // the pose last exchanged with the transform
    TransformStamp stamp;  // the transform as it was then
    glm::vec2 pendingForce{0.0f};
    bool hasForce = false;
    bool hasMove = false;
    glm::vec2 moveTarget{0.0f};
    // Saved across a driven step.
    bool moving = false;
    glm::vec2 savedVelocity{0.0f};
    // The velocity the last driven step moved the body with, and that step's number.
    glm::vec2 drivenVelocity{0.0f};
    uint64_t drivenStep = 0;
    // The speed a force applied for the coming step adds.
    float stepPush = 0.0f;
    // The fixtures' own mass at density 1, as last computed.
    float autoMass = 0.0f;
};

struct ColliderBinding {
    Rigidbody2D* owner = nullptr;  // null: static, on `staticBody`
    Rigidbody2D* resolvedOwner = nullptr;
    // `resolvedOwner` is current: cleared when a body comes or goes above the collider.
    bool ownerKnown = false;
    const Transform* parent = nullptr;
    b2Body* staticBody = nullptr;
    std::vector<b2Fixture*> fixtures;
    bool built = false;
    bool shapeDirty = true;
    int layer = -1;
    uint32_t filterGeneration = 0;
    // Collider space -> body space when the fixtures were built: 2x2 and translation.
    glm::mat2 linear{1.0f};
    glm::vec2 translation{0.0f};
    TransformStamp stamp;  // the collider's transform when it was last brought up to date
    // Contact moments no component on its object or its body's object listens for, and the
    // components and body that was true of.
    uint8_t quiet = 0;
    const Rigidbody2D* quietOwner = nullptr;
    uint32_t quietVersion = 0, quietOwnerVersion = 0;
};

// One fixture's shape while a collider's fixtures are made or reshaped.
struct FixturePiece {
    b2CircleShape circle;
    b2PolygonShape polygon;
    bool isCircle = false;
};

// One fixture's share of its body's mass at density 1: inertia about the part's own centre, the
// centre from the body's first vertex.
struct MassPart {
    double mass, cx, cy, inertia;
};

struct ContactPair {
    Ref<Collider2D> a, b;
    uint64_t key = 0;
    int touching = 0;
    bool entered = false;
    bool trigger = false;
    glm::vec2 enterRelativeVelocity{0.0f};  // b's velocity minus a's when the touch began
    int pointCount = 0;
    std::array<ContactPoint2D, Collision2D::kMaxContacts> points{};  // normals from a to b
};

// One pair's moment in this step; the pair stays in `pairs` (at `pair`) until all are delivered.
struct Delivery {
    size_t pair = 0;
    bool trigger = false;
    bool enter = false;
    glm::vec2 relativeVelocity{0.0f};  // b minus a
};

class ContactRecorder : public b2ContactListener {
public:
    explicit ContactRecorder(PhysicsWorld::Impl& impl) : m_impl(impl) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

private:
    PhysicsWorld::Impl& m_impl;
};

// A body as the world walks it in every step: what a sleeping body's walk reads sits together.
struct BodySlot {
    Rigidbody2D* rb = nullptr;
    b2Body* body = nullptr;
    bool wasAwake = true;  // when the step now running began
    float reach = 0.0f;    // how far it may get in that step, when that needs a sweep
    float push = 0.0f;     // the speed a force for that step adds
};

// A piece of a body and its box where it stands now, while the step's sweeps are decided.
struct PieceBox {
    const b2Fixture* fixture = nullptr;
    int32 child = 0;
    b2AABB box;
};

struct PhysicsWorld::Impl {
    // Touching pairs the world keeps room for from the start.
    static constexpr size_t kPairRoom = 512;

    Impl();

    Engine* engine = nullptr;
    b2World world;
    b2Body* ground = nullptr;
    ContactRecorder recorder;
    std::vector<Collider2D*> colliders;
    std::vector<BodySlot> bodies;
    // Bodies with a force or a driven move waiting for the next step, and those driven in the
    // step now running.
    std::vector<Rigidbody2D*> pending, driven;
    std::array<uint32_t, kLayerCount> layerMasks{};
    uint32_t filterGeneration = 1;
    uint64_t bodyGeneration = 1;
    // What the objects were like at the last full look at them: while the engine's transform
    // revision, the body and filter generations are the same and no shape was changed, no
    // object needs looking at again.
    uint64_t syncedRevision = 0, syncedBodyGeneration = 0;
    uint32_t syncedFilterGeneration = 0;
    bool shapesChanged = true;
    float lastStep = 0.02f;
    // Steps taken so far: tells a body driven in the last step from one driven earlier.
    uint64_t stepCount = 0;

    std::vector<ContactPair> pairs;
    PairIndex pairIndex;
    // Some pair stopped touching or lost a side since the pairs were last tidied.
    bool pairsEnded = false;
    // The entered pairs whose Stay moment someone may listen for, in list order, while the
    // hierarchy and the bodies are as they were when it was made and no pair was dropped.
    std::vector<size_t> listeners;
    bool listenersValid = false;
    uint64_t listenersRevision = 0, listenersBodyGeneration = 0;
    std::vector<Delivery> deliveries;

    // Reused scratch space.
    LocalShapes shapes;
    std::vector<glm::vec2> outline;
    std::vector<FixturePiece> pieces;
    std::vector<b2Fixture*> candidates;
    std::vector<MassPart> massParts;
    std::vector<PieceBox> sweepPieces;
    PassedTouches passedTouches;                                   // of the step now running
    std::array<ContactPoint2D, Collision2D::kMaxContacts> points;  // of the pair being delivered
};

// The module's own way into the components' Box2D state.
struct PhysicsAccess {
    static b2Body* BodyOf(const Rigidbody2D& rb) { return rb.m_binding ? rb.m_binding->body : nullptr; }
    static ColliderBinding* BindingOf(const Collider2D& c) { return c.m_binding.get(); }
    static b2Body* StaticBodyOf(const Collider2D& c) {
        return c.m_binding ? c.m_binding->staticBody : nullptr;
    }
};

// What is handed to Box2D is finite and bounded: a non-finite value ends in one of its
// assertions (its contact solver checks its impulses), and so would arithmetic that overflows.
inline constexpr float kMaxCoordinate = 1e6f;  // world positions
// Fixture points about their body: float keeps better than a millimetre there.
inline constexpr float kMaxLocalCoordinate = 1e4f;
inline constexpr float kMaxSpeed = 1e4f;  // units per second
inline constexpr float kMaxPush = 1e9f;   // force or impulse
inline bool IsSane(float v, float bound) {
    return std::isfinite(v) && std::abs(v) <= bound;
}
inline bool IsSane(glm::vec2 v, float bound) {
    return IsSane(v.x, bound) && IsSane(v.y, bound);
}
inline bool IsSane(const Pose2D& pose) {
    return IsSane(pose.position, kMaxCoordinate) && IsSane(pose.angle, 1e4f);
}
// A finite vector cut to `bound` in length; zero when it is not finite.
inline glm::vec2 Bounded(glm::vec2 v, float bound) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return glm::vec2(0.0f);
    const float len = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y);
    return len > bound ? v * (bound / len) : v;
}

// Frame of an object in the world: position and z angle.
Pose2D PoseOf(const Transform& t);
// Maps collider-local points into the frame `frame`.
void RelativeMatrix(const Transform& collider, const Pose2D& frame, glm::mat2& linear,
                    glm::vec2& translation);
// Replaces the joint that holds a dynamic body to its frozen axes (none when `dynamic` is false).
void RebuildJoint(b2World& world, b2Body& ground, BodyBinding& bb, RigidbodyConstraints2D cons, bool dynamic);

}  // namespace engine
