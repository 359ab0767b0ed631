// A frame that draws the same scene again must not allocate: text, uploads, triangulation
// and the sort all reuse what the first frame built.

// The replaced operators below pair new with free(); GCC cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<size_t> g_allocations{0};
}  // namespace

// Every form of new and delete is replaced, so that each allocation and its release meet the
// same allocator (a sanitizer's own nothrow or array new freed here would be a mismatch).
namespace {
void* Allocate(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = AllocateAligned(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    if (void* p = AllocateAligned(size, align)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace engine::test {
namespace {

class Hud : public Drawable {
public:
    DrawSpace GetDrawSpace() const override { return DrawSpace::Screen; }
    void Draw(Painter& p) override {
        p.DrawText("Gold 1234 金币", {75, 300}, 24, Color::Black(), TextAlign::Center);
        const glm::vec2 box[] = {{10, 10}, {60, 10}, {60, 40}, {10, 40}};
        p.FillPolygon(box, Color::FromBytes(200, 0, 0));
    }
};

using SteadyFrame = RenderFixture;

TEST_F(SteadyFrame, RedrawingTheSameSceneAllocatesNothing) {
    auto& sprite = engine.CreateGameObject("Figure").AddComponent<SpriteRenderer>();
    Shape body;
    body.points = {{-0.5f, -0.5f}, {0.0f, 0.0f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    body.outlineWidth = 0.05f;
    sprite.AddShape(body);
    Shape head;
    head.kind = ShapeKind::Circle;
    head.outlineWidth = 0.05f;
    sprite.AddShape(head);
    std::vector<uint8_t> px(8 * 8 * 4, 255);
    sprite.SetSprite(std::make_shared<Texture>(8, 8, px), {1, 1});
    auto& line = engine.CreateGameObject("Line").AddComponent<LineRenderer>();
    const glm::vec3 pts[] = {{-1, 1, 0}, {0, 2, 0}, {1, 1, 0}};
    line.SetPositions(pts);
    auto& sparks = engine.CreateGameObject("Sparks").AddComponent<ParticleSystem>();
    sparks.Settings().look = ParticleLook::Square;
    sparks.Settings().lifetimeMin = sparks.Settings().lifetimeMax = 100.0f;
    sparks.Play();
    engine.CreateGameObject("Hud").AddComponent<Hud>();
    render->AddOverlayPass([](Painter& p) {
        p.DrawText("debug", {5, 5}, 12, Color::Black(), TextAlign::Left);
    });

    render->Render();
    render->Render();
    g_allocations = 0;
    g_counting = true;
    render->Render();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0u);
    EXPECT_EQ(render->GetLastDrawCount(), 4u);
}

}  // namespace
}  // namespace engine::test
