// Colliders: the body each collider belongs to and the fixtures built from its shapes.
#include <algorithm>
#include <cmath>

#include "PhysicsInternal.h"
#include "engine/core/Assert.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

bool Near(const glm::mat2& a, const glm::mat2& b, float eps) {
    return std::abs(a[0][0] - b[0][0]) <= eps && std::abs(a[0][1] - b[0][1]) <= eps &&
           std::abs(a[1][0] - b[1][0]) <= eps && std::abs(a[1][1] - b[1][1]) <= eps;
}

Rigidbody2D* ResolveOwner(const Collider2D& c) {
    for (const Transform* t = &c.GetTransform(); t; t = t->GetParent())
        for (const auto& comp : t->GetGameObject().GetComponents())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
                rb && rb->IsActiveAndEnabled() && rb->GetAttachedWorld())
                return rb;
    return nullptr;
}

// What a collider on `layer` is, and what it meets, in Box2D's filter bits.
b2Filter FilterOf(const PhysicsWorld::Impl& w, int layer) {
    b2Filter filter;
    filter.categoryBits = static_cast<uint16_t>(1u << layer);
    filter.maskBits = static_cast<uint16_t>(w.layerMasks[layer]);
    return filter;
}

// A collider without a body above it has a static body of its own, where its object is (at the
// origin while that place is not sane).
void PlaceStaticBody(b2World& world, const Collider2D& c, ColliderBinding& cb) {
    const Pose2D placed = PoseOf(c.GetTransform());
    const bool sane = IsSane(placed);
    const Pose2D pose = sane ? placed : Pose2D{};
    if (!cb.staticBody) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(pose.position);
        def.angle = pose.angle;
        cb.staticBody = world.CreateBody(&def);
    } else if (sane && (ToGlm(cb.staticBody->GetPosition()) != pose.position ||
                        cb.staticBody->GetAngle() != pose.angle)) {
        cb.staticBody->SetTransform(ToB2(pose.position), pose.angle);
    }
}

// Whether the collider sits otherwise on its body than its fixtures were built for.
bool MovedOnItsBody(const Collider2D& c, const ColliderBinding& cb, const b2Body& body) {
    glm::mat2 linear;
    glm::vec2 translation;
    RelativeMatrix(c.GetTransform(), {ToGlm(body.GetPosition()), body.GetAngle()}, linear, translation);
    return !Near(linear, cb.linear, 1e-4f) || glm::length(translation - cb.translation) > 1e-4f;
}

// The collider's shapes (w.shapes) in its body's frame as the pieces Box2D takes (w.pieces):
// circles, and convex polygons that passed the checks. Box2D aborts on degenerate polygons.
void CollectPieces(PhysicsWorld::Impl& w, const ColliderBinding& cb) {
    const float scale = std::max(glm::length(cb.linear[0]), glm::length(cb.linear[1]));
    w.pieces.clear();
    std::vector<glm::vec2>& pts = w.outline;
    for (const LocalShape& s : w.shapes) {
        if (s.radius > 0.0f) {
            const float r = s.radius * scale;
            const glm::vec2 center = cb.linear * s.center + cb.translation;
            if (!(r >= 0.001f) || !IsSane(r, kMaxLocalCoordinate) || !IsSane(center, kMaxLocalCoordinate))
                continue;
            FixturePiece& piece = w.pieces.emplace_back();
            piece.circle.m_p = ToB2(center);
            piece.circle.m_radius = r;
            piece.isCircle = true;
            continue;
        }
        pts.clear();
        for (const glm::vec2& p : s.points) pts.push_back(cb.linear * p + cb.translation);
        if (SignedArea(pts) < 0.0f) std::reverse(pts.begin(), pts.end());
        if (!IsSafeConvexPiece(pts) ||
            !std::all_of(pts.begin(), pts.end(), [](glm::vec2 p) { return IsSane(p, kMaxLocalCoordinate); }))
            continue;
        b2Vec2 v[b2_maxPolygonVertices];
        for (size_t i = 0; i < pts.size(); ++i) v[i] = ToB2(pts[i]);
        w.pieces.emplace_back().polygon.Set(v, static_cast<int32>(pts.size()));
    }
}

// A scenery collider whose pieces are still the same kinds and of the same stuff (a pulsing
// cloud, a squashed sprayer) is reshaped where it is: its touching pairs stay, with what the
// solver learnt of them, and what rests on it is woken to meet the new shape but not told that it
// left and came back. (A pair keeps the friction and bounce it was made with: new stuff means new
// fixtures.)
bool SamePieces(const ColliderBinding& cb, const std::vector<FixturePiece>& pieces,
                const PhysicsMaterial2D& material, bool isTrigger) {
    if (cb.owner || !cb.built || cb.fixtures.size() != pieces.size()) return false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const b2Fixture& f = *cb.fixtures[i];
        if (f.GetType() != (pieces[i].isCircle ? b2Shape::e_circle : b2Shape::e_polygon) ||
            f.GetFriction() != material.friction || f.GetRestitution() != material.bounciness ||
            f.IsSensor() != isTrigger)
            return false;
    }
    return true;
}

void Reshape(b2Body& body, const ColliderBinding& cb, const std::vector<FixturePiece>& pieces,
             const b2Filter& filter) {
    for (size_t i = 0; i < pieces.size(); ++i) {
        b2Fixture& f = *cb.fixtures[i];
        if (pieces[i].isCircle)
            *static_cast<b2CircleShape*>(f.GetShape()) = pieces[i].circle;
        else
            *static_cast<b2PolygonShape*>(f.GetShape()) = pieces[i].polygon;
        const b2Filter& had = f.GetFilterData();
        if (had.categoryBits != filter.categoryBits || had.maskBits != filter.maskBits)
            f.SetFilterData(filter);
    }
    // Placing the body where it is brings its pieces' bounds in the broad phase up to date; what
    // touched the old shape wakes up to meet the new one.
    body.SetTransform(body.GetPosition(), body.GetAngle());
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next)
        if (e->contact->IsTouching()) e->other->SetAwake(true);
}

}  // namespace

void PhysicsWorld::AddCollider(Collider2D& c) {
    c.m_world = this;
    if (c.m_spareBinding) {
        // Its fixture list keeps its room.
        std::vector<b2Fixture*> fixtures = std::move(c.m_spareBinding->fixtures);
        fixtures.clear();
        *c.m_spareBinding = ColliderBinding{};
        c.m_spareBinding->fixtures = std::move(fixtures);
        c.m_binding = std::move(c.m_spareBinding);
    } else {
        c.m_binding = std::make_unique<ColliderBinding>();
    }
    m_impl->colliders.push_back(&c);
    SyncCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
    if (!c.m_binding) return;
    DestroyFixtures(c);
    m_impl->pairsEnded = true;  // its pairs are tidied away in the next delivery
    ColliderBinding& cb = *c.m_binding;
    if (cb.staticBody) m_impl->world.DestroyBody(cb.staticBody);
    std::erase(m_impl->colliders, &c);
    c.m_spareBinding = std::move(c.m_binding);
    c.m_world = nullptr;
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    ColliderBinding& cb = *c.m_binding;
    const bool had = !cb.fixtures.empty();
    for (b2Fixture* f : cb.fixtures) f->GetBody()->DestroyFixture(f);
    cb.fixtures.clear();
    cb.built = false;
    if (had && cb.owner) RefreshMass(*cb.owner);  // the body lost this collider's share
}

void PhysicsWorld::BuildFixtures(Collider2D& c) {
    Impl& w = *m_impl;
    const bool bound = c.m_binding && (!c.m_binding->owner || c.m_binding->owner->m_binding);
    ENGINE_ASSERT(bound, "fixtures built for a collider whose physics bindings are missing");
    if (!bound) return;
    ColliderBinding& cb = *c.m_binding;
    b2Body* body = cb.owner ? cb.owner->m_binding->body : cb.staticBody;
    const Pose2D frame{ToGlm(body->GetPosition()), body->GetAngle()};
    RelativeMatrix(c.GetTransform(), frame, cb.linear, cb.translation);
    const int layer = c.GetGameObject().GetLayer();

    w.shapes.Clear();
    c.GetShapes(w.shapes);
    CollectPieces(w, cb);

    const PhysicsMaterial2D material = c.m_material ? *c.m_material : PhysicsMaterial2D{};
    const b2Filter filter = FilterOf(w, layer);
    if (SamePieces(cb, w.pieces, material, c.m_isTrigger)) {
        Reshape(*body, cb, w.pieces, filter);
    } else {
        DestroyFixtures(c);
        b2FixtureDef def;
        def.density = 0.0f;  // the body's mass is computed by the world itself (see ApplyMass)
        def.friction = material.friction;
        def.restitution = material.bounciness;
        def.isSensor = c.m_isTrigger;
        def.filter = filter;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        for (const FixturePiece& piece : w.pieces) {
            def.shape = piece.isCircle ? static_cast<const b2Shape*>(&piece.circle) : &piece.polygon;
            cb.fixtures.push_back(body->CreateFixture(&def));
        }
    }
    cb.layer = layer;
    cb.filterGeneration = w.filterGeneration;
    cb.shapeDirty = false;
    cb.built = true;
    if (cb.owner) ApplyBodySettings(*cb.owner);
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
    Impl& w = *m_impl;
    ColliderBinding& cb = *c.m_binding;
    const int layer = c.GetGameObject().GetLayer();
    // Nothing that places or shapes it has changed: a sleeping line's collider stops here.
    if (cb.built && !cb.shapeDirty && cb.ownerKnown && layer == cb.layer &&
        cb.filterGeneration == w.filterGeneration && cb.stamp.Matches(c.GetTransform()))
        return;
    cb.stamp.Take(c.GetTransform());
    // The owner is looked up again when a body comes or goes above it or it changes parent.
    const Transform* parent = c.GetTransform().GetParent();
    if (!cb.ownerKnown || cb.parent != parent) {
        cb.resolvedOwner = ResolveOwner(c);
        cb.ownerKnown = true;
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
        PlaceStaticBody(w.world, c, cb);
    }
    if (!cb.shapeDirty && MovedOnItsBody(c, cb, owner ? *owner->m_binding->body : *cb.staticBody))
        cb.shapeDirty = true;
    if (cb.shapeDirty) {
        BuildFixtures(c);
        return;
    }
    if (layer != cb.layer || cb.filterGeneration != w.filterGeneration) {
        cb.layer = layer;
        cb.filterGeneration = w.filterGeneration;
        const b2Filter filter = FilterOf(w, layer);
        for (b2Fixture* f : cb.fixtures) f->SetFilterData(filter);
    }
}

}  // namespace engine
