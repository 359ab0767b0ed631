#include "engine/ui/Button.h"

#include "engine/core/SafeInvoke.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    m_interactable = interactable;
    if (!interactable) m_pressed = false;
    RefreshLook();
}

bool Button::CanBeClicked() const {
    if (!m_interactable || !IsActiveAndEnabled() || GetGameObject().IsDestroyPending()) return false;
    return ComputeUiLayout(GetGameObject()).interactable;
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
    RefreshLook();
}

void Button::OnDisable() {
    m_pressed = false;
    if (Graphic* g = GetComponent<Graphic>()) g->SetFeedbackTint(Color::White());
    if (RectTransform* rt = GetComponent<RectTransform>()) rt->SetFeedbackScale(1.0f);
}

void Button::SetPressed(bool pressed) {
    m_pressed = pressed;
    RefreshLook();
}

void Button::RefreshLook() {
    const bool clickable = CanBeClicked();
    if (Graphic* g = GetComponent<Graphic>())
        g->SetFeedbackTint(!clickable ? m_disabledTint : m_pressed ? m_pressedTint : Color::White());
    if (RectTransform* rt = GetComponent<RectTransform>())
        rt->SetFeedbackScale(m_pressed && clickable ? m_pressedScale : 1.0f);
}

}  // namespace engine
