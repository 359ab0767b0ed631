// Bodies: a Rigidbody2D's Box2D body, its settings, mass and axis constraints.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    Impl& w = *m_impl;
    rb.m_world = this;
    rb.m_binding = rb.m_spareBinding ? std::move(rb.m_spareBinding) : std::make_unique<BodyBinding>();
    BodyBinding& bb = *rb.m_binding;
    bb = BodyBinding{};
    Pose2D pose = PoseOf(rb.GetTransform());
    if (!IsSane(pose)) pose = {};  // an object placed nowhere starts at the origin
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = ToB2(pose.position);
    def.angle = pose.angle;
    def.linearVelocity = ToB2(Bounded(rb.m_velocity, kMaxSpeed));
    def.angularVelocity = IsSane(rb.m_angularVelocity, kMaxSpeed) ? glm::radians(rb.m_angularVelocity) : 0.0f;
    bb.body = w.world.CreateBody(&def);
    bb.synced = pose;
    w.bodies.push_back({&rb, bb.body});
    ++w.bodyGeneration;
    // Only the colliders below it may take it for their owner.
    for (Collider2D* c : w.colliders)
        if (&c->GetTransform() == &rb.GetTransform() || c->GetTransform().IsChildOf(rb.GetTransform()))
            c->m_binding->ownerKnown = false;
    ApplyBodySettings(rb);
    SyncFromObjects();  // colliders below it join it
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    Impl& w = *m_impl;
    if (!rb.m_binding) return;
    BodyBinding& bb = *rb.m_binding;
    rb.m_velocity = ToGlm(bb.body->GetLinearVelocity());
    rb.m_angularVelocity = glm::degrees(bb.body->GetAngularVelocity());
    for (Collider2D* c : w.colliders) {
        ColliderBinding& cb = *c->m_binding;
        if (cb.resolvedOwner == &rb) cb.ownerKnown = false;  // it falls back to what is above
        if (cb.owner != &rb) continue;
        for (b2Fixture* f : cb.fixtures) bb.body->DestroyFixture(f);
        cb.fixtures.clear();
        cb.owner = nullptr;
        cb.built = false;
    }
    if (bb.joint) w.world.DestroyJoint(bb.joint);
    w.world.DestroyBody(bb.body);
    std::erase_if(w.bodies, [&](const BodySlot& s) { return s.rb == &rb; });
    std::erase(w.pending, &rb);
    std::erase(w.driven, &rb);
    ++w.bodyGeneration;
    rb.m_spareBinding = std::move(rb.m_binding);
    rb.m_world = nullptr;
    SyncFromObjects();  // its colliders fall back to another body or to static scenery
}

namespace {

// Mass, centre and inertia about the centre of a body's fixtures at density 1, summed in double
// precision about the first vertex met: fixtures far from the body's origin do not cancel out.
struct BodyMass {
    double mass = 0.0;
    b2Vec2 center{0.0f, 0.0f};
    double inertia = 0.0;
};

BodyMass MassOf(const b2Body& b, std::vector<MassPart>& parts) {
    using Part = MassPart;
    parts.clear();
    bool haveRef = false;
    double rx = 0.0, ry = 0.0;
    for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
        const b2Shape* shape = f->GetShape();
        if (shape->GetType() == b2Shape::e_circle) {
            const auto* c = static_cast<const b2CircleShape*>(shape);
            if (!haveRef) rx = c->m_p.x, ry = c->m_p.y, haveRef = true;
            const double r = c->m_radius, m = b2_pi * r * r;
            parts.push_back({m, c->m_p.x - rx, c->m_p.y - ry, 0.5 * m * r * r});
        } else if (shape->GetType() == b2Shape::e_polygon) {
            const auto* poly = static_cast<const b2PolygonShape*>(shape);
            if (!haveRef) rx = poly->m_vertices[0].x, ry = poly->m_vertices[0].y, haveRef = true;
            double area = 0.0, cx = 0.0, cy = 0.0, inertia = 0.0;  // about `ref`
            const double ox = poly->m_vertices[0].x - rx, oy = poly->m_vertices[0].y - ry;
            for (int i = 1; i + 1 < poly->m_count; ++i) {
                const double ex1 = poly->m_vertices[i].x - rx - ox, ey1 = poly->m_vertices[i].y - ry - oy;
                const double ex2 = poly->m_vertices[i + 1].x - rx - ox,
                             ey2 = poly->m_vertices[i + 1].y - ry - oy;
                const double d = ex1 * ey2 - ey1 * ex2, a = 0.5 * d;
                area += a;
                cx += a * (ex1 + ex2) / 3.0;
                cy += a * (ey1 + ey2) / 3.0;
                const double intx2 = ex1 * ex1 + ex2 * ex1 + ex2 * ex2;
                const double inty2 = ey1 * ey1 + ey2 * ey1 + ey2 * ey2;
                inertia += (0.25 / 3.0 * d) * (intx2 + inty2);  // about the first vertex
            }
            if (!(area > 0.0)) continue;
            cx /= area;
            cy /= area;
            const double aboutCenter = inertia - area * (cx * cx + cy * cy);
            parts.push_back({area, cx + ox, cy + oy, std::max(0.0, aboutCenter)});
        }
    }
    BodyMass out;
    double cx = 0.0, cy = 0.0;
    for (const Part& p : parts) {
        out.mass += p.mass;
        cx += p.mass * p.cx;
        cy += p.mass * p.cy;
    }
    if (!(out.mass > 0.0) || !std::isfinite(out.mass)) return {};
    cx /= out.mass;
    cy /= out.mass;
    for (const Part& p : parts)
        out.inertia += p.inertia + p.mass * ((p.cx - cx) * (p.cx - cx) + (p.cy - cy) * (p.cy - cy));
    out.center.Set(static_cast<float>(cx + rx), static_cast<float>(cy + ry));
    return out;
}

// Box2D's own mass computation sums inertia about the body's origin and takes the centre's share
// away again, which cancels to a non-positive inertia (an assertion) for fixtures far from the
// origin. Fixtures are made without density, and the mass comes from MassOf, handed over so
// that Box2D's subtraction leaves a positive inertia whatever the input.
void ApplyMass(BodyBinding& bb, b2Body& b, bool useAutoMass, float mass, std::vector<MassPart>& parts) {
    const BodyMass computed = MassOf(b, parts);
    bb.autoMass = static_cast<float>(computed.mass);
    if (b.GetType() != b2_dynamicBody) return;
    b2MassData md;
    md.mass = useAutoMass ? bb.autoMass : std::max(mass, 1e-4f);
    md.center = computed.mass > 0.0 ? computed.center : b2Vec2_zero;
    md.I = 0.0f;
    if (computed.mass > 0.0 && md.mass > 0.0f && !b.IsFixedRotation()) {
        // A radius of gyration of at least a millimetre keeps the turn from a push finite.
        const double about = std::max(computed.inertia * md.mass / computed.mass, 1e-6 * md.mass);
        const float shift = md.mass * b2Dot(md.center, md.center);
        // A margin far above Box2D's rounding of `shift` (which may differ from ours).
        const float inertia = std::max(static_cast<float>(about), 1e-5f * shift);
        md.I = shift + inertia;
        if (!std::isfinite(md.I) || !(md.I - shift > 0.0f)) {
            md.I = 0.0f;  // no turning at all rather than an assertion
        }
    }
    b.SetMassData(&md);
}

}  // namespace

void RebuildJoint(b2World& world, b2Body& ground, BodyBinding& bb, RigidbodyConstraints2D cons,
                  bool dynamic) {
    if (bb.joint) {
        world.DestroyJoint(bb.joint);
        bb.joint = nullptr;
    }
    if (!dynamic) return;
    const bool fx = HasConstraint(cons, RigidbodyConstraints2D::FreezePositionX);
    const bool fy = HasConstraint(cons, RigidbodyConstraints2D::FreezePositionY);
    if (fx && fy) {
        b2RevoluteJointDef def;
        def.Initialize(&ground, bb.body, bb.body->GetPosition());
        bb.joint = world.CreateJoint(&def);
    } else if (fx || fy) {
        // A wheel joint without a spring: slides along one axis, turns freely.
        b2WheelJointDef def;
        def.Initialize(&ground, bb.body, bb.body->GetPosition(),
                       fx ? b2Vec2(0.0f, 1.0f) : b2Vec2(1.0f, 0.0f));
        def.stiffness = 0.0f;
        def.damping = 0.0f;
        bb.joint = world.CreateJoint(&def);
    }
}

void PhysicsWorld::RefreshMass(Rigidbody2D& rb) {
    if (rb.m_binding)
        ApplyMass(*rb.m_binding, *rb.m_binding->body, rb.m_useAutoMass, rb.m_mass, m_impl->massParts);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody2D& rb) {
    if (!rb.m_binding) return;
    Impl& w = *m_impl;
    BodyBinding& bb = *rb.m_binding;
    b2Body& b = *bb.body;
    const bool frozenAll = HasConstraint(rb.m_constraints, RigidbodyConstraints2D::FreezeAll);
    const b2BodyType type = (rb.IsKinematic() || frozenAll) ? b2_kinematicBody : b2_dynamicBody;
    if (b.GetType() != type) b.SetType(type);
    if (frozenAll) {
        b.SetLinearVelocity(b2Vec2_zero);
        b.SetAngularVelocity(0.0f);
    }
    const bool fixedRotation = HasConstraint(rb.m_constraints, RigidbodyConstraints2D::FreezeRotation);
    if (b.IsFixedRotation() != fixedRotation) b.SetFixedRotation(fixedRotation);
    if (fixedRotation) b.SetAngularVelocity(0.0f);  // fixed rotation alone keeps an old spin
    b.SetBullet(rb.m_detection == CollisionDetectionMode2D::Continuous);
    b.SetLinearDamping(std::max(0.0f, rb.m_drag));
    b.SetAngularDamping(std::max(0.0f, rb.m_angularDrag));
    b.SetGravityScale(rb.m_gravityScale);
    ApplyMass(bb, b, rb.m_useAutoMass, rb.m_mass, w.massParts);
    RebuildJoint(w.world, *w.ground, bb, rb.m_constraints, type == b2_dynamicBody);
    if (b.IsEnabled() != rb.m_simulated) b.SetEnabled(rb.m_simulated);
    b.SetAwake(true);
}

}  // namespace engine
