/*
 * Strokes a line through stored points, flattened to x and y in world space. Draw fills m_world
 * and then picks one of three ways: a styled open line goes to DrawStyled, which takes its widths
 * from ComputeWidths; a line of one width is a single stroke; a tapered one is stroked segment by
 * segment. The scratch vectors are refilled on each use and only their storage is kept.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Painter.h"

namespace engine {

LineRenderer::LineRenderer() : m_material(std::make_shared<Material>()) {}

// Null gives a fresh default material, so Draw can use m_material without a check.
void LineRenderer::SetMaterial(std::shared_ptr<Material> material) {
    m_material = material ? std::move(material) : std::make_shared<Material>();
}

void LineRenderer::SetPositionCount(size_t count) {
    // Added points repeat the last one, so they add no length until they are set; an empty line
    // starts from the origin.
    const glm::vec3 fillWith = m_positions.empty() ? glm::vec3(0.0f) : m_positions.back();
    m_positions.resize(count, fillWith);
    // The drawing's scratch gets its room here, at set-up, rather than in a frame of play.
    m_world.reserve(count);
}

void LineRenderer::Draw(Painter& painter) {
    if (m_positions.empty()) return;
    m_world.clear();
    if (m_useWorldSpace) {
        for (const glm::vec3& p : m_positions) m_world.push_back({p.x, p.y});
    } else {
        const glm::mat4 m = GetTransform().GetLocalToWorldMatrix();
        for (const glm::vec3& p : m_positions) m_world.push_back(glm::vec2(m * glm::vec4(p, 1.0f)));
    }
    const Color color = m_material->ShadeFill(m_color);
    if (!m_style.IsPlain() && m_world.size() >= 2 && !m_loop) {
        DrawStyled(painter, color);
        return;
    }
    // Sending lines of fewer than two points this way also keeps the segment count below from
    // being zero.
    if (m_startWidth == m_endWidth || m_world.size() < 2) {
        painter.StrokePolyline(m_world, m_startWidth, color, m_loop);
        return;
    }
    // Tapered: each segment takes the width at its middle.
    const size_t segments = m_world.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        // With four segments going from width 0.4 to 0.2, the first is drawn at 0.375 and the last
        // at 0.225.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        const float w = m_startWidth + (m_endWidth - m_startWidth) * t;
        painter.StrokePolyline(std::span<const glm::vec2>(m_world.data() + i, 2), w, color, false);
    }
}

namespace {

float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

}  // namespace

// Gives one width per point, by distance along the line rather than by index, so uneven spacing
// does not distort the taper. DrawStyled relies on the matching order. A line of zero length keeps
// its start width and is not narrowed.
void LineRenderer::ComputeWidths(std::span<const glm::vec2> points, std::vector<float>& out) const {
    out.clear();
    if (points.empty()) return;
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
    float s = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) s += glm::distance(points[i - 1], points[i]);
        const float along = length > 0.0f ? s / length : 0.0f;
        float w = m_startWidth + (m_endWidth - m_startWidth) * along;
        if (m_style.taperLength > 0.0f) {
            // Each end narrows over the taper length, or over half the line when it is shorter.
            const float reach = std::min(m_style.taperLength, 0.5f * length);
            const float ends = reach > 0.0f ? Smooth(s / reach) * Smooth((length - s) / reach) : 1.0f;
            // With taperLength 2 on a line of length 10, the point at 1 has ends = 0.5; a taperTo
            // of 0.2 then leaves 0.6 of the width.
            w *= m_style.taperTo + (1.0f - m_style.taperTo) * ends;
        }
        // The two sines add up to at most 1, so the factor stays within 1 ± waver. It depends only
        // on the distance, so an unmoving line does not shimmer between frames.
        if (m_style.waver > 0.0f)
            w *= 1.0f + m_style.waver * (0.6f * std::sin(s * 23.0f) + 0.4f * std::sin(s * 61.0f + 1.3f));
        out.push_back(std::max(w, 0.0f));
    }
}

void LineRenderer::DrawStyled(Painter& painter, Color color) {
    ComputeWidths(m_world, m_widths);
    // The painter's round caps join the legs. A leg whose width changes (the narrowing ends) is
    // cut into short pieces, so the width steps are too small to see.
    for (size_t i = 0; i + 1 < m_world.size(); ++i) {
        const glm::vec2 a = m_world[i];
        const glm::vec2 b = m_world[i + 1];
        const float wa = m_widths[i];
        const float wb = m_widths[i + 1];
        const float change = std::abs(wb - wa);
        // Pieces are about a quarter of the narrower width long: a leg of 0.19 going from 0.1 to
        // 0.2 needs 7.6, so 8. The 1e-3 avoids dividing by zero where an end narrows to nothing,
        // and 16 limits the strokes.
        const int pieces =
            change > 0.05f * std::max(wa, wb)
                ? std::clamp(static_cast<int>(
                                 std::ceil(glm::distance(a, b) / std::max(0.25f * std::min(wa, wb), 1e-3f))),
                             1, 16)
                : 1;
        for (int k = 0; k < pieces; ++k) {
            const float t0 = static_cast<float>(k) / pieces;
            const float t1 = static_cast<float>(k + 1) / pieces;
            const glm::vec2 piece[2] = {a + (b - a) * t0, a + (b - a) * t1};
            const float w = wa + (wb - wa) * 0.5f * (t0 + t1);
            painter.StrokePolyline(piece, w, color, false);
        }
    }
    if (m_style.sheenWidth <= 0.0f || m_style.sheenColor.a <= 0.0f) return;
    // The sheen keeps off the narrowed ends.
    float length = 0.0f;
    for (size_t i = 1; i < m_world.size(); ++i) length += glm::distance(m_world[i - 1], m_world[i]);
    // On a length of 10 with a taper of 2, the sheen takes the points from 2 to 8. Points are
    // picked, not cut at the margin, so fewer than two inside means no sheen.
    const float margin = std::min(m_style.taperLength, 0.5f * length);
    m_sheen.clear();
    float s = 0.0f;
    for (size_t i = 0; i < m_world.size(); ++i) {
        if (i > 0) s += glm::distance(m_world[i - 1], m_world[i]);
        if (s >= margin && s <= length - margin) m_sheen.push_back(m_world[i] + m_style.sheenOffset);
    }
    if (m_sheen.size() < 2) return;
    const float width = m_style.sheenWidth * std::min(m_startWidth, m_endWidth);
    painter.StrokePolyline(m_sheen, width, m_style.sheenColor, false);
}

}  // namespace engine
