#include "engine/physics/ConvexDecomposition.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using glm::vec2;

float Cross(vec2 a, vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Sine of the turn at b, from a through b to c; positive turns left.
float TurnSine(vec2 a, vec2 b, vec2 c) {
    const vec2 e1 = b - a;
    const vec2 e2 = c - b;
    const float l = glm::length(e1) * glm::length(e2);
    return l > 0.0f ? Cross(e1, e2) / l : 0.0f;
}

constexpr float kCollinearSine = 2e-3f;

float PointSegmentDistance(vec2 p, vec2 a, vec2 b) {
    const vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    float t = len2 > 0.0f ? glm::dot(p - a, ab) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

bool SegmentsIntersect(vec2 a, vec2 b, vec2 c, vec2 d) {
    const float d1 = Cross(b - a, c - a);
    const float d2 = Cross(b - a, d - a);
    const float d3 = Cross(d - c, a - c);
    const float d4 = Cross(d - c, b - c);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    constexpr float kTouch = 1e-6f;
    return PointSegmentDistance(c, a, b) < kTouch || PointSegmentDistance(d, a, b) < kTouch ||
           PointSegmentDistance(a, c, d) < kTouch || PointSegmentDistance(b, c, d) < kTouch;
}

// Drops points that sit on top of their neighbour or on the line through their neighbours,
// until none is left to drop.
std::vector<vec2> CleanOutline(std::span<const vec2> in) {
    std::vector<vec2> pts(in.begin(), in.end());
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        std::vector<vec2> next;
        next.reserve(pts.size());
        for (const vec2& p : pts)
            if (next.empty() || glm::length(p - next.back()) >= kMinPointDistance) next.push_back(p);
        while (next.size() >= 2 && glm::length(next.front() - next.back()) < kMinPointDistance)
            next.pop_back();
        if (next.size() != pts.size()) changed = true;
        pts.swap(next);
        if (pts.size() < 3) break;
        next.clear();
        const size_t n = pts.size();
        for (size_t i = 0; i < n; ++i) {
            const vec2 prev = pts[(i + n - 1) % n];
            const vec2 nxt = pts[(i + 1) % n];
            if (std::abs(TurnSine(prev, pts[i], nxt)) < kCollinearSine) {
                changed = true;
                continue;
            }
            next.push_back(pts[i]);
        }
        pts.swap(next);
    }
    if (pts.size() < 3) pts.clear();
    return pts;
}

// Crossing edges, or a stretch of outline closer than minWidth to another stretch that is far
// much farther from it along the outline (the two sides of a sliver, or a needle-sharp spike). Points are
// sampled along every edge, so two long parallel edges a hair apart are caught as well as close corners.
bool IsCrossingOrThin(const std::vector<vec2>& pts, float minWidth) {
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // they share corner 0
            if (SegmentsIntersect(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) return true;
        }
    std::vector<float> cum(n + 1, 0.0f);
    for (size_t i = 0; i < n; ++i) cum[i + 1] = cum[i] + glm::length(pts[(i + 1) % n] - pts[i]);
    const float total = cum[n];
    const float spacing = 0.5f * minWidth;
    for (size_t i = 0; i < n; ++i) {
        const vec2 a = pts[i], b = pts[(i + 1) % n];
        const float len = cum[i + 1] - cum[i];
        const int samples = std::max(1, static_cast<int>(std::ceil(len / spacing)));
        for (int k = 0; k < samples; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(samples);
            const vec2 p = a + t * (b - a);
            const float pos = cum[i] + t * len;
            for (size_t j = 0; j < n; ++j) {
                if (j == i) continue;
                const vec2 c = pts[j], d = pts[(j + 1) % n];
                const vec2 cd = d - c;
                const float len2 = glm::dot(cd, cd);
                const float u = len2 > 0.0f ? std::clamp(glm::dot(p - c, cd) / len2, 0.0f, 1.0f) : 0.0f;
                const float dist = glm::length(p - (c + u * cd));
                if (dist >= minWidth) continue;
                float along = std::abs(cum[j] + u * (cum[j + 1] - cum[j]) - pos);
                along = std::min(along, total - along);
                if (along > 4.0f * minWidth + 2.0f * dist) return true;
            }
        }
    }
    return false;
}

bool PointInTriangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    const float d1 = Cross(b - a, p - a);
    const float d2 = Cross(c - b, p - b);
    const float d3 = Cross(a - c, p - c);
    return d1 >= 0.0f && d2 >= 0.0f && d3 >= 0.0f;
}

// Ear clipping of a clean counter-clockwise outline; false when no ear can be found.
bool Triangulate(const std::vector<vec2>& pts, std::vector<std::vector<int>>& tris) {
    std::vector<int> idx(pts.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    while (idx.size() > 3) {
        const size_t n = idx.size();
        bool clipped = false;
        for (size_t k = 0; k < n; ++k) {
            const int ia = idx[(k + n - 1) % n], ib = idx[k], ic = idx[(k + 1) % n];
            const vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (Cross(b - a, c - b) <= 0.0f) continue;
            bool inside = false;
            for (size_t m = 0; m < n && !inside; ++m) {
                const int im = idx[m];
                if (im == ia || im == ib || im == ic) continue;
                const vec2 p = pts[im];
                if (p == a || p == b || p == c) continue;
                inside = PointInTriangle(p, a, b, c);
            }
            if (inside) continue;
            tris.push_back({ia, ib, ic});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
            break;
        }
        if (!clipped) return false;
    }
    tris.push_back(idx);
    return true;
}

bool IsConvexLoop(const std::vector<int>& poly, const std::vector<vec2>& pts) {
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(pts[poly[(i + 1) % n]] - pts[poly[i]], pts[poly[(i + 2) % n]] - pts[poly[(i + 1) % n]]) <=
            0.0f)
            return false;
    return true;
}

// Joins p and q along a shared edge when the result stays convex and small enough.
bool TryMerge(const std::vector<int>& p, const std::vector<int>& q, const std::vector<vec2>& pts,
              std::vector<int>& out) {
    if (p.size() + q.size() - 2 > static_cast<size_t>(kMaxPieceVertices)) return false;
    for (size_t i = 0; i < p.size(); ++i) {
        const int a = p[i], b = p[(i + 1) % p.size()];
        for (size_t j = 0; j < q.size(); ++j) {
            if (q[j] != b || q[(j + 1) % q.size()] != a) continue;
            out.clear();
            // p from b round to a, then q from a round to b, without repeating a and b.
            for (size_t k = 0; k < p.size(); ++k) out.push_back(p[(i + 1 + k) % p.size()]);
            for (size_t k = 2; k < q.size(); ++k) out.push_back(q[(j + k) % q.size()]);
            return IsConvexLoop(out, pts);
        }
    }
    return false;
}

void MergePieces(std::vector<std::vector<int>>& polys, const std::vector<vec2>& pts) {
    std::vector<int> merged;
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t i = 0; i < polys.size(); ++i) {
            for (size_t j = i + 1; j < polys.size(); ++j) {
                if (!TryMerge(polys[i], polys[j], pts, merged)) continue;
                polys[i] = merged;
                polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(j));
                changed = true;
                j = i;  // look again from i's first partner
            }
        }
    }
}

// Merges runs of points that stay within `tolerance` of one straight edge, for the edge solid.
std::vector<vec2> SimplifyClosed(std::span<const vec2> in, float tolerance) {
    std::vector<vec2> loop(in.begin(), in.end());
    loop.push_back(in.front());
    std::vector<vec2> out;
    size_t start = 0;
    out.push_back(loop[0]);
    while (start + 1 < loop.size()) {
        size_t end = start + 1;
        for (size_t cand = start + 2; cand < loop.size() && cand - start <= 64; ++cand) {
            bool fits = true;
            for (size_t k = start + 1; k < cand && fits; ++k)
                fits = PointSegmentDistance(loop[k], loop[start], loop[cand]) <= tolerance;
            if (!fits) break;
            end = cand;
        }
        out.push_back(loop[end]);
        start = end;
    }
    return out;  // open polyline whose last point closes the loop
}

void AddEdgeBox(vec2 a, vec2 b, float width, std::vector<ConvexPiece>& out) {
    const float len = glm::length(b - a);
    const vec2 u = len > 0.0f ? (b - a) / len : vec2(1.0f, 0.0f);
    const vec2 n(-u.y, u.x);
    const vec2 c = 0.5f * (a + b);
    const float h = 0.5f * len + 0.5f * width;
    const float w = 0.5f * width;
    out.push_back({{c - h * u - w * n, c + h * u - w * n, c + h * u + w * n, c - h * u + w * n}});
}

Decomposition SolidEdges(std::span<const vec2> outline, float width) {
    Decomposition d;
    d.solidEdges = true;
    if (outline.empty()) return d;
    const std::vector<vec2> path = SimplifyClosed(outline, 0.5f * width);
    // An edge that runs along one already made solid (a drawn line's return edge beside its
    // stroke) adds nothing but contacts; it is left out when the earlier box nearly covers it.
    const float covered = 0.75f * width;
    std::vector<std::pair<vec2, vec2>> kept;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const vec2 a = path[i], b = path[i + 1];
        if (glm::length(b - a) < kMinPointDistance) continue;
        const vec2 m = 0.5f * (a + b);
        bool redundant = false;
        for (const auto& [p, q] : kept) {
            if (PointSegmentDistance(a, p, q) <= covered && PointSegmentDistance(b, p, q) <= covered &&
                PointSegmentDistance(m, p, q) <= covered) {
                redundant = true;
                break;
            }
        }
        if (redundant) continue;
        kept.emplace_back(a, b);
        AddEdgeBox(a, b, width, d.pieces);
    }
    if (d.pieces.empty()) AddEdgeBox(outline[0], outline[0], width, d.pieces);  // all in one spot
    return d;
}

}  // namespace

float SignedArea(std::span<const vec2> points) {
    float a = 0.0f;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) a += Cross(points[i], points[(i + 1) % n]);
    return 0.5f * a;
}

bool IsSafeConvexPiece(std::span<const vec2> points) {
    const size_t n = points.size();
    if (n < 3 || n > static_cast<size_t>(kMaxPieceVertices)) return false;
    for (const vec2& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (glm::length(points[i] - points[j]) < kMinPointDistance) return false;
    for (size_t i = 0; i < n; ++i)
        if (TurnSine(points[i], points[(i + 1) % n], points[(i + 2) % n]) < kCollinearSine) return false;
    return SignedArea(points) >= kMinPieceArea;
}

bool OutlineCrossesItself(std::span<const vec2> outline) {
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            if (SegmentsIntersect(outline[i], outline[(i + 1) % n], outline[j], outline[(j + 1) % n]))
                return true;
        }
    return false;
}

Decomposition DecomposeOutline(std::span<const vec2> input, float minWidth) {
    minWidth =
        std::isfinite(minWidth) ? std::clamp(minWidth, 2.0f * kMinPointDistance, 1e3f) : kDefaultMinWidth;
    // Points that are nowhere are left out.
    std::vector<vec2> finite;
    finite.reserve(input.size());
    for (const vec2& p : input)
        if (std::isfinite(p.x) && std::isfinite(p.y)) finite.push_back(p);
    const std::span<const vec2> outline = finite;
    std::vector<vec2> clean = CleanOutline(outline);
    if (clean.size() < 3 || IsCrossingOrThin(clean, minWidth)) return SolidEdges(outline, minWidth);
    if (SignedArea(clean) < 0.0f) std::reverse(clean.begin(), clean.end());

    std::vector<std::vector<int>> polys;
    if (!Triangulate(clean, polys)) return SolidEdges(outline, minWidth);
    MergePieces(polys, clean);

    Decomposition d;
    for (const auto& poly : polys) {
        ConvexPiece piece;
        for (int i : poly) piece.points.push_back(clean[i]);
        if (!IsSafeConvexPiece(piece.points)) {
            // A sliver: let a cleaned copy through if it still has a body, else drop it.
            piece.points = CleanOutline(piece.points);
            if (!IsSafeConvexPiece(piece.points)) continue;
        }
        d.pieces.push_back(std::move(piece));
    }
    if (d.pieces.empty()) return SolidEdges(outline, minWidth);
    return d;
}

}  // namespace engine
