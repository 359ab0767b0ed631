/*
 * Holds position, rotation and scale relative to a parent and works out world values on demand by
 * walking up the parent chain. World setters convert into the parent's space and store only local
 * values, so moving a parent carries its children along. Parent and child links are changed
 * together, and changes are passed on to the engine through Changed or the hierarchy
 * notifications.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Brings an angle into [0, 360): -30 becomes 330, 725 becomes 5, and 359.99995 becomes 0.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // fmod can hand back 360 for tiny negatives after the add.
    if (d >= 360.0f) d -= 360.0f;
    // Snap values that are 360 within float noise to 0.
    if (360.0f - d < 1e-4f) d = 0.0f;
    return d;
}

}  // namespace

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The product applies right to left: z first, then x, then y. QuatToEuler relies on this same
    // order.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    // With this order, row 1, column 2 holds -sin(x). Rounding can push it slightly past 1, where
    // asin would return NaN, hence the clamp.
    const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Both arguments of each atan2 below carry a factor cos(x), which vanishes near 90 degrees.
    // From about 89.7 degrees on, y and z can't be told apart reliably.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: fold the roll into y.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::mat4 Transform::GetLocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), m_localPosition);
    m *= glm::mat4_cast(m_localRotation);
    return glm::scale(m, m_localScale);
}

glm::mat4 Transform::GetLocalToWorldMatrix() const {
    return m_parent ? m_parent->GetLocalToWorldMatrix() * GetLocalMatrix() : GetLocalMatrix();
}

glm::mat4 Transform::GetWorldToLocalMatrix() const {
    return glm::inverse(GetLocalToWorldMatrix());
}

glm::vec3 Transform::GetPosition() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world;
    Changed();
}

glm::quat Transform::GetRotation() const {
    // Rotations are combined without scale, and normalizing keeps rounding from building up along
    // a deep chain.
    return m_parent ? glm::normalize(m_parent->GetRotation() * m_localRotation) : m_localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    m_localRotation =
        m_parent ? glm::normalize(glm::inverse(m_parent->GetRotation()) * world) : glm::normalize(world);
    Changed();
}

glm::vec3 Transform::GetLossyScale() const {
    // A per-axis product that ignores rotation, so it is only approximate when a rotated child
    // sits under an unevenly scaled parent.
    return m_parent ? m_parent->GetLossyScale() * m_localScale : m_localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(GetWorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    // Rotation only: position and scale don't affect a direction, so its length is kept.
    return GetRotation() * local;
}

void Transform::Changed() {
    ++m_version;
    m_gameObject->GetEngine().NoteTransformChanged();
}

void Transform::DetachFromParent() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_parent = nullptr;
    Changed();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // A parent can never become its own descendant.
    if (parent && (parent == this || parent->IsChildOf(*this))) return;
    // The world values must be read before the links change, because they are computed through the
    // old parent.
    const glm::vec3 pos = GetPosition();
    const glm::quat rot = GetRotation();
    const glm::vec3 scale = GetLossyScale();
    DetachFromParent();
    m_parent = parent;
    Changed();
    if (parent) parent->m_children.push_back(this);
    if (worldPositionStays) {
        // These setters convert through m_parent, which is already the new parent here. Without
        // worldPositionStays the local values stay as they are, and the object may jump in the
        // world.
        SetPosition(pos);
        SetRotation(rot);
        const glm::vec3 ps = parent ? parent->GetLossyScale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives a local 3. An axis where the parent's
        // scale is 0 keeps the world value, avoiding a division by zero.
        m_localScale = glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                                 ps.z != 0 ? scale.z / ps.z : scale.z);
    }
    m_gameObject->OnParentChanged();
}

Transform& Transform::GetRoot() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

// Walks down one child name per path part: "arm/hand" looks for "arm" among the direct children,
// then "hand" among that one's. The first sibling with a matching name wins with no backtracking,
// and an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_children) {
            if (child->GetGameObject().GetName() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at the parent, so a transform is not a child of itself.
    for (const Transform* t = m_parent; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    const auto& s = m_parent->m_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& s = m_parent->m_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts among the siblings left after the removal: moving A to 1 in A, B, C gives
    // B, A, C. A negative or too large index means last.
    if (index < 0 || index > static_cast<int>(s.size())) index = static_cast<int>(s.size());
    s.insert(s.begin() + index, this);
    m_gameObject->GetEngine().NoteHierarchyChanged();
}

}  // namespace engine
