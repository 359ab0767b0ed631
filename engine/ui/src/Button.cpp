/*
 * Tints and scales a clickable element according to whether it can be clicked and is held, and
 * runs its click listeners. The state setters, OnEnable and Update all end in RefreshLook, which
 * asks CanBeClicked and writes the feedback to the Graphic and RectTransform on the same object.
 * Those two pointers and the canvas groups above are cached by RefreshLinks until the engine's
 * hierarchy revision changes.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/SafeInvoke.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    m_interactable = interactable;
    // The press is dropped so that enabling the button again later does not bring back a pressed
    // look.
    if (!interactable) m_pressed = false;
    RefreshLook();
}

bool Button::CanBeClicked() const {
    if (!m_interactable || !IsActiveAndEnabled() || GetGameObject().IsDestroyPending()) return false;
    return GroupsAllowClicks();
}

void Button::RefreshLinks() const {
    const uint64_t revision = GetEngine().GetHierarchyRevision();
    if (m_linksRevision == revision) return;
    m_linksRevision = revision;
    m_graphic = GetComponent<Graphic>();
    m_rect = GetComponent<RectTransform>();
    // The same chain the layout walks: up to and including the nearest canvas.
    m_groups.clear();
    for (const Transform* t = &GetTransform(); t; t = t->GetParent()) {
        const GameObject& go = t->GetGameObject();
        if (const CanvasGroup* g = go.GetComponent<CanvasGroup>()) m_groups.push_back(g);
        if (go.GetComponent<Canvas>()) break;
    }
}

bool Button::GroupsAllowClicks() const {
    RefreshLinks();
    // Disabled or dying groups have no say; a single live group with interactable off is enough to
    // block.
    for (const CanvasGroup* g : m_groups)
        if (g->IsEnabled() && !g->IsDestroyPending() && !g->GetInteractable()) return false;
    return true;
}

bool Button::Click() {
    if (!CanBeClicked()) return false;
    // One listener that fails does not keep the others from hearing the click.
    onClick.ForEach(
        [this](const Event<>::Handler& listener) { SafeInvoke(*this, "onClick", [&] { listener(); }); });
    return true;
}

void Button::OnEnable() {
    RefreshLook();
}
void Button::Update() {
    // Evaluated again on each update, so a change to a group above shows without any call to this
    // button.
    RefreshLook();
}

void Button::OnDisable() {
    m_pressed = false;
    // Neutral values are written directly, because RefreshLook would leave the disabled tint on
    // the graphic.
    if (Graphic* g = GetComponent<Graphic>()) g->SetFeedbackTint(Color::White());
    if (RectTransform* rt = GetComponent<RectTransform>()) rt->SetFeedbackScale(1.0f);
}

void Button::SetPressed(bool pressed) {
    m_pressed = pressed;
    RefreshLook();
}

void Button::RefreshLook() {
    const bool clickable = CanBeClicked();
    // Needed even after CanBeClicked, which returns before reaching the links when the button
    // itself is off.
    RefreshLinks();
    // Not clickable wins over pressed: a held button that becomes blocked shows the disabled tint
    // at scale 1.
    if (m_graphic)
        m_graphic->SetFeedbackTint(!clickable ? m_disabledTint : m_pressed ? m_pressedTint : Color::White());
    if (m_rect) m_rect->SetFeedbackScale(m_pressed && clickable ? m_pressedScale : 1.0f);
}

}  // namespace engine
