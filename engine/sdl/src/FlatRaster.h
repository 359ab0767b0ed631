#pragma once
// Flat-coloured triangle lists drawn straight into a 32-bit surface, pixel for pixel as SDL's
// software renderer draws the same SDL_RenderGeometry call: its pairs of triangles that make an
// upright rectangle become a rectangle fill, the others keep its whole-pixel vertices, pixel
// centres and top-left rule, and both keep its blends. What it leaves out is the cost: SDL walks
// every pixel of a triangle's bounding box (a circle's thin fan slices walk several times the
// circle), and makes, fills and blits a temporary surface for each see-through triangle. Here a
// triangle is filled row by row over the span it covers, and nothing is allocated.

#include <SDL.h>

#include <span>

namespace engine {

class FlatRaster {
public:
    // 32-bit pixels with 8-bit channels and an alpha channel; anything else is left to SDL.
    static bool Supports(const SDL_Surface& surface);

    explicit FlatRaster(SDL_Surface& surface);

    // The triangles `indices` picks from `vertices` (their texture coordinates are not used), in
    // order; `blend` as SDL_BLENDMODE_BLEND, else as SDL_BLENDMODE_NONE.
    void Draw(std::span<const SDL_Vertex> vertices, std::span<const int> indices, bool blend);

private:
    void Triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, bool blend);
    void Rectangle(SDL_FRect rect, SDL_Color color);
    void FillSpan(uint32_t* row, int x0, int x1, SDL_Color color, bool blend);

    SDL_Surface& m_surface;
    const SDL_PixelFormat& m_format;
};

}  // namespace engine
