/*
 * Keeps a scene object's layer, its own active flag and its owned components, and reports changes
 * to the engine. The setters return early on an unchanged value, so setting the same layer or flag
 * twice notifies the engine once.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : Object(std::move(name)), m_engine(&engine), m_transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 15) throw std::out_of_range("layer must be 0-15, got " + std::to_string(layer));
    if (m_layer == layer) return;
    m_layer = layer;
    m_engine->NoteTransformChanged();  // the physics filters follow
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    m_engine->OnActiveChanged(*this, active);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    // The reference is taken before the move, which leaves the unique_ptr empty.
    Component& ref = *component;
    Attach(std::move(component));
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The back pointer is set and the component stored before the engine is told, so the engine
    // gets a component that already knows its owner.
    c.m_gameObject = this;
    m_components.push_back(std::move(component));
    ++m_componentsVersion;
    m_engine->OnComponentAttached(c);
}

void GameObject::OnParentChanged() {
    m_engine->OnParentChanged(*this);
}

}  // namespace engine
