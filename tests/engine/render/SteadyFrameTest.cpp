// A frame that draws the same scene again must not allocate: text, uploads, triangulation
// and the sort all reuse what the first frame built.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>

#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/CountingNew.h"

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

// A clock: a new text every frame, in a colour that changes every other frame.
class Clock : public Drawable {
public:
    DrawSpace GetDrawSpace() const override { return DrawSpace::Screen; }
    void Draw(Painter& p) override {
        char text[16];
        const int n = std::snprintf(text, sizeof text, "%d:%02d", m_tick / 60, m_tick % 60);
        const Color color = m_tick % 2 ? Color::Black() : Color::FromBytes(200, 40, 40);
        p.DrawText(std::string_view(text, static_cast<size_t>(n)), {75, 200}, 30, color, TextAlign::Center);
        ++m_tick;
    }

private:
    int m_tick = 0;
};

// New texts come and old ones are forgotten over and over, the way a level's clock runs: none
// of it allocates once the first frames are drawn.
TEST_F(SteadyFrame, AClockShowingANewTextEveryFrameAllocatesNothing) {
    engine.CreateGameObject("Clock").AddComponent<Clock>();
    render->Render();
    render->Render();
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 600; ++i) render->Render();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0u);
}

}  // namespace
}  // namespace engine::test
