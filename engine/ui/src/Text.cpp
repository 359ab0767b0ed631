/*
 * Draws a string in layers, from back to front: shadow, outline copies, then the text itself.
 * DrawGraphic and GetDrawnPixelSize both take their size from PixelSizeFor, so the reported size
 * matches the drawn one for the same layout.
 */
#include "engine/ui/Text.h"

#include <array>

namespace engine {

float Text::PixelSizeFor(Painter& painter, const UiLayout& layout) const {
    const glm::vec2 scale = layout.GetScreenScale();
    float size = m_fontSize * scale.y;
    if (m_shrinkToFit && size > 0.0f) {
        const float available = layout.rectSize.x * scale.x;
        const float width = painter.MeasureText(m_text, size).x;
        // Only ever shrinks: text 300 pixels wide at size 40 with 150 available gets size 20. A
        // rectangle without width leads to a size of zero or less, which DrawGraphic does not
        // draw.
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
    // Alignment chooses only the horizontal anchor; vertically the anchor stays in the middle of
    // the rectangle.
    glm::vec2 local{0.5f * (mn.x + mx.x), midY};
    if (m_alignment == TextAlign::Left) local.x = mn.x;
    if (m_alignment == TextAlign::Right) local.x = mx.x;
    const glm::vec2 anchor = layout.ToScreen(local);
    const glm::vec2 scale = layout.GetScreenScale();

    // The offset is scaled but not rotated, so on rotated text the shadow still falls in the same
    // screen direction.
    if (m_shadowOffset != glm::vec2(0.0f)) {
        const Color shadow = m_shadowColor * tint;
        if (shadow.a > 0.0f)
            painter.DrawText(m_text, anchor + m_shadowOffset * scale, size, shadow, m_alignment);
    }
    if (m_outlineWidth > 0.0f) {
        const Color outline = m_outlineColor * tint;
        if (outline.a > 0.0f) {
            // The diagonals use about 1/sqrt(2) per axis, so all eight copies lie equally far out
            // before scaling.
            static constexpr std::array<glm::vec2, 8> kDirections = {
                glm::vec2{1, 0}, {0.7071f, 0.7071f},   {0, 1},  {-0.7071f, 0.7071f},
                {-1, 0},         {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
            for (const glm::vec2& d : kDirections)
                painter.DrawText(m_text, anchor + d * m_outlineWidth * scale, size, outline, m_alignment);
        }
    }
    const Color main = GetColor() * tint;
    if (main.a > 0.0f) painter.DrawText(m_text, anchor, size, main, m_alignment);
}

}  // namespace engine
