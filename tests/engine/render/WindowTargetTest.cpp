// The window back end under SDL's dummy video driver (the test environment sets it): frames
// are drawn at the logical size and read back from the canvas.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine::test {
namespace {

TEST(WindowTarget, DrawsAtTheLogicalSizeAndReadsTheFrameBack) {
    WindowOptions options;
    options.windowWidth = 120;
    options.windowHeight = 240;
    options.logicalWidth = 90;
    options.logicalHeight = 200;
    options.vsync = false;
    Engine engine;
    auto& render = engine.EmplaceSystem<RenderSystem>(RenderTarget::CreateWindowTarget(options));
    EXPECT_EQ(engine.GetSystem<Screen>()->GetWidth(), 90);
    EXPECT_EQ(engine.GetSystem<Screen>()->GetHeight(), 200);
    EXPECT_FALSE(render.CaptureFrame()) << "nothing drawn yet";
    engine.CreateGameObject("cam").AddComponent<Camera>().SetBackgroundColor({0, 0.5f, 1, 1});
    render.AddOverlayPass([](Painter& p) {
        const glm::vec2 box[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        p.FillPolygon(box, Color::Black());
    });
    engine.Frame(0.0f);
    const auto frame = render.CaptureFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetWidth(), 90);
    EXPECT_EQ(frame->GetHeight(), 200);
    EXPECT_EQ(frame->GetPixel(45, 20), Color::FromBytes(0, 128, 255));
    EXPECT_EQ(frame->GetPixel(5, 195), Color::Black());

    engine.GetSystem<Screen>()->SetSize(60, 100);  // what the input module does on a resize
    engine.Frame(0.0f);
    EXPECT_EQ(render.CaptureFrame()->GetWidth(), 60);
}

}  // namespace
}  // namespace engine::test
