#include "engine/physics/PhysicsWorld.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "PhysicsInternal.h"
#include "engine/core/Assert.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

glm::mat2 Rotation(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return glm::mat2(c, s, -s, c);  // column-major
}

// A step's travel that a thin shape (a finished line) forgives without a sweep.
constexpr float kThinTravel = 0.02f;
// How deep a finished line is from its surface to its middle (half its 5 cm width, and the skin
// Box2D keeps round a polygon), less a centimetre to spare: what a round body may travel into one
// in a step, beyond its own radius, and still be pushed back out the way it came.
constexpr float kLineHalfWidth = 0.025f;
constexpr float kLineDepthToSpare = kLineHalfWidth + b2_polygonRadius - 0.01f;

// How far a body moves in the coming step: its speed, gravity's pull in the step and `push` (the
// speed a force applied for the step adds).
float LinearReach(const b2Body& b, float dt, float push) {
    const float gravity = b.GetType() == b2_dynamicBody ? std::abs(b.GetGravityScale()) * 9.81f * dt : 0.0f;
    return (b.GetLinearVelocity().Length() + gravity + push) * dt;
}

b2AABB BoundsOf(const b2Body& b) {
    b2AABB bounds;
    bounds.lowerBound = bounds.upperBound = b.GetPosition();
    for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext())
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB piece;
            f->GetShape()->ComputeAABB(&piece, b.GetTransform(), i);
            bounds.Combine(piece);
        }
    return bounds;
}

class FirstOther : public b2QueryCallback {
public:
    explicit FirstOther(const b2Body& self) : m_self(self) {}
    bool ReportFixture(b2Fixture* f) override {
        if (f->GetBody() == &m_self || f->IsSensor()) return true;
        found = true;
        return false;
    }
    bool found = false;

private:
    const b2Body& m_self;
};

// The radius of a body made of round pieces only (its smallest); 0 for any other. A round body
// that moves less than its radius and a line's depth to spare in a step cannot cross the line:
// its middle is still on its own side when they first overlap, and the solver pushes it back out
// the way it came (a rain drop, 4.5 cm round, falling at its 3.3 m/s at most). Bodies with
// flat sides keep the sweep from the thin travel on: a line landing on its whole edge at once is
// held where it strikes instead of being pushed back out over the next steps.
float RoundRadius(const b2Body& b) {
    float radius = std::numeric_limits<float>::max();
    for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        if (f->GetType() != b2Shape::e_circle) return 0.0f;
        radius = std::min(radius, f->GetShape()->m_radius);
    }
    return radius == std::numeric_limits<float>::max() ? 0.0f : radius;
}

// Whether a body may move in the coming step far enough that a sweep matters (past what a thin
// shape such as a finished line forgives) and has something within that reach to meet. A pile
// at rest, or a shot flying through empty air, needs none.
bool NeedsSweepingWorld(const b2World& world, const b2Body& b, float dt, float push = 0.0f) {
    // No body in play reaches further than this from its centre: a slower turn needs no sweep.
    constexpr float kLargestRim = 10.0f;
    if (b.GetType() == b2_staticBody || !b.IsAwake() || !b.GetFixtureList()) return false;
    const float linear = LinearReach(b, dt, push);
    const float turn = std::abs(b.GetAngularVelocity()) * dt;
    if (linear + turn * kLargestRim <= kThinTravel) return false;
    b2AABB bounds = BoundsOf(b);
    // The turn carried to the rim of the body.
    const float reach = linear + turn * 0.5f * (bounds.upperBound - bounds.lowerBound).Length();
    if (reach <= kThinTravel) return false;
    if (const float radius = RoundRadius(b); radius > 0.0f && reach <= radius + kLineDepthToSpare)
        return false;
    const b2Vec2 margin(reach + b2_aabbExtension, reach + b2_aabbExtension);
    bounds.lowerBound -= margin;
    bounds.upperBound += margin;
    FirstOther query(b);
    world.QueryAABB(&query, bounds);
    return query.found;
}

// Box2D sweeps a bullet against every body it may meet, and a pile of touching bullets makes
// it solve impact after impact: its worst case. A body is swept only in steps where it moves far
// enough to pass through a thin shape (a finished line; gravity's pull in the coming step
// included) while in free flight: what falls onto a line, or a line thrown onto something, is
// stopped where they meet. Touching moving bodies, it is left to the ordinary solver (a pile
// moves slowly against itself); a continuous body is swept even then when what it touches is
// static scenery, so a line sliding fast down a slope still stops at a crate in its way.
bool NeedsSweep(const b2Body& b, float dt, CollisionDetectionMode2D mode) {
    if (b.GetType() != b2_dynamicBody || !b.IsAwake()) return false;
    if (!(LinearReach(b, dt, 0.0f) > kThinTravel || std::abs(b.GetAngularVelocity()) * dt > 0.05f))
        return false;
    for (const b2ContactEdge* e = b.GetContactList(); e; e = e->next) {
        if (!e->contact->IsTouching() || e->contact->GetFixtureA()->IsSensor() ||
            e->contact->GetFixtureB()->IsSensor())
            continue;
        if (mode == CollisionDetectionMode2D::Discrete || e->other->GetType() == b2_dynamicBody) return false;
    }
    return true;
}

}  // namespace

Pose2D PoseOf(const Transform& t) {
    const glm::vec3 p = t.GetPosition();
    const glm::quat q = t.GetRotation();
    if (q.x == 0.0f && q.y == 0.0f) {
        // A turn about z alone, the common case, without the Euler conversion.
        float a = 2.0f * std::atan2(q.z, q.w);
        if (a < 0.0f) a += glm::two_pi<float>();
        if (a >= glm::two_pi<float>()) a -= glm::two_pi<float>();
        return {{p.x, p.y}, a};
    }
    return {{p.x, p.y}, glm::radians(t.GetEulerAngles().z)};
}

void RelativeMatrix(const Transform& collider, const Pose2D& frame, glm::mat2& linear,
                    glm::vec2& translation) {
    const glm::mat4 m = collider.GetLocalToWorldMatrix();
    const glm::mat2 l(m[0][0], m[0][1], m[1][0], m[1][1]);
    const glm::mat2 inv = Rotation(-frame.angle);
    linear = inv * l;
    translation = inv * (glm::vec2(m[3][0], m[3][1]) - frame.position);
}

PhysicsWorld::Impl::Impl() : world(b2Vec2(0.0f, -9.81f)), recorder(*this) {
    world.SetContactListener(&recorder);
    b2BodyDef def;
    ground = world.CreateBody(&def);
    layerMasks.fill(kAllLayers);
    // Room for the forces and moves of a busy step: a push allocates nothing.
    pending.reserve(64);
    driven.reserve(64);
    // Room for the touching pairs of a busy level from the start: a new touch in play allocates
    // nothing until a pile grows past it.
    pairs.reserve(kPairRoom);
    pairIndex.Reserve(kPairRoom);
    listeners.reserve(kPairRoom);
    deliveries.reserve(kPairRoom);
    candidates.reserve(256);
    // Room for a level's bodies and colliders: a shot or a drop joining in play allocates nothing.
    bodies.reserve(256);
    colliders.reserve(512);
}

// ---------------------------------------------------------------- world

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world forget it.
    for (Collider2D* c : m_impl->colliders) {
        c->m_world = nullptr;
        c->m_binding.reset();
    }
    for (BodySlot& slot : m_impl->bodies) {
        slot.rb->m_world = nullptr;
        slot.rb->m_binding.reset();
    }
    m_impl->world.SetContactListener(nullptr);
}

void PhysicsWorld::OnAttach(Engine& engine) {
    m_impl->engine = &engine;
}

glm::vec2 PhysicsWorld::GetGravity() const {
    return ToGlm(m_impl->world.GetGravity());
}
void PhysicsWorld::SetGravity(glm::vec2 gravity) {
    if (IsSane(gravity, kMaxSpeed)) m_impl->world.SetGravity(ToB2(gravity));
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return;
    auto set = [&](int row, int col) {
        if (collide)
            m_impl->layerMasks[row] |= 1u << col;
        else
            m_impl->layerMasks[row] &= ~(1u << col);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    ++m_impl->filterGeneration;
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
    return (m_impl->layerMasks[layerA] >> layerB) & 1u;
}

uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const {
    return layer >= 0 && layer < kLayerCount ? m_impl->layerMasks[layer] : 0u;
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::SyncFromObjects() {
    Impl& w = *m_impl;
    ENGINE_ASSERT(!w.world.IsLocked(), "the physics world was changed during its step");
    if (w.world.IsLocked()) return;
    const uint64_t revision = w.engine ? w.engine->GetTransformRevision() : 0;
    if (w.engine && revision == w.syncedRevision && !w.shapesChanged &&
        w.bodyGeneration == w.syncedBodyGeneration && w.filterGeneration == w.syncedFilterGeneration)
        return;  // nothing set on any object since the last look: sleeping bodies cost nothing here
    w.shapesChanged = false;
    for (const BodySlot& slot : w.bodies) {
        Rigidbody2D* rb = slot.rb;
        BodyBinding& bb = *rb->m_binding;
        const Transform& t = rb->GetTransform();
        if (bb.stamp.Matches(t)) continue;  // nothing set on it since the last exchange
        bb.stamp.Take(t);
        const Pose2D pose = PoseOf(t);
        if (pose != bb.synced && IsSane(pose)) {  // moved nowhere: the body stays
            // Moved by game code: the body follows.
            bb.body->SetTransform(ToB2(pose.position), pose.angle);
            bb.synced = pose;
            bb.body->SetAwake(true);
            if (bb.joint)
                RebuildJoint(w.world, *w.ground, bb, rb->m_constraints, bb.body->GetType() == b2_dynamicBody);
        }
    }
    for (size_t i = 0; i < w.colliders.size(); ++i) SyncCollider(*w.colliders[i]);
    w.syncedRevision = revision;
    w.syncedBodyGeneration = w.bodyGeneration;
    w.syncedFilterGeneration = w.filterGeneration;
}

void PhysicsWorld::FixedStep(float fixedDt) {
    Impl& w = *m_impl;
    if (!(fixedDt > 0.0f)) return;
    w.lastStep = fixedDt;
    ++w.stepCount;
    SyncFromObjects();
    MarkSweptBodies(fixedDt);
    // Box2D sweeps every moving body against what does not move, every step, whether or not it
    // can get anywhere: only steps in which some body may travel far are swept at all.
    const bool pushedFar = ApplyForcesAndMoves(fixedDt);
    w.world.SetContinuousPhysics(NoteAwakeBodies(fixedDt, pushedFar));

    w.world.Step(fixedDt, kVelocityIterations, kPositionIterations);

    EndDrivenMoves();
    WriteBackPoses();
    DeliverContacts();
}

// A body asleep and not swept has nothing to change here: one look at its flags.
void PhysicsWorld::MarkSweptBodies(float fixedDt) {
    for (BodySlot& slot : m_impl->bodies) {
        b2Body& b = *slot.body;
        if (b.IsBullet() || (b.IsAwake() && b.GetType() == b2_dynamicBody)) {
            if (const bool sweep = NeedsSweep(b, fixedDt, slot.rb->m_detection); sweep != b.IsBullet())
                b.SetBullet(sweep);
        }
    }
}

bool PhysicsWorld::ApplyForcesAndMoves(float fixedDt) {
    Impl& w = *m_impl;
    bool sweepWorld = false;
    for (Rigidbody2D* rb : w.pending) {
        BodyBinding& bb = *rb->m_binding;
        b2Body& b = *bb.body;
        if (bb.hasForce) {
            const glm::vec2 force = Bounded(bb.pendingForce, kMaxPush);
            b.ApplyForceToCenter(ToB2(force), true);
            if (!sweepWorld && b.GetMass() > 0.0f)
                sweepWorld =
                    NeedsSweepingWorld(w.world, b, fixedDt, glm::length(force) / b.GetMass() * fixedDt);
            bb.hasForce = false;
            bb.pendingForce = glm::vec2(0.0f);
        }
        if (bb.hasMove) {
            bb.hasMove = false;
            if (!HasConstraint(rb->m_constraints, RigidbodyConstraints2D::FreezeAll)) {
                bb.moving = true;
                bb.savedVelocity = ToGlm(b.GetLinearVelocity());
                b.SetGravityScale(0.0f);
                b.SetLinearDamping(0.0f);
                bb.drivenVelocity = Bounded((bb.moveTarget - ToGlm(b.GetPosition())) / fixedDt, kMaxSpeed);
                bb.drivenStep = w.stepCount;
                b.SetLinearVelocity(ToB2(bb.drivenVelocity));
                b.SetAwake(true);
                w.driven.push_back(rb);
            }
        }
    }
    w.pending.clear();
    return sweepWorld;
}

bool PhysicsWorld::NoteAwakeBodies(float fixedDt, bool sweepWorld) {
    Impl& w = *m_impl;
    for (BodySlot& slot : w.bodies) {
        slot.wasAwake = slot.body->IsAwake();
        if (slot.wasAwake && !sweepWorld) sweepWorld = NeedsSweepingWorld(w.world, *slot.body, fixedDt);
    }
    return sweepWorld;
}

void PhysicsWorld::EndDrivenMoves() {
    Impl& w = *m_impl;
    for (Rigidbody2D* rb : w.driven) {
        BodyBinding& bb = *rb->m_binding;
        b2Body& b = *bb.body;
        bb.moving = false;
        b.SetGravityScale(rb->m_gravityScale);
        b.SetLinearDamping(std::max(0.0f, rb->m_drag));
        b.SetLinearVelocity(ToB2(bb.savedVelocity));
    }
    w.driven.clear();
}

// The poses written back are the bodies' own: the objects stay as current as they were, unless a
// moved object carries others (a body or collider below it is looked at again).
void PhysicsWorld::WriteBackPoses() {
    Impl& w = *m_impl;
    bool stillCurrent = w.engine && w.syncedRevision == w.engine->GetTransformRevision();
    for (BodySlot& slot : w.bodies) {
        b2Body& b = *slot.body;
        if (!slot.wasAwake && !b.IsAwake()) continue;  // slept through the step: nothing moved
        if (!b.IsEnabled() || b.GetType() == b2_staticBody) continue;
        Rigidbody2D* rb = slot.rb;
        BodyBinding& bb = *rb->m_binding;
        const Pose2D now{ToGlm(b.GetPosition()), b.GetAngle()};
        const bool moved = now.position != bb.synced.position;
        const bool turned =
            std::abs(std::remainder(now.angle - bb.synced.angle, glm::two_pi<float>())) > 1e-7f;
        if (!moved && !turned) continue;  // resting or asleep: its object is left as it is
        Transform& t = rb->GetTransform();
        if (moved) t.SetPosition({now.position, t.GetPosition().z});
        if (turned) {
            const glm::vec3 e = t.GetEulerAngles();
            t.SetEulerAngles({e.x, e.y, glm::degrees(now.angle)});
        }
        bb.synced = PoseOf(t);
        bb.stamp.Take(t);
        if (t.GetChildCount() > 0) stillCurrent = false;
    }
    if (stillCurrent) w.syncedRevision = w.engine->GetTransformRevision();
}

// ---------------------------------------------------------------- queries

namespace {

class PointQuery : public b2QueryCallback {
public:
    PointQuery(b2Vec2 p, uint32_t mask) : m_point(p), m_mask(mask) {}
    bool ReportFixture(b2Fixture* f) override {
        if (!(f->GetFilterData().categoryBits & m_mask) || !f->TestPoint(m_point)) return true;
        Collider2D* c = ColliderOf(f);
        // The earliest made collider wins, so the answer does not hang on the tree's layout.
        if (!found || c->GetInstanceID() < found->GetInstanceID()) found = c;
        return true;
    }
    Collider2D* found = nullptr;

private:
    b2Vec2 m_point;
    uint32_t m_mask;
};

class ClosestRay : public b2RayCastCallback {
public:
    explicit ClosestRay(uint32_t mask) : m_mask(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!(f->GetFilterData().categoryBits & m_mask)) return -1.0f;
        hit = f;
        hitPoint = point;
        hitNormal = normal;
        hitFraction = fraction;
        return fraction;
    }
    b2Fixture* hit = nullptr;
    b2Vec2 hitPoint, hitNormal;
    float hitFraction = 0.0f;

private:
    uint32_t m_mask;
};

}  // namespace

Collider2D* PhysicsWorld::OverlapPoint(glm::vec2 point, uint32_t layerMask) {
    if (!IsSane(point, kMaxCoordinate)) return nullptr;
    SyncFromObjects();
    PointQuery q(ToB2(point), layerMask);
    b2AABB box;
    box.lowerBound = ToB2(point - glm::vec2(1e-4f));
    box.upperBound = ToB2(point + glm::vec2(1e-4f));
    m_impl->world.QueryAABB(&q, box);
    return q.found;
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                                  uint32_t layerMask) {
    if (!IsSane(origin, kMaxCoordinate) || !std::isfinite(direction.x) || !std::isfinite(direction.y) ||
        std::isnan(distance))
        return std::nullopt;
    // Scaled first, so that a long direction does not overflow its own length.
    const float largest = std::max(std::abs(direction.x), std::abs(direction.y));
    if (largest > 1.0f) direction /= largest;
    const float len = glm::length(direction);
    // Box2D asserts on a ray that does not move: one too short to leave its origin in float
    // asks for the collider there.
    const float reach = std::isfinite(distance) ? std::min(distance, 1e5f) : 1e4f;
    const glm::vec2 end = len > 1e-9f && std::isfinite(len) ? origin + direction / len * reach : origin;
    if (!(len > 1e-9f) || !(distance > 0.0f) || end == origin) {
        Collider2D* c = OverlapPoint(origin, layerMask);
        if (!c) return std::nullopt;
        return RaycastHit2D{c, c->GetAttachedRigidbody(), origin, glm::vec2(0.0f), 0.0f, 0.0f};
    }
    SyncFromObjects();
    ClosestRay cb(layerMask);
    m_impl->world.RayCast(&cb, ToB2(origin), ToB2(end));
    if (!cb.hit) return std::nullopt;
    Collider2D* c = ColliderOf(cb.hit);
    return RaycastHit2D{c,
                        c->GetAttachedRigidbody(),
                        ToGlm(cb.hitPoint),
                        ToGlm(cb.hitNormal),
                        cb.hitFraction * reach,
                        cb.hitFraction};
}

void PhysicsWorld::DebugOutlines(const OutlineCallback& callback) const {
    std::vector<glm::vec2> local, world;
    for (Collider2D* c : m_impl->colliders) {
        local.clear();
        world.clear();
        c->GetOutline(local);
        const glm::mat4 m = c->GetTransform().GetLocalToWorldMatrix();
        for (const glm::vec2& p : local) {
            const glm::vec4 q = m * glm::vec4(p, 0.0f, 1.0f);
            world.emplace_back(q.x, q.y);
        }
        callback(world, c->IsTrigger());
    }
}

}  // namespace engine
