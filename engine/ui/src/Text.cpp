/*
 * Draws one string at a pixel size taken from the layout's scale, placed in the rectangle by its
 * alignment. Drawing and GetDrawnPixelSize share PixelSizeFor, so for the same layout they agree
 * on the size.
 */
#include "engine/ui/Text.h"

namespace engine {

float Text::PixelSizeFor(Painter& painter, const UiLayout& layout) const {
    const glm::vec2 scale = layout.GetScreenScale();
    float size = m_fontSize * scale.y;
    if (m_shrinkToFit && size > 0.0f) {
        const float available = layout.rectSize.x * scale.x;
        const float width = painter.MeasureText(m_text, size).x;
        // Width is taken to grow in step with size: text 200 pixels wide at size 40 with 100
        // available gives 40 * 100 / 200 = 20.
        if (width > available && width > 0.0f) size *= available / width;
    }
    return size;
}

float Text::GetDrawnPixelSize(Painter& painter) const {
    return PixelSizeFor(painter, GetLayout());
}

void Text::DrawGraphic(Painter& painter, const UiLayout& layout, Color tint) {
    if (m_text.empty()) return;
    const float size = PixelSizeFor(painter, layout);
    if (size <= 0.0f) return;

    const glm::vec2 mn = layout.rectMin;
    const glm::vec2 mx = layout.rectMin + layout.rectSize;
    const float midY = 0.5f * (mn.y + mx.y);
    // Centre is the default; left and right move only x, and the painter gets the same alignment
    // along with the point.
    glm::vec2 local{0.5f * (mn.x + mx.x), midY};
    if (m_alignment == TextAlign::Left) local.x = mn.x;
    if (m_alignment == TextAlign::Right) local.x = mx.x;
    const glm::vec2 anchor = layout.ToScreen(local);
    const glm::vec2 scale = layout.GetScreenScale();
    TextStyle style;
    style.color = GetColor() * tint;
    style.shadowOffset = m_shadowOffset * scale;
    style.shadowColor = m_shadowColor * tint;
    if (m_outlineWidth > 0.0f) style.outline = m_outlineWidth * scale;
    style.outlineColor = m_outlineColor * tint;
    painter.DrawStyledText(m_text, anchor, size, style, m_alignment);
}

}  // namespace engine
