#pragma once
// A clickable element. The pointer must go down and come back up over the same button; the hit
// is the topmost raycast target, passed up to the nearest enabled Button above it (a label or
// icon inside a button presses the button). While held over it the button shows its pressed
// tint on its Graphic and its pressed scale on its RectTransform.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Color.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

class Button : public Component {
public:
    static constexpr Color kDefaultPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    static constexpr Color kDefaultDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    static constexpr float kDefaultPressedScale = 0.95f;

    // Listeners run inside the UiSystem's frame step, each click through SafeInvoke.
    Event<> onClick;

    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // Interactable, active and enabled, not being destroyed, and no CanvasGroup above forbids it.
    bool CanBeClicked() const;
    // Held down with the pointer over it.
    bool IsPressed() const { return m_pressed; }

    Color GetPressedTint() const { return m_pressedTint; }
    void SetPressedTint(Color c) { m_pressedTint = c; }
    Color GetDisabledTint() const { return m_disabledTint; }
    void SetDisabledTint(Color c) { m_disabledTint = c; }
    float GetPressedScale() const { return m_pressedScale; }
    void SetPressedScale(float s) { m_pressedScale = s; }

    // Runs the listeners as a click would, when the button can be clicked; true if it could.
    bool Click();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    void SetPressed(bool pressed);
    void RefreshLook();
    // The look's targets and the CanvasGroups between this object and its canvas, found again
    // only when the hierarchy has changed (any removal changes it, so the pointers are live).
    void RefreshLinks() const;
    bool GroupsAllowClicks() const;

    bool m_interactable = true;
    bool m_pressed = false;
    Color m_pressedTint = kDefaultPressedTint;
    Color m_disabledTint = kDefaultDisabledTint;
    float m_pressedScale = kDefaultPressedScale;
    mutable uint64_t m_linksRevision = 0;
    mutable Graphic* m_graphic = nullptr;
    mutable RectTransform* m_rect = nullptr;
    mutable std::vector<const CanvasGroup*> m_groups;
};

}  // namespace engine
