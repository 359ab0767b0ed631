// Bodies: a Rigidbody2D's Box2D body, its settings, mass and axis constraints.
#include <algorithm>

#include <glm/trigonometric.hpp>

#include "PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    Impl& w = *m_impl;
    rb.m_world = this;
    rb.m_binding = std::make_unique<BodyBinding>();
    BodyBinding& bb = *rb.m_binding;
    const Pose2D pose = PoseOf(rb.GetTransform());
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = ToB2(pose.position);
    def.angle = pose.angle;
    def.linearVelocity = ToB2(rb.m_velocity);
    def.angularVelocity = glm::radians(rb.m_angularVelocity);
    bb.body = w.world.CreateBody(&def);
    bb.synced = pose;
    w.bodies.push_back(&rb);
    ++w.bodyGeneration;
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
        if (cb.owner != &rb) continue;
        for (b2Fixture* f : cb.fixtures) bb.body->DestroyFixture(f);
        cb.fixtures.clear();
        cb.owner = nullptr;
        cb.built = false;
    }
    if (bb.joint) w.world.DestroyJoint(bb.joint);
    w.world.DestroyBody(bb.body);
    std::erase(w.bodies, &rb);
    ++w.bodyGeneration;
    rb.m_binding.reset();
    rb.m_world = nullptr;
    SyncFromObjects();  // its colliders fall back to another body or to static scenery
}

namespace {

void ApplyMass(Rigidbody2D& rb, b2Body& b, bool useAutoMass, float mass) {
    (void)rb;
    if (b.GetType() != b2_dynamicBody) return;
    b.ResetMassData();
    if (useAutoMass) return;
    b2MassData md;
    b.GetMassData(&md);
    const float m = std::max(mass, 1e-4f);
    if (md.mass > 0.0f && b.GetFixtureList()) {
        md.I *= m / md.mass;
    } else {
        md.I = 0.0f;
        md.center.SetZero();
    }
    md.mass = m;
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
    ApplyMass(rb, b, rb.m_useAutoMass, rb.m_mass);
    RebuildJoint(w.world, *w.ground, bb, rb.m_constraints, type == b2_dynamicBody);
    if (b.IsEnabled() != rb.m_simulated) b.SetEnabled(rb.m_simulated);
    b.SetAwake(true);
}

}  // namespace engine
