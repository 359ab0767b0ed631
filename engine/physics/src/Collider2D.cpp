/*
 * Ties a collider to the physics world while it is enabled. Setters only store the value and flag
 * the shape as changed, leaving fixtures alone. Bounds and point queries have the world sync this
 * collider first, so they see changes made since the last step.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "PhysicsInternal.h"
#include "engine/core/Engine.h"

namespace engine {

// Its binding is made with the collider, not when it first joins a world: a copy made ahead
// (a pooled drop) joins in play without allocating.
Collider2D::Collider2D() : m_spareBinding(std::make_unique<ColliderBinding>()) {
    m_spareBinding->fixtures.reserve(4);
}

Collider2D::~Collider2D() {
    if (m_world) m_world->RemoveCollider(*this);
}

void Collider2D::SetOffset(glm::vec2 offset) {
    m_offset = offset;
    MarkShapeChanged();
}

void Collider2D::SetTrigger(bool isTrigger) {
    if (m_isTrigger == isTrigger) return;
    m_isTrigger = isTrigger;
    MarkShapeChanged();
}

// Even the same pointer marks the shape changed, which is how edited friction or bounciness
// reaches the fixtures.
void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    m_material = std::move(material);
    MarkShapeChanged();
}

void Collider2D::MarkShapeChanged() {
    // With no binding there is nothing to flag; with one, m_world is taken to be set too.
    if (!m_binding) return;
    m_binding->shapeDirty = true;
    m_world->m_impl->shapesChanged = true;
}

Rigidbody2D* Collider2D::GetAttachedRigidbody() const {
    return m_binding ? m_binding->owner : nullptr;
}

Bounds Collider2D::GetBounds() const {
    if (m_world) m_world->SyncCollider(const_cast<Collider2D&>(*this));
    if (!m_binding || m_binding->fixtures.empty()) {
        const glm::vec3 p = GetTransform().GetPosition();
        return {{p.x, p.y}, {p.x, p.y}};
    }
    // Starts inside out so the first fixture replaces both corners: a box from (1, 2) to (3, 4)
    // gives exactly that.
    Bounds b{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (b2Fixture* f : m_binding->fixtures) {
        b2AABB box;
        // Child 0 is the whole shape, since polygons and circles have just one.
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
        b.min = glm::min(b.min, ToGlm(box.lowerBound));
        b.max = glm::max(b.max, ToGlm(box.upperBound));
    }
    return b;
}

bool Collider2D::OverlapPoint(glm::vec2 worldPoint) const {
    if (!m_binding) return false;
    if (m_world) m_world->SyncCollider(const_cast<Collider2D&>(*this));
    return std::any_of(m_binding->fixtures.begin(), m_binding->fixtures.end(),
                       [&](b2Fixture* f) { return f->TestPoint(ToB2(worldPoint)); });
}

void Collider2D::OnEnable() {
    // Enabling again while bound must not register twice.
    if (m_binding) return;
    if (auto* world = GetEngine().GetSystem<PhysicsWorld>()) world->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (m_world) m_world->RemoveCollider(*this);
}

}  // namespace engine
