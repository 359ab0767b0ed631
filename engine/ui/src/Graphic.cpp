/*
 * Skips graphics whose canvas is inactive or whose combined alpha is zero, and passes the rest to
 * DrawGraphic with layout and tint.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"

namespace engine {

void Graphic::Draw(Painter& painter) {
    const UiLayout layout = GetLayout();
    if (layout.canvas && !layout.canvas->IsActiveAndEnabled()) return;
    Color tint = m_feedbackTint;
    tint.a *= layout.alpha;
    if (tint.a <= 0.0f) return;
    DrawGraphic(painter, layout, tint);
}

}  // namespace engine
