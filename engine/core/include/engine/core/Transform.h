#pragma once
// Position, rotation and scale of a GameObject, local to its parent, with the parent/child tree.
// Euler angles are degrees, applied z, then x, then y (a turn about y mirrors a 2D figure).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : m_gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *m_gameObject; }

    glm::vec3 GetLocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const glm::vec3& p) {
        m_localPosition = p;
        Changed();
    }
    glm::quat GetLocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const glm::quat& q) {
        m_localRotation = glm::normalize(q);
        Changed();
    }
    glm::vec3 GetLocalEulerAngles() const { return QuatToEuler(m_localRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) {
        m_localRotation = EulerToQuat(degrees);
        Changed();
    }
    glm::vec3 GetLocalScale() const { return m_localScale; }
    void SetLocalScale(const glm::vec3& s) {
        m_localScale = s;
        Changed();
    }

    glm::vec3 GetPosition() const;
    void SetPosition(const glm::vec3& world);
    glm::quat GetRotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 GetEulerAngles() const { return QuatToEuler(GetRotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    // Scale in world space, ignoring skew.
    glm::vec3 GetLossyScale() const;

    glm::mat4 GetLocalMatrix() const;
    glm::mat4 GetLocalToWorldMatrix() const;
    glm::mat4 GetWorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }
    glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }
    void Translate(const glm::vec3& worldDelta) { SetPosition(GetPosition() + worldDelta); }

    Transform* GetParent() const { return m_parent; }
    // Keeps the world pose by default, like moving a figure between layers on a desk.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& GetRoot();
    size_t GetChildCount() const { return m_children.size(); }
    // Room for `count` children in all: objects that come and go below it (shots) then allocate nothing.
    void ReserveChildren(size_t count) { m_children.reserve(count); }
    Transform& GetChild(size_t index) const { return *m_children.at(index); }
    const std::vector<Transform*>& GetChildren() const { return m_children; }
    // Finds a descendant by a "/"-separated path of names ("body/NPC01_1").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    // Changes whenever this transform's own position, rotation, scale or parent is set (not when
    // an ancestor moves): with the versions up the parent chain, a cheap test of "moved".
    uint32_t GetVersion() const { return m_version; }

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    // In [0, 360) per axis.
    static glm::vec3 QuatToEuler(const glm::quat& q);

private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    // A new version, and the engine's transform revision grows.
    void Changed();

    GameObject* m_gameObject;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    uint32_t m_version = 0;
};

}  // namespace engine
