// Contacts: Box2D's begin/end reports gathered into pairs, and their delivery to components
// after the step.
#include <algorithm>
#include <optional>

#include "PhysicsInternal.h"
#include "engine/core/Engine.h"
#include "engine/core/SafeInvoke.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

bool IsGoingAway(const GameObject& go) {
    for (const Transform* t = &go.GetTransform(); t; t = t->GetParent())
        if (t->GetGameObject().IsDestroyPending()) return true;
    return false;
}

uint64_t PairKey(const Collider2D& a, const Collider2D& b) {
    const auto ia = static_cast<uint32_t>(a.GetInstanceID()), ib = static_cast<uint32_t>(b.GetInstanceID());
    return ia < ib ? (uint64_t(ia) << 32 | ib) : (uint64_t(ib) << 32 | ia);
}

glm::vec2 BodyVelocity(b2Fixture* f) {
    return ToGlm(f->GetBody()->GetLinearVelocity());
}

}  // namespace

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb || ca == cb) return;
    const uint64_t key = PairKey(*ca, *cb);
    if (const size_t at = m_impl.pairIndex.Find(key); at != PairIndex::kNone) {
        ++m_impl.pairs[at].touching;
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
    m_impl.pairIndex.Insert(key, m_impl.pairs.size());
    m_impl.pairs.push_back(p);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    m_impl.passedTouches.Ended(*contact);
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    if (const size_t at = m_impl.pairIndex.Find(PairKey(*ca, *cb)); at != PairIndex::kNone) {
        ContactPair& p = m_impl.pairs[at];
        p.touching = std::max(0, p.touching - 1);
        if (p.touching == 0) m_impl.pairsEnded = true;
    }
}

void ContactRecorder::PreSolve(b2Contact* contact, const b2Manifold*) {
    m_impl.passedTouches.Looked(*contact);
}

void ContactRecorder::PostSolve(b2Contact* contact, const b2ContactImpulse*) {
    m_impl.passedTouches.Solved(*contact);
}

namespace {

// Drops the pairs `over` says are done with; the index and the listened pairs follow.
template <class Over>
void DropPairs(PhysicsWorld::Impl& w, Over over) {
    if (std::erase_if(w.pairs, over) == 0) return;
    w.pairIndex.Clear();
    for (size_t i = 0; i < w.pairs.size(); ++i) w.pairIndex.Insert(w.pairs[i].key, i);
    w.listenersValid = false;
}

// Whether nothing on the collider's object or its body's object listens for `moment`: then a
// pair whose both sides are quiet is not delivered at all.
bool IsQuiet(Collider2D& c, Component::Moment moment) {
    ColliderBinding* binding = PhysicsAccess::BindingOf(c);
    if (!binding) return true;  // left the world: nothing is delivered for it anyway
    ColliderBinding& cb = *binding;
    GameObject& go = c.GetGameObject();
    const Rigidbody2D* owner = cb.owner;
    GameObject* bodyGo = owner && &owner->GetGameObject() != &go ? &owner->GetGameObject() : nullptr;
    const uint32_t version = go.GetComponentsVersion();
    const uint32_t ownerVersion = bodyGo ? bodyGo->GetComponentsVersion() : 0;
    if (version != cb.quietVersion || owner != cb.quietOwner || ownerVersion != cb.quietOwnerVersion) {
        cb.quiet = 0;
        cb.quietVersion = version;
        cb.quietOwner = owner;
        cb.quietOwnerVersion = ownerVersion;
    }
    if (cb.quiet & moment) return true;
    // Learnt again while not known: a component is found quiet at its first call.
    for (GameObject* target : {&go, bodyGo})
        if (target)
            for (const auto& comp : target->GetComponents())
                if (!comp->IsQuietAt(moment)) return false;
    cb.quiet |= moment;
    return true;
}

Component::Moment MomentOf(bool trigger, bool enter) {
    return trigger ? (enter ? Component::kTriggerEnterMoment : Component::kTriggerStayMoment)
                   : (enter ? Component::kCollisionEnterMoment : Component::kCollisionStayMoment);
}

// Whether some component on either side may listen for the pair's `moment`.
bool IsListened(const ContactPair& p, Component::Moment moment) {
    return !(IsQuiet(*p.a.Get(), moment) && IsQuiet(*p.b.Get(), moment));
}

glm::vec2 VelocityOf(const Collider2D& c) {
    Rigidbody2D* rb = c.GetAttachedRigidbody();
    return rb ? rb->GetVelocity() : glm::vec2(0.0f);
}

}  // namespace

// A pair no one listens for costs nothing from one step to the next: the Stay deliveries come
// from the kept list of listened pairs, and the pairs are tidied only after a touch ended.
void PhysicsWorld::DeliverContacts() {
    Impl& w = *m_impl;
    w.deliveries.clear();
    if (w.pairsEnded)
        DropPairs(w, [](const ContactPair& p) {
            return !p.a.Get() || !p.b.Get() || (p.touching == 0 && p.entered);
        });
    // The touches that began in this step were added last and are not entered yet.
    size_t firstNew = w.pairs.size();
    while (firstNew > 0 && !w.pairs[firstNew - 1].entered) --firstNew;

    const uint64_t revision = w.engine ? w.engine->GetHierarchyRevision() : 0;
    if (!w.listenersValid || w.listenersRevision != revision ||
        w.listenersBodyGeneration != w.bodyGeneration) {
        w.listeners.clear();
        for (size_t i = 0; i < firstNew; ++i)
            if (IsListened(w.pairs[i], MomentOf(w.pairs[i].trigger, false))) w.listeners.push_back(i);
        w.listenersValid = true;
        w.listenersRevision = revision;
        w.listenersBodyGeneration = w.bodyGeneration;
    }
    for (const size_t i : w.listeners) {
        const ContactPair& p = w.pairs[i];
        w.deliveries.push_back({i, p.trigger, false, VelocityOf(*p.b.Get()) - VelocityOf(*p.a.Get())});
    }
    for (size_t i = firstNew; i < w.pairs.size(); ++i) {
        ContactPair& p = w.pairs[i];
        p.entered = true;
        if (IsListened(p, MomentOf(p.trigger, true)))
            w.deliveries.push_back({i, p.trigger, true, p.enterRelativeVelocity});
    }
    for (Delivery& d : w.deliveries)
        if (!Deliver(d) && !d.enter)
            w.listenersValid = false;  // nobody listened after all: left out next time
    if (w.pairsEnded) {
        // A touch that began and ended within the step was entered once; it is over now.
        DropPairs(w, [](const ContactPair& p) { return p.touching == 0; });
        w.pairsEnded = false;
    }
    if (w.listenersValid)
        for (size_t i = firstNew; i < w.pairs.size(); ++i)
            if (IsListened(w.pairs[i], MomentOf(w.pairs[i].trigger, false))) w.listeners.push_back(i);
}

namespace {

// The touching points between a and b now, normals from a to b; returns their count.
int GatherPoints(Collider2D& a, Collider2D& b,
                 std::array<ContactPoint2D, Collision2D::kMaxContacts>& points) {
    int count = 0;
    if (!a.GetAttachedWorld()) return 0;
    // The contacts are looked up on a moving side's body: scenery such as the floor touches
    // everything, and walking its list for every pair would cost the square of the touches.
    auto bodyOf = [](Collider2D& c) -> b2Body* {
        Rigidbody2D* rb = c.GetAttachedRigidbody();
        return rb && rb->GetAttachedWorld() ? PhysicsAccess::BodyOf(*rb) : nullptr;
    };
    b2Body* body = bodyOf(a);
    if (!body) body = bodyOf(b);
    if (!body) body = PhysicsAccess::StaticBodyOf(a);
    if (!body) return 0;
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
        for (int k = 0; k < c->GetManifold()->pointCount && count < Collision2D::kMaxContacts; ++k)
            points[count++] = {ToGlm(wm.points[k]), flip * ToGlm(wm.normal), wm.separations[k]};
    }
    return count;
}

// The touch as `self` sees it: the other side's collider and body, the relative velocity and
// the points (stored from a to b) with their normals towards itself.
Collision2D CollisionSeenBy(Collider2D& self, Collider2D& other, bool selfIsA, const Delivery& d,
                            const std::array<ContactPoint2D, Collision2D::kMaxContacts>& points, int count) {
    Collision2D col;
    col.collider = &other;
    col.otherCollider = &self;
    col.gameObject = &other.GetGameObject();
    col.rigidbody = other.GetAttachedRigidbody();
    col.otherRigidbody = self.GetAttachedRigidbody();
    col.relativeVelocity = selfIsA ? d.relativeVelocity : -d.relativeVelocity;
    col.contactCount = count;
    for (int i = 0; i < count; ++i) {
        col.contactBuffer[i] = points[i];
        if (selfIsA) col.contactBuffer[i].normal = -col.contactBuffer[i].normal;
    }
    return col;
}

// The component's callback of the moment; `col` is there for a collision.
void Tell(Component& comp, const Delivery& d, Collider2D& other, const std::optional<Collision2D>& col) {
    if (d.trigger) {
        if (d.enter)
            SafeInvoke(comp, "OnTriggerEnter2D", [&] { comp.OnTriggerEnter2D(other); });
        else
            SafeInvoke(comp, "OnTriggerStay2D", [&] { comp.OnTriggerStay2D(other); });
    } else if (d.enter) {
        SafeInvoke(comp, "OnCollisionEnter2D", [&] { comp.OnCollisionEnter2D(*col); });
    } else {
        SafeInvoke(comp, "OnCollisionStay2D", [&] { comp.OnCollisionStay2D(*col); });
    }
}

}  // namespace

bool PhysicsWorld::Deliver(Delivery& d) {
    Impl& w = *m_impl;
    // The pair is looked up anew each time: a callback may change the world (never its pairs).
    auto sideA = [&] { return w.pairs[d.pair].a.Get(); };
    auto sideB = [&] { return w.pairs[d.pair].b.Get(); };
    auto alive = [&] {
        Collider2D* a = sideA();
        Collider2D* b = sideB();
        return a && b && a->m_binding && b->m_binding && !a->IsDestroyPending() && !b->IsDestroyPending() &&
               !IsGoingAway(a->GetGameObject()) && !IsGoingAway(b->GetGameObject());
    };
    if (!alive()) return true;

    const Component::Moment moment = MomentOf(d.trigger, d.enter);
    int pointCount = -1;  // not gathered yet
    bool heard = false;
    auto notify = [&](Collider2D& self, Collider2D& other, bool selfIsA) {
        std::optional<Collision2D> col;
        // Contact points cost a manifold per contact: made only for someone who listens.
        auto fill = [&] {
            if (col || d.trigger) return;
            if (pointCount < 0) pointCount = GatherPoints(*sideA(), *sideB(), w.points);
            col.emplace(CollisionSeenBy(self, other, selfIsA, d, w.points, pointCount));
        };
        GameObject* targets[2] = {&self.GetGameObject(), nullptr};
        if (Rigidbody2D* rb = self.GetAttachedRigidbody(); rb && &rb->GetGameObject() != targets[0])
            targets[1] = &rb->GetGameObject();
        for (GameObject* go : targets) {
            if (!go) continue;
            const size_t count = go->GetComponents().size();
            for (size_t i = 0; i < count && i < go->GetComponents().size(); ++i) {
                Component* comp = go->GetComponents()[i].get();
                // A class that keeps the moment as the engine's default is not called again.
                if (comp->IsQuietAt(moment)) continue;
                heard = true;
                if (!alive()) return;
                if (comp->IsDestroyPending() || !comp->IsActiveAndEnabled()) continue;
                fill();
                Tell(*comp, d, other, col);
            }
        }
    };
    notify(*sideA(), *sideB(), true);
    if (alive()) notify(*sideB(), *sideA(), false);
    return heard || !alive();
}

}  // namespace engine
