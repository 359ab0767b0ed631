// A frame that draws the same scene again must not allocate: text, uploads, triangulation
// and the sort all reuse what the first frame built.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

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

}  // namespace
}  // namespace engine::test
