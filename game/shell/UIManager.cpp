/*
 * Finds views and the UI camera beneath a canvas that may be destroyed in the meantime. Init fills
 * the name index that GetView reads, and ShowView and CloseView both go through GetView, so before
 * Init, or for a destroyed view, they do nothing.
 */
#include "shell/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

UIManager::UIManager(engine::Transform* canvas) : m_canvas(canvas ? &canvas->GetGameObject() : nullptr) {}

engine::Transform* UIManager::Canvas() const {
    engine::GameObject* canvas = m_canvas.Get();
    return canvas ? &canvas->GetTransform() : nullptr;
}

void UIManager::Init() {
    m_viewbase.clear();
    engine::Transform* canvas = Canvas();
    if (!canvas) return;
    // Hidden children are indexed like visible ones.
    for (size_t i = 0; i < canvas->GetChildCount(); ++i) {
        engine::GameObject& child = canvas->GetChild(i).GetGameObject();
        // When two children share a name, emplace keeps the first and ignores the later one.
        if (auto* view = child.GetComponent<ViewBase>())
            m_viewbase.emplace(child.GetName(), engine::Ref<ViewBase>(view));
    }
}

ViewBase* UIManager::GetView(std::string_view name) const {
    auto it = m_viewbase.find(name);
    return it == m_viewbase.end() ? nullptr : it->second.Get();
}

ViewBase* UIManager::ShowView(std::string_view name, std::shared_ptr<ViewDataBase> data) {
    ViewBase* view = GetView(name);
    if (!view) return nullptr;
    // The object is switched on before the view receives its data.
    view->GetGameObject().SetActive(true);
    view->ShowView(std::move(data));
    return view;
}

void UIManager::CloseView(std::string_view name) {
    if (ViewBase* view = GetView(name)) view->OnDisable();
}

namespace {
engine::Camera* FindCamera(engine::Transform& t) {
    engine::GameObject& go = t.GetGameObject();
    // A hidden object ends the search of its whole branch.
    if (!go.ActiveInHierarchy()) return nullptr;
    if (auto* cam = go.GetComponent<engine::Camera>()) return cam;
    for (engine::Transform* child : t.GetChildren())
        if (auto* cam = FindCamera(*child)) return cam;
    return nullptr;
}
}  // namespace

engine::Camera* UIManager::UIcamere() {
    // A destroyed camera empties the Ref, and a failed search leaves it empty, so either way the
    // next call searches again.
    if (m_uicamere) return m_uicamere.Get();
    engine::Transform* canvas = Canvas();
    if (!canvas) return nullptr;
    engine::Camera* found = canvas->GetGameObject().GetComponent<engine::Camera>();
    if (!found)
        for (engine::Transform* child : canvas->GetChildren())
            if ((found = FindCamera(*child))) break;
    m_uicamere = found;
    return found;
}

}  // namespace game
