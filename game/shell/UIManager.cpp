#include "shell/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

void UIManager::Init() {
    m_viewbase.clear();
    if (!m_canvas) return;
    // Hidden children are indexed like visible ones.
    for (size_t i = 0; i < m_canvas->GetChildCount(); ++i) {
        engine::GameObject& child = m_canvas->GetChild(i).GetGameObject();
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
    if (!go.ActiveInHierarchy()) return nullptr;
    if (auto* cam = go.GetComponent<engine::Camera>()) return cam;
    for (engine::Transform* child : t.GetChildren())
        if (auto* cam = FindCamera(*child)) return cam;
    return nullptr;
}
}  // namespace

engine::Camera* UIManager::UIcamere() {
    if (m_uicamere) return m_uicamere.Get();
    if (!m_canvas) return nullptr;
    engine::Camera* found = m_canvas->GetGameObject().GetComponent<engine::Camera>();
    if (!found)
        for (engine::Transform* child : m_canvas->GetChildren())
            if ((found = FindCamera(*child))) break;
    m_uicamere = found;
    return found;
}

}  // namespace game
