/*
 * Computes signed area and cuts simple outlines into triangles by ear clipping. Both rest on
 * Cross, whose sign tells which way a corner turns. Triangulate works on a list of indices
 * arranged counter-clockwise and removes corners until two remain.
 */
#include "engine/geometry/Polygon.h"

namespace engine {
namespace {

// Twice the signed area of triangle o, a, b; positive when b lies to the left of the line from o
// to a.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Counter-clockwise triangle; points on the edge count as inside so that touching
    // vertices block an ear.
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

float SignedArea(std::span<const glm::vec2> points) {
    const size_t n = points.size();
    if (n < 3) return 0.0f;
    const glm::vec2 o = points[0];
    float twice = 0.0f;
    // Sums a fan of triangles around o: a unit square gives 1 + 1, halved to 1.
    for (size_t i = 1; i + 1 < n; ++i) twice += Cross(o, points[i], points[i + 1]);
    return 0.5f * twice;
}

bool Triangulate(std::span<const glm::vec2> points, std::vector<int>& out, std::vector<int>& scratch) {
    out.clear();
    const int n = static_cast<int>(points.size());
    if (n < 3) return false;
    std::vector<int>& v = scratch;
    v.resize(static_cast<size_t>(n));
    const bool ccw = SignedArea(points) >= 0.0f;
    // A clockwise outline is listed backwards, 3, 2, 1, 0 for four points, so a positive turn
    // means a convex corner for either winding.
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = ccw ? i : n - 1 - i;
    auto at = [&](int k) { return points[static_cast<size_t>(v[static_cast<size_t>(k)])]; };

    int remaining = n;
    int guard = 2 * remaining;
    for (int i = 0; remaining > 2;) {
        // The guard allows two rounds over the remaining corners without a removal, then gives up;
        // each removal resets it.
        if (guard-- <= 0) return false;
        const int prev = (i + remaining - 1) % remaining;
        const int next = (i + 1) % remaining;
        const glm::vec2 a = at(prev), b = at(i), c = at(next);
        const float turn = Cross(a, b, c);
        bool ear = turn > 0.0f;
        for (int k = 0; ear && k < remaining; ++k) {
            if (k == prev || k == i || k == next) continue;
            const glm::vec2 p = at(k);
            // A repeated point at one of the ear's own corners would count as inside and block the
            // ear, so it is skipped.
            if (p == a || p == b || p == c) continue;
            ear = !InTriangle(p, a, b, c);
        }
        if (ear) {
            out.push_back(v[static_cast<size_t>(prev)]);
            out.push_back(v[static_cast<size_t>(i)]);
            out.push_back(v[static_cast<size_t>(next)]);
        }
        if (ear || turn == 0.0f) {
            // Clipped, or a straight or doubled-back corner that adds no area: either way it goes.
            v.erase(v.begin() + i);
            --remaining;
            guard = 2 * remaining;
            // After a removal, i already names the following corner; only removing the last one
            // needs a wrap to 0.
            if (i >= remaining) i = 0;
        } else {
            i = (i + 1) % remaining;
        }
    }
    return true;
}

}  // namespace engine
