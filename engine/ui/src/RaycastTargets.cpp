#include "engine/ui/RaycastTargets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void RaycastTargets::Rebuild(const std::vector<Canvas*>& rootCanvases) {
    m_steps.clear();
    m_groups.clear();
    m_sections.clear();
    for (const Canvas* canvas : rootCanvases) {
        const auto begin = static_cast<uint32_t>(m_steps.size());
        Append(canvas->GetTransform());
        m_sections.push_back({canvas, begin, static_cast<uint32_t>(m_steps.size())});
    }
}

void RaycastTargets::Append(const Transform& node) {
    const GameObject& go = node.GetGameObject();
    const size_t at = m_steps.size();
    const size_t groupsAt = m_groups.size();
    for (const auto& c : go.GetComponents())
        if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get())) m_groups.push_back(g);
    m_steps.push_back(
        {&go, nullptr, 0, static_cast<uint32_t>(groupsAt), static_cast<uint32_t>(m_groups.size())});

    const auto& children = node.GetChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) Append(**it);
    const auto& components = go.GetComponents();
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        if (auto* g = dynamic_cast<Graphic*>(it->get())) m_steps.push_back({nullptr, g, 0, 0, 0});

    if (m_steps.size() == at + 1) {
        // Nothing to hit below: the walk need not enter it.
        m_steps.pop_back();
        m_groups.resize(groupsAt);
        return;
    }
    m_steps[at].end = static_cast<uint32_t>(m_steps.size());
}

bool RaycastTargets::Enters(const Step& step) const {
    const GameObject& go = *step.object;
    if (!go.ActiveInHierarchy() || go.IsDestroyPending()) return false;
    for (uint32_t i = step.groupsBegin; i < step.groupsEnd; ++i) {
        const CanvasGroup& g = *m_groups[i];
        if (g.IsDestroyPending()) continue;
        return !g.IsEnabled() || g.GetBlocksRaycasts();
    }
    return true;
}

Graphic* RaycastTargets::Raycast(const Canvas& canvas, glm::vec2 screenPoint) const {
    for (const Section& section : m_sections) {
        if (section.canvas != &canvas) continue;
        for (uint32_t i = section.begin; i < section.end;) {
            const Step& step = m_steps[i];
            if (step.object) {
                i = Enters(step) ? i + 1 : step.end;
                continue;
            }
            ++i;
            Graphic& g = *step.graphic;
            if (!g.IsEnabled() || g.IsDestroyPending() || !g.GetRaycastTarget()) continue;
            if (g.GetLayout().ContainsScreenPoint(screenPoint)) return &g;
        }
        return nullptr;
    }
    return nullptr;
}

}  // namespace engine
