// A render system that draws only when asked: frames go by without drawing, and a capture or a
// screenshot shows the scene as it stands at that moment.

#include <filesystem>

#include "RenderFixture.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::test {
namespace {

class DrawOnDemandTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        render->SetDrawOnDemand(true);
        GameObject& go = engine.CreateGameObject("dot");
        dot = &go.AddComponent<SpriteRenderer>();
        Shape circle;
        circle.kind = ShapeKind::Circle;
        circle.radius = 0.5f;
        circle.fill = {1, 0, 0, 1};
        dot->SetShapes({circle});
    }
    SpriteRenderer* dot = nullptr;
};

TEST_F(DrawOnDemandTest, FramesDrawNothingUntilAPictureIsAskedFor) {
    for (int i = 0; i < 3; ++i) engine.Frame(0.016f);
    EXPECT_EQ(render->GetLastDrawCount(), 0u);
    EXPECT_TRUE(render->GetLastDrawOrder().empty());

    // Moved after the last frame: the capture draws the scene as it is now.
    dot->GetTransform().SetPosition({2, 0, 0});
    const auto frame = render->CaptureFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(render->GetLastDrawCount(), 1u);
    EXPECT_TRUE(Near(At(*frame, *camera, {2, 0}), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(At(*frame, *camera, {0, 0}), {1, 1, 1, 1}));
}

TEST_F(DrawOnDemandTest, AScreenshotDrawsTheFrameItSaves) {
    engine.Frame(0.016f);
    const auto file = std::filesystem::temp_directory_path() / "inkguard-draw-on-demand.png";
    std::filesystem::remove(file);
    ASSERT_TRUE(render->SaveScreenshot(file));
    const auto saved = Texture::LoadFile(file);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(Near(At(*saved, *camera, {0, 0}), {1, 0, 0, 1}));
    std::filesystem::remove(file);
}

TEST_F(DrawOnDemandTest, DrawingEveryFrameAgainOnceSwitchedBack) {
    render->SetDrawOnDemand(false);
    engine.Frame(0.016f);
    EXPECT_EQ(render->GetLastDrawCount(), 1u);
}

}  // namespace
}  // namespace engine::test
