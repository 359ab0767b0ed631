/*
 * Draws a rectangle as a texture if its name resolves, otherwise as a filled shape with optional
 * rounded corners and outline. Points are worked out in local units and then sent through the
 * layout, so rotation and scale bend the corners along with the sides.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Image::DrawGraphic(Painter& painter, const UiLayout& layout, Color tint) {
    if (layout.rectSize.x <= 0.0f || layout.rectSize.y <= 0.0f) return;

    // Corner radius and outline play no part once a texture is drawn. A name that does not resolve
    // falls through to the plain shape.
    if (!m_textureName.empty()) {
        if (const UiSystem* ui = GetEngine().GetSystem<UiSystem>()) {
            if (const Texture* texture = ui->ResolveTexture(m_textureName)) {
                const ScreenQuad q = layout.GetScreenCorners();
                const glm::vec2 corners[4] = {q[0], q[1], q[2], q[3]};
                painter.DrawTexture(*texture, corners, GetColor() * tint);
                return;
            }
        }
    }

    // Must have room for 4 * (kCornerSegments + 1) points, as the loops below do not check.
    std::array<glm::vec2, kMaxOutlinePoints> points{};
    size_t count = 0;
    const glm::vec2 mn = layout.rectMin;
    const glm::vec2 mx = layout.rectMin + layout.rectSize;
    // Half the shorter side is the most that fits without arcs crossing: a 100x40 rectangle asking
    // for 30 gets 20.
    const float r = std::clamp(m_cornerRadius, 0.0f, 0.5f * std::min(layout.rectSize.x, layout.rectSize.y));
    if (r <= 0.0f) {
        points[count++] = layout.ToScreen({mn.x, mn.y});
        points[count++] = layout.ToScreen({mx.x, mn.y});
        points[count++] = layout.ToScreen({mx.x, mx.y});
        points[count++] = layout.ToScreen({mn.x, mx.y});
    } else {
        // Counter-clockwise from the bottom-left corner's arc.
        const glm::vec2 centers[4] = {
            {mn.x + r, mn.y + r}, {mx.x - r, mn.y + r}, {mx.x - r, mx.y - r}, {mn.x + r, mx.y - r}};
        constexpr float kQuarter = std::numbers::pi_v<float> * 0.5f;
        for (int corner = 0; corner < 4; ++corner) {
            // The first arc runs from pi (pointing left) to 3/2 pi (pointing down); each next
            // corner starts a quarter turn later.
            const float start = std::numbers::pi_v<float> + kQuarter * static_cast<float>(corner);
            // Both ends of the arc are included, so the straight sides are simply the gaps between
            // neighbouring arcs.
            for (int i = 0; i <= kCornerSegments; ++i) {
                const float a = start + kQuarter * static_cast<float>(i) / kCornerSegments;
                points[count++] = layout.ToScreen(centers[corner] + r * glm::vec2(std::cos(a), std::sin(a)));
            }
        }
    }
    const std::span<const glm::vec2> shape(points.data(), count);
    const Color fill = GetColor() * tint;
    if (fill.a > 0.0f) painter.FillPolygon(shape, fill);
    const Color outline = m_outlineColor * tint;
    if (m_outlineWidth > 0.0f && outline.a > 0.0f) {
        const glm::vec2 s = layout.GetScreenScale();
        // The width is scaled by the mean of both axes: 2 units at scales 1 and 3 become 4 pixels.
        painter.StrokePolyline(shape, m_outlineWidth * 0.5f * (s.x + s.y), outline, true);
    }
}

}  // namespace engine
