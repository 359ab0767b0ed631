#include "engine/physics/ConvexDecomposition.h"

#include "engine/core/SegmentDistance.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>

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

// The edges of a closed outline (edge i runs from point i to the next) filed under the cells of
// a square grid that they pass within `margin` of, so that the edges near a place are found
// without looking at all of them. Long edges are filed piece by piece, and the cells are never
// smaller than the outline's length over `cellsPerEdge` times its point count, so the filing
// stays linear.
// How many pieces a length of `span` cells is cut into: at least one, and a bounded number for
// lengths that are not finite or beyond any stage.
int PieceCount(float span) {
    if (!std::isfinite(span)) return 1;
    return static_cast<int>(std::clamp(std::ceil(span), 1.0f, 4096.0f));
}

class EdgeGrid {
public:
    EdgeGrid(std::span<const vec2> pts, float cell, float margin, double cellsPerEdge) : m_pts(pts) {
        const size_t n = pts.size();
        vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        double perimeter = 0.0;
        for (size_t i = 0; i < n; ++i) {
            lo = glm::min(lo, pts[i]);
            hi = glm::max(hi, pts[i]);
            perimeter += glm::length(pts[(i + 1) % n] - pts[i]);
        }
        // At most 4096 cells a side, whatever the outline's size; an outline beyond float's range
        // gets one cell for everything (infinite cells).
        const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
        m_cell = std::max({cell, static_cast<float>(perimeter / (cellsPerEdge * static_cast<double>(n))),
                           extent / 4096.0f, 1e-6f});
        if (!std::isfinite(m_cell)) m_cell = std::numeric_limits<float>::infinity();
        m_origin = lo - vec2(margin);
        for (size_t i = 0; i < n; ++i) {
            const vec2 a = pts[i], b = pts[(i + 1) % n];
            const int pieces = PieceCount(glm::length(b - a) / m_cell);
            for (int k = 0; k < pieces; ++k) {
                const vec2 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(pieces));
                const vec2 q = a + (b - a) * (static_cast<float>(k + 1) / static_cast<float>(pieces));
                const glm::ivec2 c0 = CellOf(glm::min(p, q) - vec2(margin));
                const glm::ivec2 c1 = CellOf(glm::max(p, q) + vec2(margin));
                for (int x = c0.x; x <= c1.x; ++x)
                    for (int y = c0.y; y <= c1.y; ++y)
                        m_entries.push_back({Key({x, y}), static_cast<int>(i)});
            }
        }
        std::sort(m_entries.begin(), m_entries.end());
        m_entries.erase(std::unique(m_entries.begin(), m_entries.end()), m_entries.end());
    }

    // The edges filed under the cell holding `p`.
    template <class F>
    bool AnyNear(vec2 p, F&& f) const {
        const uint64_t key = Key(CellOf(p));
        auto it = std::lower_bound(m_entries.begin(), m_entries.end(), std::pair<uint64_t, int>{key, -1});
        for (; it != m_entries.end() && it->first == key; ++it)
            if (f(it->second)) return true;
        return false;
    }

    // Every two edges filed under one cell (a pair may come more than once).
    template <class F>
    bool AnyPair(F&& f) const {
        for (size_t begin = 0; begin < m_entries.size();) {
            size_t end = begin;
            while (end < m_entries.size() && m_entries[end].first == m_entries[begin].first) ++end;
            for (size_t i = begin; i < end; ++i)
                for (size_t j = i + 1; j < end; ++j)
                    if (f(m_entries[i].second, m_entries[j].second)) return true;
            begin = end;
        }
        return false;
    }

private:
    glm::ivec2 CellOf(vec2 p) const {
        const vec2 c = glm::floor((p - m_origin) / m_cell);
        // NaN and the infinities (outlines beyond float's range) fall in the first cell.
        auto index = [](float v) {
            return std::isfinite(v) ? static_cast<int>(std::clamp(v, 0.0f, 1e9f)) : 0;
        };
        return {index(c.x), index(c.y)};
    }
    static uint64_t Key(glm::ivec2 c) { return uint64_t(uint32_t(c.x)) << 32 | uint32_t(c.y); }

    std::span<const vec2> m_pts;
    float m_cell = 1.0f;
    vec2 m_origin{0.0f};
    std::vector<std::pair<uint64_t, int>> m_entries;
};

// Whether two edges of the closed outline that do not share a corner meet.
bool EdgesCross(std::span<const vec2> pts, const EdgeGrid& grid) {
    const size_t n = pts.size();
    return grid.AnyPair([&](int ei, int ej) {
        size_t i = static_cast<size_t>(std::min(ei, ej)), j = static_cast<size_t>(std::max(ei, ej));
        if (j < i + 2 || (i == 0 && j == n - 1)) return false;  // the same edge, or neighbours
        return SegmentsIntersect(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n]);
    });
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

// Whether the outline crosses itself, or some stretch of it comes closer than minWidth to another
// stretch that lies much farther away along the outline (the two sides of a sliver, or a
// needle-sharp spike). Points are sampled along every edge, so two long parallel edges a hair
// apart are caught as well as close corners.
bool IsCrossingOrThin(const std::vector<vec2>& pts, float minWidth) {
    const size_t n = pts.size();
    if (EdgesCross(pts, EdgeGrid(pts, 0.0f, 1e-5f, 1.0))) return true;
    const EdgeGrid grid(pts, minWidth, minWidth, 4.0);
    std::vector<float> cum(n + 1, 0.0f);
    for (size_t i = 0; i < n; ++i) cum[i + 1] = cum[i] + glm::length(pts[(i + 1) % n] - pts[i]);
    const float total = cum[n];
    // Half the width apart, or farther on an outline so long that this would be too many.
    const float spacing = std::max(0.5f * minWidth, total / (64.0f * static_cast<float>(n)));
    for (size_t i = 0; i < n; ++i) {
        const vec2 a = pts[i], b = pts[(i + 1) % n];
        const float len = cum[i + 1] - cum[i];
        const int samples = PieceCount(len / spacing);
        for (int k = 0; k < samples; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(samples);
            const vec2 p = a + t * (b - a);
            const float pos = cum[i] + t * len;
            const bool thin = grid.AnyNear(p, [&](int edge) {
                const size_t j = static_cast<size_t>(edge);
                if (j == i) return false;
                const vec2 c = pts[j], d = pts[(j + 1) % n];
                const vec2 cd = d - c;
                const float len2 = glm::dot(cd, cd);
                const float u = len2 > 0.0f ? std::clamp(glm::dot(p - c, cd) / len2, 0.0f, 1.0f) : 0.0f;
                const float dist = glm::length(p - (c + u * cd));
                if (dist >= minWidth) return false;
                float along = std::abs(cum[j] + u * (cum[j + 1] - cum[j]) - pos);
                along = std::min(along, total - along);
                return along > 4.0f * minWidth + 2.0f * dist;
            });
            if (thin) return true;
        }
    }
    return false;
}

// Ear clipping of a clean counter-clockwise outline into triangles; false when no ear is found.
bool TriangulateLoop(const std::vector<vec2>& pts, std::vector<std::vector<int>>& tris) {
    std::vector<int> flat, scratch;
    if (!Triangulate(pts, flat, scratch)) return false;
    for (size_t i = 0; i + 2 < flat.size(); i += 3) tris.push_back({flat[i], flat[i + 1], flat[i + 2]});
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

// The edges made solid so far, filed by the cells of a grid that their bounds, widened by
// `reach`, cover: every kept edge within `reach` of a point is filed under the point's cell, so a
// long outline asks a few neighbours instead of every edge before it. A cell is at least as long
// as a typical edge, so an edge is filed a few times; each cell's edges are a chain in one list.
class KeptEdges {
public:
    KeptEdges(float reach, float typicalEdge, size_t edges)
        : m_reach(reach), m_cell(std::max({4.0f * reach, typicalEdge, 1e-3f})) {
        m_edges.reserve(edges);
        m_links.reserve(4 * edges);
        m_heads.reserve(4 * edges);
    }

    void Add(vec2 a, vec2 b) {
        const auto index = static_cast<uint32_t>(m_edges.size());
        m_edges.emplace_back(a, b);
        const glm::ivec2 c0 = CellOf(glm::min(a, b) - vec2(m_reach));
        const glm::ivec2 c1 = CellOf(glm::max(a, b) + vec2(m_reach));
        // An edge beyond a few hundred cells (an outline far larger than the stage) is filed once,
        // under a cell that every point is asked about as well.
        if (static_cast<int64_t>(c1.x - c0.x + 1) * (c1.y - c0.y + 1) > kMaxCellsPerEdge) {
            m_everywhere.push_back(index);
            return;
        }
        for (int x = c0.x; x <= c1.x; ++x)
            for (int y = c0.y; y <= c1.y; ++y) {
                auto [head, fresh] = m_heads.try_emplace(Key({x, y}), kEnd);
                m_links.push_back({index, head->second});
                head->second = static_cast<uint32_t>(m_links.size() - 1);
            }
    }

    // Whether `f(p, q)` holds for a kept edge p-q that may lie within reach of `point`.
    template <class F>
    bool AnyNear(vec2 point, F&& f) const {
        for (uint32_t i : m_everywhere)
            if (f(m_edges[i].first, m_edges[i].second)) return true;
        const auto it = m_heads.find(Key(CellOf(point)));
        for (uint32_t link = it == m_heads.end() ? kEnd : it->second; link != kEnd;
             link = m_links[link].second) {
            const auto& [p, q] = m_edges[m_links[link].first];
            if (f(p, q)) return true;
        }
        return false;
    }

private:
    static constexpr int64_t kMaxCellsPerEdge = 256;
    static constexpr uint32_t kEnd = std::numeric_limits<uint32_t>::max();

    glm::ivec2 CellOf(vec2 p) const {
        const vec2 c = glm::floor(p / m_cell);
        auto index = [](float v) {
            return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1e9f, 1e9f)) : 0;
        };
        return {index(c.x), index(c.y)};
    }
    static uint64_t Key(glm::ivec2 c) { return uint64_t(uint32_t(c.x)) << 32 | uint32_t(c.y); }

    float m_reach;
    float m_cell;
    std::vector<std::pair<vec2, vec2>> m_edges;
    std::vector<uint32_t> m_everywhere;
    std::vector<std::pair<uint32_t, uint32_t>> m_links;  // an edge, and the next link of its cell
    std::unordered_map<uint64_t, uint32_t> m_heads;      // a cell's first link
};

Decomposition SolidEdges(std::span<const vec2> outline, float width) {
    Decomposition d;
    d.solidEdges = true;
    if (outline.empty()) return d;
    const std::vector<vec2> path = SimplifyClosed(outline, 0.5f * width);
    // An edge that runs along one already made solid (a drawn line's return edge beside its
    // stroke) adds nothing but contacts; it is left out when the earlier box nearly covers it.
    const float covered = 0.75f * width;
    double length = 0.0;
    for (size_t i = 0; i + 1 < path.size(); ++i) length += glm::length(path[i + 1] - path[i]);
    const float typicalEdge =
        path.size() > 1 ? static_cast<float>(length / static_cast<double>(path.size() - 1)) : 0.0f;
    KeptEdges kept(covered, std::isfinite(typicalEdge) ? typicalEdge : 0.0f, path.size());
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const vec2 a = path[i], b = path[i + 1];
        if (glm::length(b - a) < kMinPointDistance) continue;
        const vec2 m = 0.5f * (a + b);
        const bool redundant = kept.AnyNear(a, [&](vec2 p, vec2 q) {
            return PointSegmentDistance(a, p, q) <= covered && PointSegmentDistance(b, p, q) <= covered &&
                   PointSegmentDistance(m, p, q) <= covered;
        });
        if (redundant) continue;
        kept.Add(a, b);
        AddEdgeBox(a, b, width, d.pieces);
    }
    if (d.pieces.empty()) AddEdgeBox(outline[0], outline[0], width, d.pieces);  // all in one spot
    return d;
}

}  // namespace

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
    if (outline.size() < 4) return false;
    return EdgesCross(outline, EdgeGrid(outline, 0.0f, 1e-5f, 1.0));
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
    if (!TriangulateLoop(clean, polys)) return SolidEdges(outline, minWidth);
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
