#pragma once
// Base of the 2D colliders. A collider joins the nearest enabled Rigidbody2D on its object or up
// its parents; without one it is static scenery. Its object's layer picks its collision layer.
// Triggers sense overlaps but do not block.

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicsMaterial2D.h"

namespace engine {

class PhysicsWorld;
struct PhysicsAccess;
class Rigidbody2D;
struct ColliderBinding;

// One convex part of a collider in its object's local space: a polygon, or a circle when
// `radius` is positive.
struct LocalShape {
    std::vector<glm::vec2> points;
    glm::vec2 center{0.0f};
    float radius = 0.0f;
};

// The shapes a collider is built from, gathered into storage kept from one build to the next:
// a collider built again allocates nothing.
class LocalShapes {
public:
    // A new, empty shape at the end.
    LocalShape& Add() {
        if (m_count == m_items.size()) m_items.emplace_back();
        LocalShape& s = m_items[m_count++];
        s.points.clear();
        s.center = glm::vec2(0.0f);
        s.radius = 0.0f;
        return s;
    }
    void Clear() { m_count = 0; }
    size_t size() const { return m_count; }
    const LocalShape* begin() const { return m_items.data(); }
    const LocalShape* end() const { return m_items.data() + m_count; }

private:
    std::vector<LocalShape> m_items;
    size_t m_count = 0;
};

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    glm::vec2 GetOffset() const { return m_offset; }
    void SetOffset(glm::vec2 offset);
    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool isTrigger);
    const std::shared_ptr<PhysicsMaterial2D>& GetSharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

    // The body this collider moves with; null for static scenery or while disabled.
    Rigidbody2D* GetAttachedRigidbody() const;
    // World-space box around the collider's fixtures (its position when it has none).
    Bounds GetBounds() const;
    bool OverlapPoint(glm::vec2 worldPoint) const;

    // The convex parts, in local space with the offset applied.
    virtual void GetShapes(LocalShapes& out) const = 0;
    // The outline as set (polygons) or traced (round shapes), local space with the offset.
    virtual void GetOutline(std::vector<glm::vec2>& out) const = 0;

    // The world the collider is registered with while enabled; null otherwise.
    PhysicsWorld* GetAttachedWorld() const { return m_world; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shape changed: fixtures are rebuilt.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;
    friend struct PhysicsAccess;
    glm::vec2 m_offset{0.0f};
    bool m_isTrigger = false;
    std::shared_ptr<PhysicsMaterial2D> m_material;
    PhysicsWorld* m_world = nullptr;
    std::unique_ptr<ColliderBinding> m_binding;
    std::unique_ptr<ColliderBinding> m_spareBinding;  // kept from its last time in the world
};

}  // namespace engine
