#pragma once
// Base of the visible interface elements: a screen-space Drawable laid out by its RectTransform.
// Draw order follows the hierarchy under the canvas (UiSystem assigns the sorting orders).

#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Graphic : public Drawable {
public:
    DrawSpace GetDrawSpace() const override { return DrawSpace::Screen; }
    void Draw(Painter& painter) final;

    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    // Whether the pointer can hit this element.
    bool GetRaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool b) { m_raycastTarget = b; }

    // Multiplies the colour; buttons set it for their pressed and disabled looks.
    Color GetFeedbackTint() const { return m_feedbackTint; }
    void SetFeedbackTint(Color c) { m_feedbackTint = c; }

    UiLayout GetLayout() const { return ComputeUiLayout(GetGameObject()); }

protected:
    // `tint` is the feedback tint with the group alpha folded in; it multiplies every colour.
    virtual void DrawGraphic(Painter& painter, const UiLayout& layout, Color tint) = 0;

private:
    Color m_color = Color::White();
    Color m_feedbackTint = Color::White();
    bool m_raycastTarget = true;
};

}  // namespace engine
