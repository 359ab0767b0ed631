// Flat colours filled straight into a surface give exactly SDL's own pixels for the same call.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "FlatRaster.h"

namespace {

// Draws the same triangle batches twice, through an SDL software renderer and through FlatRaster,
// and counts the pixels where the two results disagree. The builder functions fill a Batch with
// vertices and indices, and Differences draws it onto two identical backgrounds and compares them.
// A third, untouched background shows how much was painted, so a batch that draws nothing cannot
// pass. Two smaller tests cover the surface formats FlatRaster accepts and indices that point at
// no vertex.
constexpr int kWidth = 97;
constexpr int kHeight = 71;

struct Batch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void Add(float x, float y, SDL_Color c) { vertices.push_back({{x, y}, c, {0.0f, 0.0f}}); }
    // The corners count from the last three vertices added, so three Add calls must come first.
    // With six vertices stored, base is 3 and Triangle(0, 1, 2) appends 3, 4, 5.
    void Triangle(int a, int b, int c) {
        const int base = static_cast<int>(vertices.size()) - 3;
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
};

// A background of every colour and alpha, so that blends show their rounding.
SDL_Surface* MakeSurface() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    // The multiplier is odd, so modulo 2^32 no two pixels of the surface get the same value. The
    // result depends on the index alone, so every call returns the same background.
    for (int i = 0; i < kWidth * kHeight; ++i) px[i] = 0x9E3779B9u * static_cast<uint32_t>(i + 1);
    return s;
}

// Pixels that differ between SDL's drawing of the batch and FlatRaster's.
int Differences(const Batch& batch, bool blend, int* changed) {
    SDL_Surface* bySdl = MakeSurface();
    SDL_Surface* byRaster = MakeSurface();
    SDL_Surface* before = MakeSurface();
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(bySdl);
    EXPECT_NE(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(r, nullptr, batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                       batch.indices.data(), static_cast<int>(batch.indices.size()));
    // SDL queues geometry, so without the flush the pixels read below might not have been drawn
    // yet.
    SDL_RenderFlush(r);
    engine::FlatRaster(*byRaster).Draw(batch.vertices, batch.indices, blend);
    int off = 0;
    *changed = 0;
    const auto* a = static_cast<const uint32_t*>(bySdl->pixels);
    const auto* b = static_cast<const uint32_t*>(byRaster->pixels);
    const auto* o = static_cast<const uint32_t*>(before->pixels);
    for (int i = 0; i < kWidth * kHeight; ++i) {
        // `off` compares the two drawings, while `changed` compares SDL's drawing with the
        // untouched background.
        off += a[i] != b[i] ? 1 : 0;
        *changed += a[i] != o[i] ? 1 : 0;
    }
    // The renderer draws into bySdl, so it goes before the surface does.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(bySdl);
    SDL_FreeSurface(byRaster);
    SDL_FreeSurface(before);
    return off;
}

Batch RandomTriangles(uint32_t seed, bool seeThrough) {
    std::mt19937 rng(seed);
    // Corners may lie up to 20 pixels outside the surface, so many triangles have to be clipped.
    std::uniform_real_distribution<float> x(-20.0f, kWidth + 20.0f), y(-20.0f, kHeight + 20.0f);
    std::uniform_int_distribution<int> byte(0, 255);
    Batch b;
    for (int t = 0; t < 60; ++t) {
        // Braces evaluate left to right, so the colour bytes leave the generator in a fixed order.
        // All three corners share the colour, which keeps the triangle flat.
        const SDL_Color c{static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
                          static_cast<uint8_t>(byte(rng)),
                          static_cast<uint8_t>(seeThrough ? byte(rng) : 255)};
        for (int k = 0; k < 3; ++k) b.Add(x(rng), y(rng), c);
        b.Triangle(0, 1, 2);
    }
    return b;
}

// Quads as the painter sends them: upright ones (rectangles to SDL) and turned ones.
Batch Quads(bool seeThrough) {
    Batch b;
    const uint8_t alpha = seeThrough ? 120 : 255;
    // Each box is left, top, right, bottom. The second runs off the left and bottom edges, and the
    // third is only 0.3 wide, between the pixel centres at 59.5 and 60.5.
    const float boxes[][4] = {{3.5f, 4.2f, 40.7f, 30.1f},
                              {-5.0f, 10.0f, 20.0f, 90.0f},
                              {60.0f, 2.0f, 60.3f, 50.0f},
                              {30.2f, 20.6f, 80.9f, 64.4f},
                              {10.0f, 60.0f, 96.0f, 70.0f}};
    int n = 0;
    for (const auto& q : boxes) {
        // n runs from 0 to 4, so red ends at 160 and blue at 135, both within a byte.
        const SDL_Color c{static_cast<uint8_t>(40 * n), 200, static_cast<uint8_t>(255 - 30 * n), alpha};
        // Corners go bottom left, bottom right, top right, top left; the two triangles share the
        // diagonal from corner 0 to corner 2.
        b.Add(q[0], q[3], c);
        b.Add(q[2], q[3], c);
        b.Add(q[2], q[1], c);
        b.Add(q[0], q[1], c);
        const int base = static_cast<int>(b.vertices.size()) - 4;
        for (int k : {0, 1, 2, 0, 2, 3}) b.indices.push_back(base + k);
        ++n;
    }
    // A band turned by 30 degrees: not a rectangle to SDL.
    const SDL_Color c{250, 20, 90, alpha};
    // Each corner is rotated about the origin, then moved to (48, 35). The corner (30, -4) lands
    // near (76.0, 46.4).
    const float s = std::sin(0.52f), co = std::cos(0.52f);
    for (const auto& [u, v] : {std::pair{-30.0f, -4.0f}, {30.0f, -4.0f}, {30.0f, 4.0f}, {-30.0f, 4.0f}})
        b.Add(48.0f + u * co - v * s, 35.0f + u * s + v * co, c);
    const int base = static_cast<int>(b.vertices.size()) - 4;
    for (int k : {0, 1, 2, 0, 2, 3}) b.indices.push_back(base + k);
    return b;
}

// A circle as a fan of thin slices, the painter's own shape.
Batch Fan(bool seeThrough) {
    Batch b;
    const SDL_Color c{30, 140, 220, static_cast<uint8_t>(seeThrough ? 77 : 255)};
    constexpr int kSegments = 40;
    b.Add(45.3f, 33.8f, c);
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
        b.Add(45.3f + 30.0f * std::cos(a), 33.8f + 30.0f * std::sin(a), c);
    }
    // Vertex 0 is the centre and 1 to 40 the rim. The modulo closes the circle: the last slice, i
    // = 39, uses 0, 40, 1.
    for (int i = 0; i < kSegments; ++i)
        b.indices.insert(b.indices.end(), {0, 1 + i, 1 + (i + 1) % kSegments});
    return b;
}

TEST(FlatRaster, GivesSdlsOwnPixels) {
    struct Case {
        const char* name;
        Batch batch;
        bool blend;
    };
    const Case cases[] = {
        {"opaque triangles", RandomTriangles(1, false), false},
        {"see-through triangles", RandomTriangles(2, true), true},
        {"opaque triangles, blended", RandomTriangles(3, false), true},
        {"opaque quads", Quads(false), false},
        {"see-through quads", Quads(true), true},
        {"opaque fan", Fan(false), false},
        {"see-through fan", Fan(true), true},
    };
    for (const Case& c : cases) {
        int changed = 0;
        EXPECT_EQ(Differences(c.batch, c.blend, &changed), 0) << c.name;
        // Without this floor, two surfaces left equally untouched would count as a perfect match.
        EXPECT_GT(changed, 200) << c.name << ": the batch should draw";
    }
}

TEST(FlatRaster, LeavesOtherSurfacesToSdl) {
    // This one has 32 bits per pixel like the supported format, so depth alone must not decide the
    // answer.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* abgr = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_FALSE(engine::FlatRaster::Supports(*rgb));
    EXPECT_FALSE(engine::FlatRaster::Supports(*small));
    EXPECT_TRUE(engine::FlatRaster::Supports(*abgr));
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(small);
    SDL_FreeSurface(abgr);
}

TEST(FlatRaster, SkipsIndicesOutsideTheVertices) {
    SDL_Surface* s = MakeSurface();
    std::vector<uint32_t> before(static_cast<const uint32_t*>(s->pixels),
                                 static_cast<const uint32_t*>(s->pixels) + kWidth * kHeight);
    const SDL_Color c{255, 0, 0, 255};
    const std::vector<SDL_Vertex> v = {{{0, 0}, c, {}}, {{50, 0}, c, {}}, {{0, 50}, c, {}}};
    // Each triple has two valid corners and one bad one, 7 past the end and -1 before the start.
    // The whole triangle must be dropped.
    const std::vector<int> indices = {0, 1, 7, -1, 1, 2};
    engine::FlatRaster(*s).Draw(v, indices, false);
    EXPECT_EQ(std::memcmp(before.data(), s->pixels, before.size() * 4), 0);
    SDL_FreeSurface(s);
}

}  // namespace
