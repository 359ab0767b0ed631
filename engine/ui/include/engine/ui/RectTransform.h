#pragma once
// Places an interface element inside its parent's rectangle (or the canvas). The anchors are
// fractions of the parent's rectangle; when they coincide the element has the size `sizeDelta`,
// when they differ `sizeDelta` is added to the stretched size. `anchoredPosition` moves the pivot
// from its anchor reference point. Units are canvas units (reference pixels).
//
// The GameObject's Transform contributes its local rotation and local scale, applied about the
// pivot, so tweened scale and rotation show; its local position is not used: the position is
// `anchoredPosition`.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class RectTransform : public Component {
public:
    glm::vec2 GetAnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(glm::vec2 v) { m_anchorMin = v; }
    glm::vec2 GetAnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(glm::vec2 v) { m_anchorMax = v; }
    glm::vec2 GetPivot() const { return m_pivot; }
    void SetPivot(glm::vec2 v) { m_pivot = v; }
    glm::vec2 GetAnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(glm::vec2 v) { m_anchoredPosition = v; }
    glm::vec2 GetSizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(glm::vec2 v) { m_sizeDelta = v; }

    // Extra scale on top of the Transform's, used for press feedback.
    float GetFeedbackScale() const { return m_feedbackScale; }
    void SetFeedbackScale(float s) { m_feedbackScale = s; }

    UiLayout GetLayout() const { return ComputeUiLayout(GetGameObject()); }
    // Local rectangle in canvas units, relative to the pivot.
    UiRect GetRect() const;
    ScreenQuad GetScreenCorners() const { return GetLayout().GetScreenCorners(); }
    // Screen-pixel bounds of the element (bottom left origin).
    UiRect GetScreenRect() const { return GetLayout().GetScreenBounds(); }
    bool ContainsScreenPoint(glm::vec2 p) const { return GetLayout().ContainsScreenPoint(p); }

private:
    glm::vec2 m_anchorMin{0.5f, 0.5f};
    glm::vec2 m_anchorMax{0.5f, 0.5f};
    glm::vec2 m_pivot{0.5f, 0.5f};
    glm::vec2 m_anchoredPosition{0.0f};
    glm::vec2 m_sizeDelta{100.0f, 100.0f};
    float m_feedbackScale = 1.0f;
};

}  // namespace engine
