#pragma once
// A thing in a scene: name, layer (0-15), tag, active flag, a Transform and its components.
// The engine owns every GameObject; a GameObject owns its components.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

class GameObject : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& GetEngine() const { return *m_engine; }
    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    int GetLayer() const { return m_layer; }
    void SetLayer(int layer);
    const std::string& GetTag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    bool ActiveSelf() const { return m_activeSelf; }
    // A pooled object is never freed by a destroy (but by a scene load or the engine's end): a
    // Destroy of it or of an object above it takes it out of the scene as a destroy would (until
    // the end of the frame it reads as going away; then its components are disabled in the same
    // order and at the same point of the frame), but it is only deactivated, made a root object
    // and kept, with its components, for its pool to hand out again.
    void SetPooled(bool pooled) { m_pooled = pooled; }
    bool IsPooled() const { return m_pooled; }
    // Being put away so, in its components' OnDisable.
    bool IsRetiring() const { return m_retiring; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool IsPersistent() const { return m_persistent; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // Adds a component made elsewhere (templates build them by type name).
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || m_activeInHierarchy)
            if (T* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform.GetChildren())
            if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (includeInactive || m_activeInHierarchy) GetComponents<T>(out);
        for (Transform* child : m_transform.GetChildren())
            child->GetGameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &m_transform; t; t = t->GetParent())
            if (T* c = t->GetGameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& GetComponents() const { return m_components; }
    // Changes whenever a component is added or removed.
    uint32_t GetComponentsVersion() const { return m_componentsVersion; }

private:
    friend class Engine;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActiveInHierarchy();

    Engine* m_engine;
    Transform m_transform;
    int m_layer = 0;
    std::string m_tag = "Untagged";
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_persistent = false;
    bool m_pooled = false;
    bool m_retiring = false;
    std::vector<std::unique_ptr<Component>> m_components;
    uint32_t m_componentsVersion = 0;
};

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

}  // namespace engine
