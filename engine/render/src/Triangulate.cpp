/*
 * Splits a simple polygon into triangles by ear clipping, writing three indices into `points` for
 * each. `scratch` holds the ring of vertices still to be cut, and passing it in lets callers reuse
 * its memory. On false, `out` may already hold some triangles.
 */
#include "engine/render/Triangulate.h"

namespace engine {

namespace {
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counter-clockwise outlines; j trails i by one and starts at the last
// point to close the ring.
float SignedArea(std::span<const glm::vec2> p) {
    float area = 0.0f;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += p[j].x * p[i].y - p[i].x * p[j].y;
    return area * 0.5f;
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Counter-clockwise triangle; points on the edge count as inside so that touching
    // vertices block an ear.
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}
}  // namespace

bool Triangulate(std::span<const glm::vec2> points, std::vector<int>& out, std::vector<int>& scratch) {
    out.clear();
    const int n = static_cast<int>(points.size());
    if (n < 3) return false;
    std::vector<int>& v = scratch;
    v.resize(static_cast<size_t>(n));
    const bool ccw = SignedArea(points) >= 0.0f;
    // Clockwise outlines are walked backwards (3, 2, 1, 0 for four points), so a convex corner has
    // a positive Cross below and the triangles come out counter-clockwise.
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = ccw ? i : n - 1 - i;

    int remaining = n;
    int guard = 2 * remaining;
    for (int i = 0; remaining > 2;) {
        // The count restarts after each removal, so it runs out only when two full rounds remove
        // nothing.
        if (guard-- <= 0) return false;
        const int prev = (i + remaining - 1) % remaining;
        const int next = (i + 1) % remaining;
        const glm::vec2 a = points[static_cast<size_t>(v[static_cast<size_t>(prev)])];
        const glm::vec2 b = points[static_cast<size_t>(v[static_cast<size_t>(i)])];
        const glm::vec2 c = points[static_cast<size_t>(v[static_cast<size_t>(next)])];
        bool ear = Cross(a, b, c) > 0.0f;
        if (ear) {
            for (int k = 0; k < remaining; ++k) {
                if (k == prev || k == i || k == next) continue;
                const glm::vec2 p = points[static_cast<size_t>(v[static_cast<size_t>(k)])];
                // A vertex repeated at a corner's position would count as inside and block the
                // ear.
                if (p == a || p == b || p == c) continue;
                if (InTriangle(p, a, b, c)) {
                    ear = false;
                    break;
                }
            }
        }
        if (ear) {
            out.push_back(v[static_cast<size_t>(prev)]);
            out.push_back(v[static_cast<size_t>(i)]);
            out.push_back(v[static_cast<size_t>(next)]);
            v.erase(v.begin() + i);
            --remaining;
            guard = 2 * remaining;
            // After the erase, i already names the following vertex; it wraps only when the last
            // one was removed.
            if (i >= remaining) i = 0;
        } else if (Cross(a, b, c) == 0.0f) {
            // A straight or doubled-back vertex adds no area: drop it.
            v.erase(v.begin() + i);
            --remaining;
            guard = 2 * remaining;
            if (i >= remaining) i = 0;
        } else {
            i = (i + 1) % remaining;
        }
    }
    return true;
}

}  // namespace engine
