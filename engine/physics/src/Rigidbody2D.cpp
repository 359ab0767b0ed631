/*
 * Carries a rigid body's settings and motion between game code and its Box2D body. Settings are
 * stored in the component first and passed on through ApplyBodySettings only while a world is
 * attached, so they can be set at any time. Velocities and poses are read from the Box2D body
 * while a binding exists, and from the stored values or the transform otherwise. Forces and
 * position moves are not applied at once but noted in the binding and queued in the world's
 * pending list. Cast is a query: it sweeps the body's fixtures through the world and reports the
 * nearest hit per collider.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "PhysicsInternal.h"
#include "engine/core/Engine.h"

namespace engine {

// Its binding is made with the body, not when it first joins a world: a copy made ahead (a pooled
// drop) joins in play without allocating.
Rigidbody2D::Rigidbody2D() : m_spareBinding(std::make_unique<BodyBinding>()) {}

Rigidbody2D::~Rigidbody2D() {
    // The world holds raw pointers to bodies, for example in its pending list, so a body that is
    // still attached has to leave before its memory goes.
    if (m_world) m_world->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
    if (m_binding) return;
    if (auto* world = GetEngine().GetSystem<PhysicsWorld>()) world->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (m_world) m_world->RemoveBody(*this);
}

// Without a world this does nothing: the setter's stored value simply waits in the component.
#define INKGUARD_APPLY() \
    if (m_world) m_world->ApplyBodySettings(*this)

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    m_bodyType = type;
    INKGUARD_APPLY();
}

float Rigidbody2D::GetMass() const {
    if (!m_useAutoMass) return m_mass;
    // An automatic mass exists only in the binding, so it reads 0 while the body is in no world,
    // whatever m_mass holds.
    return m_binding ? m_binding->autoMass : 0.0f;
}

void Rigidbody2D::SetMass(float mass) {
    // std::clamp would let a NaN through, hence the separate test. Finite values are pulled into
    // range: 0 or -5 becomes 1e-4.
    if (!std::isfinite(mass)) return;
    m_mass = std::clamp(mass, 1e-4f, 1e9f);
    INKGUARD_APPLY();
}

void Rigidbody2D::SetUseAutoMass(bool useAutoMass) {
    m_useAutoMass = useAutoMass;
    INKGUARD_APPLY();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    m_simulated = simulated;
    INKGUARD_APPLY();
}

bool Rigidbody2D::IsSleeping() const {
    return m_binding && !m_binding->body->IsAwake();
}

glm::vec2 Rigidbody2D::GetVelocity() const {
    if (!m_binding) return m_velocity;
    // While the binding is marked as moving, the body's own velocity is not reported; the saved
    // one stands in for it.
    if (m_binding->moving) return m_binding->savedVelocity;
    return ToGlm(m_binding->body->GetLinearVelocity());
}

glm::vec2 Rigidbody2D::GetStepVelocity() const {
    // A driven velocity counts only in the step that recorded it, and 0 marks that none was
    // recorded. In any other step the ordinary velocity is returned.
    if (m_binding && m_world && m_binding->drivenStep != 0 &&
        m_binding->drivenStep == m_world->m_impl->stepCount)
        return m_binding->drivenVelocity;
    return GetVelocity();
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) return;
    velocity = Bounded(velocity, kMaxSpeed);
    // Stored ahead of the binding and constraint checks, so GetVelocity can return it while there
    // is no body.
    m_velocity = velocity;
    if (!m_binding || HasConstraint(m_constraints, RigidbodyConstraints2D::FreezeAll)) return;
    m_binding->body->SetLinearVelocity(ToB2(velocity));
    // A zero velocity does not wake a sleeping body, whereas SetAngularVelocity wakes it for any
    // accepted value.
    if (glm::length(velocity) > 0.0f) m_binding->body->SetAwake(true);
}

float Rigidbody2D::GetAngularVelocity() const {
    return m_binding ? glm::degrees(m_binding->body->GetAngularVelocity()) : m_angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    // The limit is kMaxSpeed in radians per second, converted because callers speak in degrees;
    // Box2D takes radians.
    degreesPerSecond = std::clamp(degreesPerSecond, -glm::degrees(kMaxSpeed), glm::degrees(kMaxSpeed));
    m_angularVelocity = degreesPerSecond;
    if (!m_binding || HasConstraint(m_constraints, RigidbodyConstraints2D::FreezeRotation)) return;
    m_binding->body->SetAngularVelocity(glm::radians(degreesPerSecond));
    m_binding->body->SetAwake(true);
}

void Rigidbody2D::SetDrag(float drag) {
    if (!IsSane(drag, 1e6f)) return;
    m_drag = drag;
    INKGUARD_APPLY();
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!IsSane(drag, 1e6f)) return;
    m_angularDrag = drag;
    INKGUARD_APPLY();
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!IsSane(scale, 1e6f)) return;
    m_gravityScale = scale;
    INKGUARD_APPLY();
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    m_constraints = constraints;
    INKGUARD_APPLY();
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    m_detection = mode;
    INKGUARD_APPLY();
}

#undef INKGUARD_APPLY

glm::vec2 Rigidbody2D::GetPosition() const {
    if (m_binding) return ToGlm(m_binding->body->GetPosition());
    const glm::vec3 p = GetTransform().GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::GetRotation() const {
    if (m_binding) return glm::degrees(m_binding->body->GetAngle());
    return GetTransform().GetEulerAngles().z;
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    if (!m_binding || !std::isfinite(force.x) || !std::isfinite(force.y)) return;
    if (m_bodyType == RigidbodyType2D::Kinematic) return;
    force = Bounded(force, kMaxPush);
    if (mode == ForceMode2D::Impulse) {
        // An impulse changes the velocity right away and wakes the body; only a plain force goes
        // through the queue below.
        m_binding->body->ApplyLinearImpulseToCenter(ToB2(force), true);
        return;
    }
    // Both flags are tested before either is set, so a body is queued once: two AddForce calls and
    // a MovePosition leave one entry. MovePosition relies on the same test.
    if (!m_binding->hasForce && !m_binding->hasMove) m_world->m_impl->pending.push_back(this);
    m_binding->pendingForce += force;
    m_binding->hasForce = true;
}

void Rigidbody2D::MovePosition(glm::vec2 position) {
    if (!m_binding || !IsSane(position, kMaxCoordinate)) return;
    if (!m_binding->hasForce && !m_binding->hasMove) m_world->m_impl->pending.push_back(this);
    m_binding->hasMove = true;
    // A later call replaces the target, while pending forces add up.
    m_binding->moveTarget = position;
}

namespace {

// Gathers the fixtures whose broad phase boxes meet the queried box, leaving out the casting
// body's own, which the sweep would otherwise hit at once. Returning true keeps the query going.
class CollectFixtures : public b2QueryCallback {
public:
    CollectFixtures(std::vector<b2Fixture*>& out, const b2Body* self) : m_out(out), m_self(self) {}
    bool ReportFixture(b2Fixture* f) override {
        if (f->GetBody() != m_self) m_out.push_back(f);
        return true;
    }

private:
    std::vector<b2Fixture*>& m_out;
    const b2Body* m_self;
};

// Where `f`, swept along `translation` (reach units along `dir`), first meets `g`; nullopt when
// it never does. A fixture already overlapping `g` meets it at once, at their nearest points.
std::optional<RaycastHit2D> SweepHit(const b2Fixture& f, const b2Transform& xf, const b2Fixture& g,
                                     glm::vec2 dir, float reach, b2Vec2 translation) {
    const b2Transform& xg = g.GetBody()->GetTransform();
    RaycastHit2D hit;
    if (b2TestOverlap(g.GetShape(), 0, f.GetShape(), 0, xg, xf)) {
        b2DistanceInput in;
        in.proxyA.Set(g.GetShape(), 0);
        in.proxyB.Set(f.GetShape(), 0);
        in.transformA = xg;
        in.transformB = xf;
        // With the radii counted, the nearest points lie on the shapes' surfaces; for a circle it
        // would otherwise be the centre.
        in.useRadii = true;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        hit.point = ToGlm(out.pointA);
        // Overlapping shapes give no dependable separating direction, so the normal is set
        // straight against the sweep.
        hit.normal = -dir;
        hit.distance = 0.0f;
        return hit;
    }
    b2ShapeCastInput in;
    in.proxyA.Set(g.GetShape(), 0);
    in.proxyB.Set(f.GetShape(), 0);
    in.transformA = xg;
    in.transformB = xf;
    in.translationB = translation;
    b2ShapeCastOutput out;
    // Lambda is the fraction of the translation travelled before contact: 0.25 with a reach of 8
    // gives a distance of 2.
    if (!b2ShapeCast(&out, &in) || out.lambda > 1.0f) return std::nullopt;
    hit.point = ToGlm(out.point);
    hit.normal = ToGlm(out.normal);
    // Keeps the normal from pointing along the sweep, in agreement with the overlap case.
    if (glm::dot(hit.normal, dir) > 0.0f) hit.normal = -hit.normal;
    hit.distance = out.lambda * reach;
    return hit;
}

// One hit a collider, the nearest of its fixtures' hits.
void KeepNearest(std::vector<RaycastHit2D>& results, const RaycastHit2D& hit) {
    auto same = std::find_if(results.begin(), results.end(),
                             [&](const RaycastHit2D& h) { return h.collider == hit.collider; });
    if (same == results.end())
        results.push_back(hit);
    else if (hit.distance < same->distance)
        *same = hit;
}

// Nearest first, ties in the order found. An insertion sort: the list is a handful of hits, and
// std::stable_sort takes a buffer from the heap on every call (flyers cast every step).
void SortByDistance(std::vector<RaycastHit2D>& results) {
    for (size_t i = 1; i < results.size(); ++i) {
        RaycastHit2D hit = results[i];
        size_t j = i;
        // The strict comparison keeps ties in order: with distances 2, 5, 2 the last hit moves
        // past the 5 and stops behind the first 2.
        for (; j > 0 && hit.distance < results[j - 1].distance; --j) results[j] = results[j - 1];
        results[j] = hit;
    }
}

}  // namespace

int Rigidbody2D::Cast(glm::vec2 direction, std::vector<RaycastHit2D>& results, float distance) const {
    results.clear();
    const float len = glm::length(direction);
    // The comparisons are written negated so that NaN fails them too. A zero distance is allowed
    // and finds only what the body already touches or overlaps.
    if (!m_world || !m_binding || !(len > 1e-9f) || !std::isfinite(len) || !(distance >= 0.0f)) return 0;
    // Runs before the body's state and fixtures are read, so the cast works on what the sync
    // leaves behind.
    m_world->SyncFromObjects();
    PhysicsWorld::Impl& w = *m_world->m_impl;
    const b2Body* body = m_binding->body;
    if (!body->IsEnabled()) return 0;
    const glm::vec2 dir = direction / len;
    // An infinite distance is cut to 1e4, as infinity times a zero direction component would be
    // NaN.
    const float reach = std::isfinite(distance) ? distance : 1e4f;
    const b2Vec2 translation = ToB2(dir * reach);

    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        b2AABB swept = box;
        // The box covers both ends of the sweep: x from 0 to 1 moved by -3 gives -3 to 1.
        swept.lowerBound = b2Min(box.lowerBound, box.lowerBound + translation);
        swept.upperBound = b2Max(box.upperBound, box.upperBound + translation);
        // The list is scratch space shared through the world and refilled for each fixture, so a
        // collider can turn up several times; KeepNearest merges those hits.
        w.candidates.clear();
        CollectFixtures collect(w.candidates, body);
        w.world.QueryAABB(&collect, swept);
        const uint16 mask = f->GetFilterData().maskBits;
        for (b2Fixture* g : w.candidates) {
            // Only the casting fixture's mask decides here; the other fixture's mask is not
            // consulted.
            if (!(g->GetFilterData().categoryBits & mask)) continue;
            std::optional<RaycastHit2D> hit = SweepHit(*f, body->GetTransform(), *g, dir, reach, translation);
            if (!hit) continue;
            hit->collider = ColliderOf(g);
            hit->rigidbody = hit->collider->GetAttachedRigidbody();
            // A zero reach would divide 0 by 0, so its fraction is set to 0.
            hit->fraction = reach > 0.0f ? hit->distance / reach : 0.0f;
            KeepNearest(results, *hit);
        }
    }
    SortByDistance(results);
    return static_cast<int>(results.size());
}

}  // namespace engine
