/*
 * Walks a list of triangles and writes their pixels into a 32-bit surface. Draw holds each
 * triangle until the next arrives, then sends the pair to Rectangle or the held one to Triangle,
 * so the order of the indices is kept. Triangle narrows each row by its three edges and passes the
 * rest to FillSpan; Rectangle blends its own pixels with a different rounding. Both count on Draw
 * having locked the surface and on a format that Supports accepts.
 */
#include "FlatRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

struct Point {
    int64_t x = 0;
    int64_t y = 0;
};

// SDL keeps a vertex as whole pixels (truncated) in fixed point with one fraction bit, so that a
// pixel's centre is a whole number.
Point ToFixed(SDL_FPoint p) {
    static constexpr float kLimit = 1 << 24;  // far outside any surface; keeps the cast defined
    const auto whole = [](float v) {
        return static_cast<int64_t>(static_cast<int>(std::isnan(v) ? 0.0f : std::clamp(v, -kLimit, kLimit)));
    };
    return {whole(p.x) * 2, whole(p.y) * 2};
}

// Positive when a, b and the point turn clockwise on screen, where y grows downwards, and zero
// when they lie on one line.
int64_t Cross(Point a, Point b, int64_t cx, int64_t cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Pixels on an edge belong to the triangle only on its top and left edges.
bool IsTopLeft(Point a, Point b, bool clockwise) {
    // Walked clockwise, a top edge runs right and a left edge runs up; the other winding reverses
    // both.
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t FloorDiv(int64_t n, int64_t d) {  // d > 0
    // Plain division rounds towards zero, but the span limits need rounding down: -30 by 12 must
    // give -3, not -2.
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

uint8_t Channel(uint32_t pixel, uint8_t shift) {
    return static_cast<uint8_t>(pixel >> shift);
}

// One edge's test along a row: inside where step * x + offset >= 0.
struct Edge {
    Point a, b;
    int64_t sign = 1;
    int64_t bias = 0;
    // Narrows [lo, hi] to the pixels of row y inside this edge.
    void Clip(int64_t y, int64_t& lo, int64_t& hi) const {
        // Pixel x has its centre at 2x + 1, so a step of one pixel counts twice and the offset is
        // the test at x = 0. The sign makes inside positive for either winding, and a bias of -1
        // shuts out centres exactly on the edge.
        const int64_t step = -2 * (b.y - a.y) * sign;
        const int64_t offset = sign * Cross(a, b, 1, 2 * y + 1) + bias;
        if (step > 0) {
            // A left edge at pixel 3 that rises three pixels has step 12 and offset -30, so the
            // row starts at pixel 3.
            lo = std::max(lo, -FloorDiv(offset, step));  // ceil(-offset / step)
        } else if (step < 0) {
            hi = std::min(hi, FloorDiv(offset, -step));
        } else if (offset < 0) {
            hi = lo - 1;
        }
    }
};

}  // namespace

bool FlatRaster::Supports(const SDL_Surface& s) {
    const SDL_PixelFormat* f = s.format;
    // No loss means a full 8 bits per channel, as Channel and the blends assume; the pitch test
    // lets rows be addressed as 32-bit pixels.
    return f && f->BytesPerPixel == 4 && f->Amask != 0 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 &&
           f->Aloss == 0 && s.pixels && (s.pitch % 4) == 0;
}

// Keeps references to the surface and its format, so both must outlive this object, and the format
// must not be null.
FlatRaster::FlatRaster(SDL_Surface& surface) : m_surface(surface), m_format(*surface.format) {}

void FlatRaster::Draw(std::span<const SDL_Vertex> v, std::span<const int> indices, bool blend) {
    const auto valid = [&](int k) { return k >= 0 && static_cast<size_t>(k) < v.size(); };
    const bool mustLock = SDL_MUSTLOCK(&m_surface);
    if (mustLock && SDL_LockSurface(&m_surface) != 0) return;
    // SDL's own walk: a triangle waits for the next one; the two together are drawn as a
    // rectangle when they make one of a single colour, else the first is drawn alone.
    int prev[3] = {-1, -1, -1};
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int k0 = indices[i], k1 = indices[i + 1], k2 = indices[i + 2];
        if (!valid(k0) || !valid(k1) || !valid(k2)) continue;
        if (prev[0] == -1) {
            prev[0] = k0, prev[1] = k1, prev[2] = k2;
            continue;
        }
        // Corners are matched by index, not position: with 0, 1, 2 waiting and 0, 2, 3 arriving, 0
        // and 2 are shared.
        int shared = 0;
        for (int p : prev) shared += (p == k0 || p == k1 || p == k2) ? 1 : 0;
        bool quad = shared == 2;
        int A = -1, B = -1, C = -1, C2 = -1;
        if (quad) {
            const float x0 = v[k0].position.x, y0 = v[k0].position.y;
            const float x1 = v[k1].position.x, y1 = v[k1].position.y;
            const float x2 = v[k2].position.x, y2 = v[k2].position.y;
            // Looks in the new triangle for the top-left corner, A, and the bottom-right one, B; C
            // and C2 are the corner left over in each triangle.
            if (x0 <= x1 && y0 <= y1)
                A = x0 <= x2 && y0 <= y2 ? k0 : k2;
            else
                A = x1 <= x2 && y1 <= y2 ? k1 : k2;
            if (x0 >= x1 && y0 >= y1)
                B = x0 >= x2 && y0 >= y2 ? k0 : k2;
            else
                B = x1 >= x2 && y1 >= y2 ? k1 : k2;
            C = k0 != A && k0 != B ? k0 : k1 != A && k1 != B ? k1 : k2;
            C2 = prev[0] != A && prev[0] != B ? prev[0] : prev[1] != A && prev[1] != B ? prev[1] : prev[2];
            const SDL_FPoint a = v[A].position, b = v[B].position;
            for (int corner : {C, C2}) {
                // The comparison is exact. A rectangle cut from top right to bottom left fails it,
                // since neither half holds both A and B, and is drawn as two triangles.
                const SDL_FPoint c = v[corner].position;
                if (!((a.x == c.x && b.y == c.y) || (a.y == c.y && b.x == c.x))) quad = false;
            }
        }
        if (quad) {
            const SDL_Color c = v[A].color;
            quad = SameColor(c, v[B].color) && SameColor(c, v[C].color) && SameColor(c, v[C2].color);
        }
        if (quad) {
            const SDL_FRect r{v[A].position.x, v[A].position.y, v[B].position.x - v[A].position.x,
                              v[B].position.y - v[A].position.y};
            // Rectangle widens any size to at least one pixel, so a pair with no width or height
            // must be stopped here or it would show as a line.
            if (r.w != 0.0f && r.h != 0.0f) Rectangle(r, v[k0].color);
            prev[0] = -1;
        } else {
            Triangle(v[prev[0]], v[prev[1]], v[prev[2]], blend);
            prev[0] = k0, prev[1] = k1, prev[2] = k2;
        }
    }
    if (prev[0] != -1) Triangle(v[prev[0]], v[prev[1]], v[prev[2]], blend);
    if (mustLock) SDL_UnlockSurface(&m_surface);
}

void FlatRaster::FillSpan(uint32_t* row, int x0, int x1, SDL_Color c, bool blend) {
    const uint32_t mapped = SDL_MapRGBA(&m_format, c.r, c.g, c.b, c.a);
    if (!blend || c.a == 255) {
        std::fill(row + x0, row + x1, mapped);
        return;
    }
    // The blend below would still darken the pixel at alpha 0, as 255 * 255 >> 8 is 254.
    if (c.a == 0) return;
    // SDL's blit of a see-through pixel over another (its MMX blitter's rounding).
    const uint32_t a = c.a, keep = 255 - c.a;
    // Colour 200 at alpha 128 adds 100, and a channel of 100 underneath keeps 49, giving 149. The
    // two parts never pass 255 together, so no channel spills into the next.
    const uint32_t r = (c.r * a) >> 8, g = (c.g * a) >> 8, b = (c.b * a) >> 8, al = (a * 255) >> 8;
    const SDL_PixelFormat& f = m_format;
    for (int x = x0; x < x1; ++x) {
        const uint32_t d = row[x];
        row[x] = (r + ((Channel(d, f.Rshift) * keep) >> 8)) << f.Rshift |
                 (g + ((Channel(d, f.Gshift) * keep) >> 8)) << f.Gshift |
                 (b + ((Channel(d, f.Bshift) * keep) >> 8)) << f.Bshift |
                 (al + ((Channel(d, f.Ashift) * keep) >> 8)) << f.Ashift;
    }
}

void FlatRaster::Triangle(const SDL_Vertex& v0, const SDL_Vertex& v1, const SDL_Vertex& v2, bool blend) {
    const Point p0 = ToFixed(v0.position), p1 = ToFixed(v1.position), p2 = ToFixed(v2.position);
    const int64_t area = Cross(p0, p1, p2.x, p2.y);
    // Cutting positions to whole pixels can flatten a thin triangle to a line, which covers
    // nothing.
    if (area == 0) return;
    const int64_t left = std::max<int64_t>(std::min({p0.x, p1.x, p2.x}) / 2, 0);
    const int64_t top = std::max<int64_t>(std::min({p0.y, p1.y, p2.y}) / 2, 0);
    const int64_t right = std::min<int64_t>(std::max({p0.x, p1.x, p2.x}) / 2, m_surface.w);
    const int64_t bottom = std::min<int64_t>(std::max({p0.y, p1.y, p2.y}) / 2, m_surface.h);
    if (left >= right || top >= bottom) return;
    const bool clockwise = area > 0;
    const int64_t sign = clockwise ? 1 : -1;
    const Edge edges[3] = {{p1, p2, sign, IsTopLeft(p1, p2, clockwise) ? 0 : -1},
                           {p2, p0, sign, IsTopLeft(p2, p0, clockwise) ? 0 : -1},
                           {p0, p1, sign, IsTopLeft(p0, p1, clockwise) ? 0 : -1}};
    auto* pixels = static_cast<uint8_t*>(m_surface.pixels);
    for (int64_t y = top; y < bottom; ++y) {
        int64_t lo = left, hi = right - 1;
        for (const Edge& e : edges) e.Clip(y, lo, hi);
        if (lo > hi) continue;
        // Corners (0,0), (3,0) and (0,3) fill pixels 0 and 1 of row 0, pixel 0 of row 1 and none
        // of row 2, because centres on the slanted edge are left out. hi is the last pixel inside,
        // hence the + 1.
        FillSpan(reinterpret_cast<uint32_t*>(pixels + y * m_surface.pitch), static_cast<int>(lo),
                 static_cast<int>(hi + 1), v0.color, blend);
    }
}

void FlatRaster::Rectangle(SDL_FRect r, SDL_Color c) {
    // SDL fills the rectangle from its truncated corner and size, at least a pixel each way,
    // and always blends it (its premultiplied rounding).
    const auto whole = [](float v) {
        return static_cast<int64_t>(static_cast<int>(std::isnan(v) ? 0.0f : std::clamp(v, -1e9f, 1e9f)));
    };
    const int64_t x = whole(r.x), y = whole(r.y);
    const int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
    // The end is measured from the unclipped corner: from -3 with a width of 10 it is 7, not 10.
    const int64_t x1 = std::min<int64_t>(x + std::max<int64_t>(whole(r.w), 1), m_surface.w);
    const int64_t y1 = std::min<int64_t>(y + std::max<int64_t>(whole(r.h), 1), m_surface.h);
    if (x0 >= x1 || y0 >= y1) return;
    auto* pixels = static_cast<uint8_t*>(m_surface.pixels);
    const uint32_t inv = 255u - c.a;
    const auto mul = [](uint32_t a, uint32_t b) { return a * b / 255u; };
    // With alpha 255 nothing of the old pixel remains, and with 0 it is left exactly as it was.
    // Each sum stays within 255, since the colour part is at most alpha and the old part at most
    // inv.
    const uint32_t r8 = mul(c.r, c.a), g8 = mul(c.g, c.a), b8 = mul(c.b, c.a);
    const SDL_PixelFormat& f = m_format;
    for (int64_t row = y0; row < y1; ++row) {
        auto* px = reinterpret_cast<uint32_t*>(pixels + row * m_surface.pitch);
        for (int64_t col = x0; col < x1; ++col) {
            const uint32_t d = px[col];
            px[col] = (mul(inv, Channel(d, f.Rshift)) + r8) << f.Rshift |
                      (mul(inv, Channel(d, f.Gshift)) + g8) << f.Gshift |
                      (mul(inv, Channel(d, f.Bshift)) + b8) << f.Bshift |
                      (mul(inv, Channel(d, f.Ashift)) + c.a) << f.Ashift;
        }
    }
}

}  // namespace engine
