/*
 * Finds the frontmost graphic under a screen point by walking a flat list of steps instead of the
 * object tree. Rebuild lists each root canvas's tree front to back; Raycast walks one canvas's
 * section, skips subtrees that cannot be hit, and asks LayoutOf for a layout only when a graphic
 * could take the hit. Layouts are kept between queries and redone when their inputs differ. Steps
 * hold plain pointers to objects and components, so Rebuild must run again after the tree or its
 * components change and before the next Raycast.
 */
#include "engine/ui/RaycastTargets.h"

#include "ChildLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Adds the object's components of type T to `into`, in order, and marks the run they fill.
template <class T, class Run>
void CollectParts(const GameObject& go, std::vector<const T*>& into, Run& run) {
    run.begin = static_cast<uint32_t>(into.size());
    for (const auto& c : go.GetComponents())
        if (const auto* t = dynamic_cast<const T*>(c.get())) into.push_back(t);
    run.end = static_cast<uint32_t>(into.size());
}

// What GameObject::GetComponent<T> answers: the first one not being destroyed.
template <class T, class Run>
const T* FirstLive(const std::vector<const T*>& parts, Run run) {
    for (uint32_t i = run.begin; i < run.end; ++i)
        if (!parts[i]->IsDestroyPending()) return parts[i];
    return nullptr;
}

}  // namespace

void RaycastTargets::Rebuild(const std::vector<Canvas*>& rootCanvases) {
    m_steps.clear();
    m_canvasParts.clear();
    m_rectParts.clear();
    m_groupParts.clear();
    m_sections.clear();
    for (const Canvas* canvas : rootCanvases) {
        const auto begin = static_cast<uint32_t>(m_steps.size());
        Append(canvas->GetTransform(), kNone);
        m_sections.push_back({canvas, begin, static_cast<uint32_t>(m_steps.size())});
    }
    m_laid.assign(m_steps.size(), Laid{});
    m_query = 0;
}

// Writes the object's step, then its children's steps last to first, then its own graphics last to
// first, so a later sibling is met before an earlier one and a child before its parent. For A with
// one graphic and a child B with one graphic, the steps are 0 A, 1 B, 2 B's graphic, 3 A's
// graphic; A's end is 4 and B's is 3.
void RaycastTargets::Append(const Transform& node, uint32_t parent) {
    const GameObject& go = node.GetGameObject();
    const auto at = static_cast<uint32_t>(m_steps.size());
    Step step{&go, nullptr, 0, parent, {}, {}, {}};
    CollectParts(go, m_canvasParts, step.canvases);
    CollectParts(go, m_rectParts, step.rects);
    CollectParts(go, m_groupParts, step.groups);
    m_steps.push_back(step);

    const auto& children = node.GetChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) Append(**it, at);
    const auto& components = go.GetComponents();
    // In a graphic's step the end field holds the index of its owner's object step, not a place to
    // skip to; Raycast hands it to LayoutOf.
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        if (auto* g = dynamic_cast<Graphic*>(it->get()))
            m_steps.push_back({nullptr, g, at, kNone, {}, {}, {}});

    if (m_steps.size() == at + 1) {
        // Nothing to hit below: the walk need not enter it.
        m_steps.pop_back();
        // Pruned children have already trimmed their own parts, so cutting back to this object's
        // begins leaves no stray entries in the shared lists.
        m_canvasParts.resize(step.canvases.begin);
        m_rectParts.resize(step.rects.begin);
        m_groupParts.resize(step.groups.begin);
        return;
    }
    // Written through the index, since the recursion may have reallocated m_steps.
    m_steps[at].end = static_cast<uint32_t>(m_steps.size());
}

bool RaycastTargets::Enters(const Step& step) const {
    const GameObject& go = *step.object;
    if (!go.ActiveInHierarchy() || go.IsDestroyPending()) return false;
    // A live, enabled group that does not block raycasts closes the whole subtree, nested groups
    // included; a disabled one has no say.
    const CanvasGroup* g = FirstLive(m_groupParts, step.groups);
    return !g || !g->IsEnabled() || g->GetBlocksRaycasts();
}

RaycastTargets::LaidFrom RaycastTargets::InputsOf(const Transform& transform, const RectTransform* rect,
                                                  const CanvasGroup* group) {
    LaidFrom from;
    from.transformVersion = transform.GetVersion();
    from.rect = rect;
    if (rect) {
        from.anchorMin = rect->GetAnchorMin();
        from.anchorMax = rect->GetAnchorMax();
        from.pivot = rect->GetPivot();
        from.anchored = rect->GetAnchoredPosition();
        from.sizeDelta = rect->GetSizeDelta();
        from.feedback = rect->GetFeedbackScale();
    }
    from.group = group;
    if (group) {
        from.groupEnabled = group->IsEnabled();
        from.blocksRaycasts = group->GetBlocksRaycasts();
        from.interactable = group->GetInteractable();
        from.alpha = group->GetAlpha();
    }
    return from;
}

// A root layout is fetched anew in each query that needs it, but takes a new stamp only when it
// differs, so the layouts kept below a still canvas stay valid. Stamp 0 means nothing is kept yet.
void RaycastTargets::KeepRoot(Laid& laid, const UiLayout& fresh) {
    if (laid.stamp != 0 && laid.layout == fresh) return;
    laid.layout = fresh;
    laid.stamp = ++m_stamps;
}

const UiLayout& RaycastTargets::LayoutOf(uint32_t objectStep) {
    if (m_laid[objectStep].query == m_query) return m_laid[objectStep].layout;
    const Step& step = m_steps[objectStep];
    if (step.parent == kNone) {
        // The top of a section: whatever lies above it (its own canvas, normally) decides.
        KeepRoot(m_laid[objectStep], ComputeUiLayout(*step.object));
    } else if (const Canvas* canvas = FirstLive(m_canvasParts, step.canvases)) {
        KeepRoot(m_laid[objectStep], canvas->GetRootLayout());
    } else {
        const UiLayout& parent = LayoutOf(step.parent);
        // Read after LayoutOf, which may have just given the parent a new stamp.
        const uint64_t parentStamp = m_laid[step.parent].stamp;
        const RectTransform* rect = FirstLive(m_rectParts, step.rects);
        const CanvasGroup* group = FirstLive(m_groupParts, step.groups);
        const Transform& transform = step.object->GetTransform();
        const LaidFrom from = InputsOf(transform, rect, group);
        Laid& laid = m_laid[objectStep];
        if (laid.stamp == 0 || laid.parentStamp != parentStamp || !(laid.from == from)) {
            laid.layout = LayOutChild(parent, transform, rect, group);
            laid.parentStamp = parentStamp;
            laid.from = from;
            laid.stamp = ++m_stamps;
        }
    }
    m_laid[objectStep].query = m_query;
    return m_laid[objectStep].layout;
}

Graphic* RaycastTargets::Raycast(const Canvas& canvas, glm::vec2 screenPoint) {
    // Every kept layout is checked again against what it was worked out from: anything may have
    // moved since the last query.
    ++m_query;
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
            if (LayoutOf(step.end).ContainsScreenPoint(screenPoint)) return &g;
        }
        return nullptr;
    }
    return nullptr;
}

}  // namespace engine
