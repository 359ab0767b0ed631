// Contacts: Box2D's begin/end reports gathered into pairs, and their delivery to components
// after the step.
#include <algorithm>

#include "PhysicsInternal.h"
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

}  // namespace engine
