/*
 * Forwards a component's calls to the GameObject it sits on and to that object's engine. Name and
 * enabled state also work before attachment, falling back to the component's own fields, while
 * GetTransform and GetEngine need an object.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return m_gameObject->GetTransform();
}
Engine& Component::GetEngine() const {
    return m_gameObject->GetEngine();
}

const std::string& Component::GetName() const {
    return m_gameObject ? m_gameObject->GetName() : Object::GetName();
}

void Component::SetName(std::string name) {
    if (m_gameObject)
        m_gameObject->SetName(std::move(name));
    else
        Object::SetName(std::move(name));
}

void Component::SetEnabled(bool enabled) {
    if (m_gameObject)
        m_gameObject->GetEngine().SetComponentEnabled(*this, enabled);
    else
        m_enabled = enabled;
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_gameObject && m_gameObject->ActiveInHierarchy() && !IsDestroyPending();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A disabled component may still start one, since m_enabled is not looked at. On refusal the
    // Routine is destroyed before its first step and the caller gets an empty handle.
    if (!m_gameObject || !m_gameObject->ActiveInHierarchy() || IsDestroyPending()) {
        Log::ErrorF("Routine couldn't be started on '{}': its object is inactive or destroyed", GetName());
        return {};
    }
    return GetEngine().GetRoutines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (m_gameObject) GetEngine().GetRoutines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (m_gameObject) GetEngine().GetRoutines().StopAll(*this);
}

}  // namespace engine
