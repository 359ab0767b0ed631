#include "engine/physics/PhysicsWorld.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "PhysicsInternal.h"
#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/SafeInvoke.h"
#include "engine/physics/ConvexDecomposition.h"

namespace engine {
namespace {

glm::mat2 Rotation(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return glm::mat2(c, s, -s, c);  // column-major
}

bool Near(const glm::mat2& a, const glm::mat2& b, float eps) {
    return std::abs(a[0][0] - b[0][0]) <= eps && std::abs(a[0][1] - b[0][1]) <= eps &&
           std::abs(a[1][0] - b[1][0]) <= eps && std::abs(a[1][1] - b[1][1]) <= eps;
}

bool IsGoingAway(const GameObject& go) {
    for (const Transform* t = &go.GetTransform(); t; t = t->GetParent())
        if (t->GetGameObject().IsDestroyPending()) return true;
    return false;
}

uint64_t PairKey(const Collider2D& a, const Collider2D& b) {
    const auto ia = static_cast<uint32_t>(a.GetInstanceID()), ib = static_cast<uint32_t>(b.GetInstanceID());
    return ia < ib ? (uint64_t(ia) << 32 | ib) : (uint64_t(ib) << 32 | ia);
}

// Box2D sweeps bullets against every dynamic body, which is ruinous for a pile of resting
// lines; a continuous body is swept only in steps where it moves far enough to pass through a
// thin shape (gravity's pull in the coming step included).
bool NeedsSweep(const b2Body& b, float dt) {
    constexpr float kThinTravel = 0.02f;
    const b2Vec2 v = b.GetLinearVelocity();
    const float speed = v.Length() + std::abs(b.GetGravityScale()) * 9.81f * dt;
    return speed * dt > kThinTravel || std::abs(b.GetAngularVelocity()) * dt > 0.05f;
}

glm::vec2 BodyVelocity(b2Fixture* f) {
    return ToGlm(f->GetBody()->GetLinearVelocity());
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
}

// ---------------------------------------------------------------- contacts

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb || ca == cb) return;
    const uint64_t key = PairKey(*ca, *cb);
    if (auto it = m_impl.pairIndex.find(key); it != m_impl.pairIndex.end()) {
        ContactPair& p = m_impl.pairs[it->second];
        ++p.touching;
        return;
    }
    const bool swap = ca->GetInstanceID() > cb->GetInstanceID();
    ContactPair p;
    p.a = swap ? cb : ca;
    p.b = swap ? ca : cb;
    p.key = key;
    p.touching = 1;
    p.trigger = fa->IsSensor() || fb->IsSensor();
    const glm::vec2 rel = BodyVelocity(fb) - BodyVelocity(fa);
    p.enterRelativeVelocity = swap ? -rel : rel;
    m_impl.pairIndex.emplace(key, m_impl.pairs.size());
    m_impl.pairs.push_back(p);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    if (auto it = m_impl.pairIndex.find(PairKey(*ca, *cb)); it != m_impl.pairIndex.end()) {
        ContactPair& p = m_impl.pairs[it->second];
        p.touching = std::max(0, p.touching - 1);
    }
}

// ---------------------------------------------------------------- world

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world forget it.
    for (Collider2D* c : m_impl->colliders) {
        c->m_world = nullptr;
        c->m_binding.reset();
    }
    for (Rigidbody2D* b : m_impl->bodies) {
        b->m_world = nullptr;
        b->m_binding.reset();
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
    m_impl->world.SetGravity(ToB2(gravity));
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

// ---------------------------------------------------------------- bodies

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

}  // namespace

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

// ---------------------------------------------------------------- colliders

namespace {

Rigidbody2D* ResolveOwner(const Collider2D& c) {
    for (const Transform* t = &c.GetTransform(); t; t = t->GetParent())
        for (const auto& comp : t->GetGameObject().GetComponents())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
                rb && rb->IsActiveAndEnabled() && rb->GetAttachedWorld())
                return rb;
    return nullptr;
}

}  // namespace

void PhysicsWorld::AddCollider(Collider2D& c) {
    c.m_world = this;
    c.m_binding = std::make_unique<ColliderBinding>();
    m_impl->colliders.push_back(&c);
    SyncCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
    if (!c.m_binding) return;
    DestroyFixtures(c);
    ColliderBinding& cb = *c.m_binding;
    if (cb.staticBody) m_impl->world.DestroyBody(cb.staticBody);
    std::erase(m_impl->colliders, &c);
    c.m_binding.reset();
    c.m_world = nullptr;
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    ColliderBinding& cb = *c.m_binding;
    for (b2Fixture* f : cb.fixtures) f->GetBody()->DestroyFixture(f);
    cb.fixtures.clear();
    cb.built = false;
}

void PhysicsWorld::BuildFixtures(Collider2D& c) {
    Impl& w = *m_impl;
    const bool bound = c.m_binding && (!c.m_binding->owner || c.m_binding->owner->m_binding);
    ENGINE_ASSERT(bound, "fixtures built for a collider whose physics bindings are missing");
    if (!bound) return;
    ColliderBinding& cb = *c.m_binding;
    DestroyFixtures(c);
    b2Body* body = cb.owner ? cb.owner->m_binding->body : cb.staticBody;
    const Pose2D frame{ToGlm(body->GetPosition()), body->GetAngle()};
    RelativeMatrix(c.GetTransform(), frame, cb.linear, cb.translation);
    cb.layer = c.GetGameObject().GetLayer();
    cb.filterGeneration = w.filterGeneration;
    cb.shapeDirty = false;
    cb.built = true;

    const PhysicsMaterial2D material = c.m_material ? *c.m_material : PhysicsMaterial2D{};
    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = material.friction;
    def.restitution = material.bounciness;
    def.isSensor = c.m_isTrigger;
    def.filter.categoryBits = static_cast<uint16_t>(1u << cb.layer);
    def.filter.maskBits = static_cast<uint16_t>(w.layerMasks[cb.layer]);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);

    const float scale = std::max(glm::length(cb.linear[0]), glm::length(cb.linear[1]));
    w.shapes.clear();
    c.GetShapes(w.shapes);
    std::vector<glm::vec2>& pts = w.outline;
    for (const LocalShape& s : w.shapes) {
        if (s.radius > 0.0f) {
            const float r = s.radius * scale;
            if (!(r >= 0.001f) || !std::isfinite(r)) continue;
            b2CircleShape circle;
            circle.m_p = ToB2(cb.linear * s.center + cb.translation);
            circle.m_radius = r;
            def.shape = &circle;
            cb.fixtures.push_back(body->CreateFixture(&def));
            continue;
        }
        pts.clear();
        for (const glm::vec2& p : s.points) pts.push_back(cb.linear * p + cb.translation);
        if (SignedArea(pts) < 0.0f) std::reverse(pts.begin(), pts.end());
        // Box2D aborts on degenerate polygons: only checked pieces get through.
        if (!IsSafeConvexPiece(pts)) continue;
        b2Vec2 v[b2_maxPolygonVertices];
        for (size_t i = 0; i < pts.size(); ++i) v[i] = ToB2(pts[i]);
        b2PolygonShape poly;
        poly.Set(v, static_cast<int32>(pts.size()));
        def.shape = &poly;
        cb.fixtures.push_back(body->CreateFixture(&def));
    }
    if (cb.owner) ApplyBodySettings(*cb.owner);
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
    Impl& w = *m_impl;
    ColliderBinding& cb = *c.m_binding;
    // The owner is looked up again when bodies come or go or the collider changes parent.
    const Transform* parent = c.GetTransform().GetParent();
    if (cb.ownerGeneration != w.bodyGeneration || cb.parent != parent) {
        cb.resolvedOwner = ResolveOwner(c);
        cb.ownerGeneration = w.bodyGeneration;
        cb.parent = parent;
    }
    Rigidbody2D* owner = cb.resolvedOwner;
    if (owner != cb.owner || !cb.built) {
        DestroyFixtures(c);
        cb.owner = owner;
        cb.shapeDirty = true;
    }
    if (owner) {
        if (cb.staticBody) {
            w.world.DestroyBody(cb.staticBody);
            cb.staticBody = nullptr;
        }
    } else {
        const Pose2D pose = PoseOf(c.GetTransform());
        if (!cb.staticBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(pose.position);
            def.angle = pose.angle;
            cb.staticBody = w.world.CreateBody(&def);
        } else if (ToGlm(cb.staticBody->GetPosition()) != pose.position ||
                   cb.staticBody->GetAngle() != pose.angle) {
            cb.staticBody->SetTransform(ToB2(pose.position), pose.angle);
        }
    }
    if (!cb.shapeDirty) {
        b2Body* body = owner ? owner->m_binding->body : cb.staticBody;
        glm::mat2 linear;
        glm::vec2 translation;
        RelativeMatrix(c.GetTransform(), {ToGlm(body->GetPosition()), body->GetAngle()}, linear, translation);
        if (!Near(linear, cb.linear, 1e-4f) || glm::length(translation - cb.translation) > 1e-4f)
            cb.shapeDirty = true;
    }
    if (cb.shapeDirty) {
        BuildFixtures(c);
        return;
    }
    const int layer = c.GetGameObject().GetLayer();
    if (layer != cb.layer || cb.filterGeneration != w.filterGeneration) {
        cb.layer = layer;
        cb.filterGeneration = w.filterGeneration;
        b2Filter filter;
        filter.categoryBits = static_cast<uint16_t>(1u << layer);
        filter.maskBits = static_cast<uint16_t>(w.layerMasks[layer]);
        for (b2Fixture* f : cb.fixtures) f->SetFilterData(filter);
    }
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::SyncFromObjects() {
    Impl& w = *m_impl;
    ENGINE_ASSERT(!w.world.IsLocked(), "the physics world was changed during its step");
    if (w.world.IsLocked()) return;
    for (Rigidbody2D* rb : w.bodies) {
        BodyBinding& bb = *rb->m_binding;
        const Pose2D pose = PoseOf(rb->GetTransform());
        if (pose != bb.synced) {
            // Moved by game code: the body follows.
            bb.body->SetTransform(ToB2(pose.position), pose.angle);
            bb.synced = pose;
            bb.body->SetAwake(true);
            if (bb.joint)
                RebuildJoint(w.world, *w.ground, bb, rb->m_constraints, bb.body->GetType() == b2_dynamicBody);
        }
    }
    for (size_t i = 0; i < w.colliders.size(); ++i) SyncCollider(*w.colliders[i]);
}

void PhysicsWorld::FixedStep(float fixedDt) {
    Impl& w = *m_impl;
    if (!(fixedDt > 0.0f)) return;
    w.lastStep = fixedDt;
    SyncFromObjects();
    for (Rigidbody2D* rb : w.bodies) {
        BodyBinding& bb = *rb->m_binding;
        b2Body& b = *bb.body;
        if (rb->m_detection == CollisionDetectionMode2D::Continuous) b.SetBullet(NeedsSweep(b, fixedDt));
        if (bb.hasForce) {
            b.ApplyForceToCenter(ToB2(bb.pendingForce), true);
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
                b.SetLinearVelocity(ToB2((bb.moveTarget - ToGlm(b.GetPosition())) / fixedDt));
                b.SetAwake(true);
            }
        }
    }

    w.world.Step(fixedDt, kVelocityIterations, kPositionIterations);

    for (Rigidbody2D* rb : w.bodies) {
        BodyBinding& bb = *rb->m_binding;
        b2Body& b = *bb.body;
        if (bb.moving) {
            bb.moving = false;
            b.SetGravityScale(rb->m_gravityScale);
            b.SetLinearDamping(std::max(0.0f, rb->m_drag));
            b.SetLinearVelocity(ToB2(bb.savedVelocity));
        }
        const Pose2D now{ToGlm(b.GetPosition()), b.GetAngle()};
        if (!b.IsEnabled() || b.GetType() == b2_staticBody) continue;
        Transform& t = rb->GetTransform();
        const glm::vec3 p = t.GetPosition();
        if (now.position != bb.synced.position) t.SetPosition({now.position, p.z});
        if (std::abs(std::remainder(now.angle - bb.synced.angle, glm::two_pi<float>())) > 1e-7f) {
            const glm::vec3 e = t.GetEulerAngles();
            t.SetEulerAngles({e.x, e.y, glm::degrees(now.angle)});
        }
        bb.synced = PoseOf(t);
    }
    DeliverContacts();
}

void PhysicsWorld::DeliverContacts() {
    Impl& w = *m_impl;
    w.deliveries.clear();
    bool removed = false;
    for (ContactPair& p : w.pairs) {
        Collider2D* a = p.a.Get();
        Collider2D* b = p.b.Get();
        if (!a || !b) {
            p.dead = true;
            removed = true;
            continue;
        }
        if (p.touching == 0 && p.entered) {
            p.dead = true;
            removed = true;
            continue;
        }
        Delivery d;
        d.a = p.a;
        d.b = p.b;
        d.trigger = p.trigger;
        d.enter = !p.entered;
        d.relativeVelocity = p.enterRelativeVelocity;
        if (!d.enter) {
            auto velocity = [](Collider2D& c) {
                Rigidbody2D* rb = c.GetAttachedRigidbody();
                return rb ? rb->GetVelocity() : glm::vec2(0.0f);
            };
            d.relativeVelocity = velocity(*b) - velocity(*a);
        }
        p.entered = true;
        if (p.touching == 0) {  // began and ended within one step: entered once, then gone
            p.dead = true;
            removed = true;
        }
        w.deliveries.push_back(d);
    }
    if (removed) {
        std::erase_if(w.pairs, [](const ContactPair& p) { return p.dead; });
        w.pairIndex.clear();
        for (size_t i = 0; i < w.pairs.size(); ++i) w.pairIndex.emplace(w.pairs[i].key, i);
    }

    for (Delivery& d : w.deliveries) Deliver(d);
}

namespace {

bool IsPhysicsPart(const Component& c) {
    return dynamic_cast<const Collider2D*>(&c) || dynamic_cast<const Rigidbody2D*>(&c);
}

// The touching points between a and b now, normals from a to b.
void GatherPoints(Collider2D& a, Collider2D& b, Delivery& d) {
    d.pointCount = 0;
    if (!a.GetAttachedWorld()) return;
    b2Body* body = nullptr;
    if (Rigidbody2D* rb = a.GetAttachedRigidbody(); rb && rb->GetAttachedWorld())
        body = PhysicsAccess::BodyOf(*rb);
    else
        body = PhysicsAccess::StaticBodyOf(a);
    if (!body) return;
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        Collider2D* ca = ColliderOf(c->GetFixtureA());
        Collider2D* cb = ColliderOf(c->GetFixtureB());
        float flip = 1.0f;
        if (ca == &b && cb == &a)
            flip = -1.0f;
        else if (!(ca == &a && cb == &b))
            continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        for (int k = 0; k < c->GetManifold()->pointCount && d.pointCount < Collision2D::kMaxContacts; ++k)
            d.points[d.pointCount++] = {ToGlm(wm.points[k]), flip * ToGlm(wm.normal), wm.separations[k]};
    }
}

}  // namespace

void PhysicsWorld::Deliver(Delivery& d) {
    auto alive = [&] {
        Collider2D* a = d.a.Get();
        Collider2D* b = d.b.Get();
        return a && b && a->m_binding && b->m_binding && !a->IsDestroyPending() && !b->IsDestroyPending() &&
               !IsGoingAway(a->GetGameObject()) && !IsGoingAway(b->GetGameObject());
    };
    if (!alive()) return;

    bool pointsReady = false;
    auto notify = [&](Collider2D& self, Collider2D& other, bool selfIsA) {
        Collision2D col;
        bool filled = false;
        // Contact points cost a manifold per contact: made only for someone who listens.
        auto fill = [&] {
            if (filled || d.trigger) return;
            filled = true;
            if (!pointsReady) {
                GatherPoints(*d.a.Get(), *d.b.Get(), d);
                pointsReady = true;
            }
            col.collider = &other;
            col.otherCollider = &self;
            col.gameObject = &other.GetGameObject();
            col.rigidbody = other.GetAttachedRigidbody();
            col.otherRigidbody = self.GetAttachedRigidbody();
            col.relativeVelocity = selfIsA ? d.relativeVelocity : -d.relativeVelocity;
            col.contactCount = d.pointCount;
            for (int i = 0; i < d.pointCount; ++i) {
                col.contactBuffer[i] = d.points[i];
                // Stored from a to b; the receiver sees it from the other side towards itself.
                if (selfIsA) col.contactBuffer[i].normal = -col.contactBuffer[i].normal;
            }
        };
        GameObject* targets[2] = {&self.GetGameObject(), nullptr};
        if (Rigidbody2D* rb = self.GetAttachedRigidbody(); rb && &rb->GetGameObject() != targets[0])
            targets[1] = &rb->GetGameObject();
        for (GameObject* go : targets) {
            if (!go) continue;
            const size_t count = go->GetComponents().size();
            for (size_t i = 0; i < count && i < go->GetComponents().size(); ++i) {
                if (!alive()) return;
                Component* comp = go->GetComponents()[i].get();
                if (comp->IsDestroyPending() || !comp->IsActiveAndEnabled() || IsPhysicsPart(*comp)) continue;
                fill();
                if (d.trigger) {
                    if (d.enter)
                        SafeInvoke(*comp, "OnTriggerEnter2D", [&] { comp->OnTriggerEnter2D(other); });
                    else
                        SafeInvoke(*comp, "OnTriggerStay2D", [&] { comp->OnTriggerStay2D(other); });
                } else if (d.enter) {
                    SafeInvoke(*comp, "OnCollisionEnter2D", [&] { comp->OnCollisionEnter2D(col); });
                } else {
                    SafeInvoke(*comp, "OnCollisionStay2D", [&] { comp->OnCollisionStay2D(col); });
                }
            }
        }
    };
    notify(*d.a.Get(), *d.b.Get(), true);
    if (alive()) notify(*d.b.Get(), *d.a.Get(), false);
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
    const float len = glm::length(direction);
    if (!(len > 1e-9f) || !(distance > 0.0f)) {
        Collider2D* c = OverlapPoint(origin, layerMask);
        if (!c) return std::nullopt;
        return RaycastHit2D{c, c->GetAttachedRigidbody(), origin, glm::vec2(0.0f), 0.0f, 0.0f};
    }
    SyncFromObjects();
    const float reach = std::isfinite(distance) ? distance : 1e4f;
    const glm::vec2 end = origin + direction / len * reach;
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
