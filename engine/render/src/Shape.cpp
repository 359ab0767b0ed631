/*
 * Turns a shape description into a list of outline points around the local origin, without
 * applying the shape's offset or rotation. The last point doesn't repeat the first, so whoever
 * draws the outline has to close it.
 */
#include "engine/render/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr int kCircleSegments = 32;
constexpr int kCornerSegments = 6;
}  // namespace

void Shape::BuildOutline(std::vector<glm::vec2>& out) const {
    out.clear();
    switch (kind) {
        case ShapeKind::Polygon:
            out.assign(points.begin(), points.end());
            break;
        case ShapeKind::Circle:
            for (int i = 0; i < kCircleSegments; ++i) {
                const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSegments;
                out.push_back({radius * std::cos(a), radius * std::sin(a)});
            }
            break;
        case ShapeKind::RoundedBox: {
            const glm::vec2 half = size * 0.5f;
            // The radius can't exceed half the shorter side, or the corner arcs would overlap: a 4
            // by 2 box allows at most 1.
            const float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
            const glm::vec2 centers[4] = {{half.x - r, half.y - r},
                                          {-half.x + r, half.y - r},
                                          {-half.x + r, -half.y + r},
                                          {half.x - r, -half.y + r}};
            for (int c = 0; c < 4; ++c) {
                // A square corner needs one point, not seven copies of it.
                if (r <= 0.0f) {
                    const glm::vec2 sign{c == 0 || c == 3 ? 1.0f : -1.0f, c < 2 ? 1.0f : -1.0f};
                    out.push_back(half * sign);
                    continue;
                }
                for (int i = 0; i <= kCornerSegments; ++i) {
                    // Corner c covers the quarter turn from c * 90 degrees: c = 1 and i = 3 gives
                    // 135 degrees. Both ends are included, so straight sides join the arcs
                    // exactly.
                    const float a = std::numbers::pi_v<float> * 0.5f *
                                    (static_cast<float>(c) + static_cast<float>(i) / kCornerSegments);
                    out.push_back(centers[c] + r * glm::vec2{std::cos(a), std::sin(a)});
                }
            }
            break;
        }
    }
}

}  // namespace engine
