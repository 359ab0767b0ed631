#include "engine/physics/PhysicsWorld.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include <box2d/b2_distance.h>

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

// What two lines closing on each other may travel against each other in a step and still be
// pushed apart the way they came: their two skins and half of each one's core (a line is 5 cm
// wide with its skin), less a centimetre to spare. No moving body in play is thinner than a line.
constexpr float kPairCrossing = 2.0f * kLineHalfWidth - 0.01f;

// The farthest a point of `box` lies from `centre`.
float FarCorner(const b2AABB& box, const b2Vec2& centre) {
    return b2Vec2(std::max(std::abs(box.lowerBound.x - centre.x), std::abs(box.upperBound.x - centre.x)),
                  std::max(std::abs(box.lowerBound.y - centre.y), std::abs(box.upperBound.y - centre.y)))
        .Length();
}

// How far apart two boxes are (0 when they overlap).
float BoxGap(const b2AABB& a, const b2AABB& b) {
    return b2Vec2(std::max({0.0f, b.lowerBound.x - a.upperBound.x, a.lowerBound.x - b.upperBound.x}),
                  std::max({0.0f, b.lowerBound.y - a.upperBound.y, a.lowerBound.y - b.upperBound.y}))
        .Length();
}

// What a fast body may meet in the coming step within a box about it: static or kinematic
// scenery (Box2D's continuous physics sweeps every moving body against it), any moving body, and
// whether it closes on a moving piece faster than the two can cross: its travel along the line
// between their nearest points in the step (their relative speed, the body's own turn at its
// rim, gravity's pull and push, the other's turn at its piece) would take it deeper into the
// piece than the two can be pushed back out the way they came. Only a sweep of one of the two as a bullet
// catches that; bodies that fall or slide together, or pass beside each other, need none. Sensors and layers
// that do not collide with the body's own are passed over.
class WithinReach : public b2QueryCallback {
public:
    // What makes the body a bullet: nothing (it is not to be swept against moving bodies),
    // closing on one faster than the two can cross, or, for one that touches moving bodies and
    // is not carried by them, closing so fast that it would end the step deeper in the other than
    // the two can be pushed back out.
    enum class Want { Nothing, Closing, Piercing };
    WithinReach(const b2Body& self, const std::vector<PieceBox>& pieces, float selfReach, float dt, Want want)
        : m_self(self), m_pieces(pieces), m_selfReach(selfReach), m_dt(dt), m_want(want) {
        for (const PieceBox& p : pieces) {
            m_category |= p.fixture->GetFilterData().categoryBits;
            m_mask |= p.fixture->GetFilterData().maskBits;
        }
    }
    bool ReportFixture(b2Fixture* f) override {
        const b2Filter& filter = f->GetFilterData();
        const b2Body& other = *f->GetBody();
        if (&other == &m_self || f->IsSensor() || !(filter.categoryBits & m_mask) ||
            !(filter.maskBits & m_category))
            return true;
        if (other.GetType() != b2_dynamicBody) {
            scenery = true;
        } else {
            moving = true;
            if (!closing && m_want != Want::Nothing) closing = Closes(*f);
        }
        return !(scenery && (closing || m_want == Want::Nothing));
    }
    bool scenery = false, moving = false, closing = false;

private:
    bool Closes(const b2Fixture& theirs) const {
        const b2Body& other = *theirs.GetBody();
        const b2Vec2 rel = m_self.GetLinearVelocity() - other.GetLinearVelocity();
        for (int32 i = 0; i < theirs.GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            theirs.GetShape()->ComputeAABB(&box, other.GetTransform(), i);
            const float turns = m_selfReach + std::abs(other.GetAngularVelocity()) * m_dt *
                                                  FarCorner(box, other.GetWorldCenter());
            const float travel = rel.Length() * m_dt + turns;
            if (travel <= kPairCrossing) return false;
            for (const PieceBox& mine : m_pieces) {
                if (BoxGap(mine.box, box) >= travel) continue;
                b2DistanceInput in;
                in.proxyA.Set(mine.fixture->GetShape(), mine.child);
                in.proxyB.Set(theirs.GetShape(), i);
                in.transformA = m_self.GetTransform();
                in.transformB = other.GetTransform();
                in.useRadii = true;
                b2SimplexCache cache;
                cache.count = 0;
                b2DistanceOutput out;
                b2Distance(&out, &cache, &in);
                if (out.distance >= travel) continue;
                b2Vec2 n = out.pointB - out.pointA;
                // Overlapping or all but touching: the solver's to keep apart.
                if (n.Normalize() <= b2_linearSlop) continue;
                const float along = std::max(0.0f, b2Dot(rel, n)) * m_dt + turns;
                if (along > kPairCrossing && out.distance < along &&
                    (m_want == Want::Closing || along - out.distance > kPairCrossing))
                    return true;
            }
        }
        return false;
    }

    const b2Body& m_self;
    const std::vector<PieceBox>& m_pieces;
    float m_selfReach;  // the body's own turn at its rim, gravity's pull and its push in the step
    float m_dt;
    Want m_want;
    uint16 m_category = 0, m_mask = 0;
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

bool IsSolid(const b2Contact& c) {
    return c.IsTouching() && !c.GetFixtureA()->IsSensor() && !c.GetFixtureB()->IsSensor();
}

// Whether a body touches anything. A discrete body is not swept while it does.
bool TouchesAnything(const b2Body& b) {
    for (const b2ContactEdge* e = b.GetContactList(); e; e = e->next)
        if (IsSolid(*e->contact)) return true;
    return false;
}

// How a body touches other moving bodies: not at all, carried by one (moving with it, slower
// against it in a step than two lines can cross, the other not behind it pushing it on: riding
// on a falling stroke, falling beside one), or only as one thrown through what it grazes or
// driven on by one behind it. What carries a body keeps it out of what lies ahead, and a sweep
// of such a body makes Box2D solve impact after impact across a pile (its worst case).
enum class MovingTouch { None, Carried, Free };
MovingTouch MovingTouchOf(const b2Body& b, float dt) {
    const b2Vec2 v = b.GetLinearVelocity();
    MovingTouch touch = MovingTouch::None;
    for (const b2ContactEdge* e = b.GetContactList(); e; e = e->next) {
        if (e->other->GetType() != b2_dynamicBody || !IsSolid(*e->contact)) continue;
        touch = MovingTouch::Free;
        if ((v - e->other->GetLinearVelocity()).Length() * dt > kPairCrossing) continue;
        b2WorldManifold m;
        e->contact->GetWorldManifold(&m);
        // The normal points from fixture A's body to B's: turned to point from the other to b.
        const b2Vec2 fromOther = e->contact->GetFixtureB()->GetBody() == &b ? m.normal : -m.normal;
        if (b2Dot(fromOther, v) <= 0.5f * v.Length()) return MovingTouch::Carried;
    }
    return touch;
}

// A bullet's touches with other moving bodies when the step begins are the contact solver's alone
// in the step (only one not carried by what it touches has any).
void PassOverMovingTouches(const b2Body& b, PassedTouches& passed) {
    for (const b2ContactEdge* e = b.GetContactList(); e; e = e->next)
        if (e->other->GetType() == b2_dynamicBody && IsSolid(*e->contact)) passed.Add(*e->contact);
}

// The sweeps a body needs in the coming step: none unless it may move far enough to pass
// through a thin shape (a finished line; gravity's pull and `push`, the speed a force for the
// step adds, included) and has something within that reach. Against scenery Box2D's world-wide
// continuous physics does it; against another moving body only a bullet is swept, and Box2D's
// own default leaves moving bodies unswept against each other. So a body is made a bullet only in
// the steps where it closes on another moving body faster than the two can cross and nothing it
// touches carries it (sweeping the bodies of a pile that move together makes Box2D solve impact
// after impact: its worst case); a stroke thrown onto a pile still forming, grazing or driving
// strokes on its way, is swept, what it touches left to the contact solver (PassedTouches). A pile at rest, a
// stroke falling onto the floor or a shot flying through empty air costs no bullet.
struct SweepNeed {
    bool world = false;
    bool bullet = false;
};

// How far any point of a body may get in the coming step: 0 for one that cannot get past what
// a thin shape forgives, or has nothing to sweep (static, asleep, without fixtures).
float StepReach(const b2Body& b, float dt, float push) {
    // No body in play reaches further than this from its centre: a slower turn needs no sweep.
    constexpr float kLargestRim = 10.0f;
    if (b.GetType() == b2_staticBody || !b.IsAwake() || !b.GetFixtureList()) return 0.0f;
    const float linear = LinearReach(b, dt, push);
    const float turn = std::abs(b.GetAngularVelocity()) * dt;
    if (linear + turn * kLargestRim <= kThinTravel) return 0.0f;
    const b2AABB bounds = BoundsOf(b);
    // The turn carried to the rim of the body.
    const float reach = linear + turn * 0.5f * (bounds.upperBound - bounds.lowerBound).Length();
    if (reach <= kThinTravel) return 0.0f;
    if (const float radius = RoundRadius(b); radius > 0.0f && reach <= radius + kLineDepthToSpare)
        return 0.0f;
    return reach;
}

// `reach` from StepReach; `othersReach`, the most any other body may get in the step, so that
// two fast bodies closing on each other see each other in time. `pieces` is scratch room.
SweepNeed NeedsOf(const b2World& world, const b2Body& b, float dt, float push, float reach, float othersReach,
                  CollisionDetectionMode2D mode, std::vector<PieceBox>& pieces) {
    if (!(reach > 0.0f)) return {};
    pieces.clear();
    b2AABB bounds;
    bounds.lowerBound = bounds.upperBound = b.GetPosition();
    for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            PieceBox& p = pieces.emplace_back(PieceBox{f, i, {}});
            f->GetShape()->ComputeAABB(&p.box, b.GetTransform(), i);
            bounds.Combine(p.box);
        }
    }
    const bool dynamic = b.GetType() == b2_dynamicBody;
    const float selfReach = std::abs(b.GetAngularVelocity()) * dt * FarCorner(bounds, b.GetWorldCenter()) +
                            (dynamic ? (push + std::abs(b.GetGravityScale()) * 9.81f * dt) * dt : 0.0f);
    using Want = WithinReach::Want;
    const bool discrete = mode == CollisionDetectionMode2D::Discrete;
    const Want want = !dynamic || (discrete && TouchesAnything(b)) ? Want::Nothing : Want::Closing;
    const float m = reach + othersReach + b2_aabbExtension;
    bounds.lowerBound -= b2Vec2(m, m);
    bounds.upperBound += b2Vec2(m, m);
    WithinReach query(b, pieces, selfReach, dt, want);
    world.QueryAABB(&query, bounds);
    if (!dynamic) return {query.moving, false};
    // What it presses on may in turn be pressed into scenery: the world is swept for that too.
    SweepNeed need{query.scenery || query.moving, query.closing};
    if (need.bullet && !discrete) {
        // How it touches moving bodies is looked at only for one that closes on another.
        if (const MovingTouch touch = MovingTouchOf(b, dt); touch == MovingTouch::Carried) {
            need.bullet = false;
        } else if (touch == MovingTouch::Free) {
            WithinReach deeper(b, pieces, selfReach, dt, Want::Piercing);
            world.QueryAABB(&deeper, bounds);
            need.bullet = deeper.closing;
        }
    }
    return need;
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
    sweepPieces.reserve(256);
    passedTouches.Reserve(256);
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
    // Forces and driven moves first: the sweeps decided next see the speeds the step will use.
    ApplyForcesAndMoves(fixedDt);
    w.world.SetContinuousPhysics(DecideSweeps(fixedDt));

    w.world.Step(fixedDt, kVelocityIterations, kPositionIterations);
    w.passedTouches.End();

    EndDrivenMoves();
    WriteBackPoses();
    DeliverContacts();
}

void PhysicsWorld::ApplyForcesAndMoves(float fixedDt) {
    Impl& w = *m_impl;
    for (Rigidbody2D* rb : w.pending) {
        BodyBinding& bb = *rb->m_binding;
        b2Body& b = *bb.body;
        if (bb.hasForce) {
            const glm::vec2 force = Bounded(bb.pendingForce, kMaxPush);
            b.ApplyForceToCenter(ToB2(force), true);
            bb.stepPush = b.GetMass() > 0.0f ? glm::length(force) / b.GetMass() * fixedDt : 0.0f;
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
}

bool PhysicsWorld::DecideSweeps(float fixedDt) {
    Impl& w = *m_impl;
    // A body asleep and not a bullet has nothing to sweep: one look at its flags.
    float largestReach = 0.0f;
    for (BodySlot& slot : w.bodies) {
        b2Body& b = *slot.body;
        BodyBinding& bb = *slot.rb->m_binding;
        slot.wasAwake = b.IsAwake();
        slot.push = bb.stepPush;
        slot.reach = slot.wasAwake ? StepReach(b, fixedDt, bb.stepPush) : 0.0f;
        bb.stepPush = 0.0f;
        largestReach = std::max(largestReach, slot.reach);
    }
    // Box2D sweeps every moving body against what does not move, every step, whether or not it
    // can get anywhere: only steps in which some body may travel far are swept at all.
    bool sweepWorld = false;
    for (BodySlot& slot : w.bodies) {
        b2Body& b = *slot.body;
        if (!(slot.reach > 0.0f) && !b.IsBullet()) continue;
        const SweepNeed need = NeedsOf(w.world, b, fixedDt, slot.push, slot.reach, largestReach,
                                       slot.rb->m_detection, w.sweepPieces);
        if (need.bullet != b.IsBullet()) b.SetBullet(need.bullet);
        if (need.bullet) PassOverMovingTouches(b, w.passedTouches);
        sweepWorld = sweepWorld || need.world;
    }
    w.passedTouches.Begin();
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
