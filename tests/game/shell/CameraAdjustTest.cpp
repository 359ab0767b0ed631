/*
 * Fits an orthographic camera to different screens and compares the result with a 750x1664
 * reference at size 5. The orthographic size is half the visible height, so keeping the width
 * means scaling 5 by the screen's height-to-width ratio over the reference's. Each engine gets its
 * Screen before the first frame, because the component reads the screen there and sets the camera
 * once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "shell/CameraAdjust.h"

namespace game::test {
namespace {

struct ScreenCase {
    int width;
    int height;
    float expected;
};

TEST(CameraAdjustTest, KeepsTheReferenceWidthOnEveryScreen) {
    // For 1080x1920 the ratio is 1.7778 against 2.2187 for the reference, so the size is 5 *
    // 0.8013 = 4.0064. The visible width comes out at about 4.507 units in all three cases.
    const std::vector<ScreenCase> cases = {{750, 1664, 5.0f}, {1080, 1920, 4.0064f}, {1080, 2340, 4.8828f}};
    for (const ScreenCase& c : cases) {
        engine::Engine engine;
        engine.EmplaceSystem<engine::Screen>(c.width, c.height);
        auto& go = engine.CreateGameObject("Main Camera");
        auto& camera = go.AddComponent<engine::Camera>();
        auto& adjust = go.AddComponent<CameraAdjust>();
        // A starting size that no case expects, so a component that did nothing could not pass.
        camera.SetOrthographicSize(1.0f);
        engine.Frame(0.02f);
        EXPECT_NEAR(camera.GetOrthographicSize(), c.expected, 1e-4f) << c.width << "x" << c.height;
        EXPECT_EQ(adjust.factOrthoSize, camera.GetOrthographicSize());
        EXPECT_EQ(adjust.factWidth, static_cast<float>(c.width));
        EXPECT_EQ(adjust.factHeight, static_cast<float>(c.height));
        // The visible width is that of the reference screen.
        EXPECT_NEAR(camera.GetWorldSize().x, 10.0f * 750.0f / 1664.0f, 1e-4f);
    }
}

TEST(CameraAdjustTest, TheReferenceScreenGivesExactlyFive) {
    engine::Engine engine;
    engine.EmplaceSystem<engine::Screen>(750, 1664);
    auto& go = engine.CreateGameObject("Main Camera");
    auto& camera = go.AddComponent<engine::Camera>();
    go.AddComponent<CameraAdjust>();
    camera.SetOrthographicSize(1.0f);
    engine.Frame(0.02f);
    // Compared exactly, without a tolerance: rounding in the ratio must not shift the size on the
    // reference screen itself.
    EXPECT_EQ(camera.GetOrthographicSize(), 5.0f);
}

TEST(CameraAdjustTest, RunsOnceOnItsFirstFrame) {
    engine::Engine engine;
    auto& screen = engine.EmplaceSystem<engine::Screen>(1080, 1920);
    auto& go = engine.CreateGameObject("Main Camera");
    auto& camera = go.AddComponent<engine::Camera>();
    go.AddComponent<CameraAdjust>();
    engine.Frame(0.02f);
    const float fitted = camera.GetOrthographicSize();
    // A second fit would give 4.8828 for this screen instead of 4.0064, so an unchanged size shows
    // that the later frame did not recompute it.
    screen.SetSize(1080, 2340);
    engine.Frame(0.02f);
    EXPECT_EQ(camera.GetOrthographicSize(), fitted);
}

TEST(CameraAdjustTest, WithoutACameraItSaysSo) {
    // Created before the engine so that it is already listening when the frame runs. Comparing the
    // whole list also rules out further errors.
    engine::LogCapture log;
    engine::Engine engine;
    engine.CreateGameObject("Lonely").AddComponent<CameraAdjust>();
    engine.Frame(0.02f);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"CameraAdjust on 'Lonely': no Camera on this object"});
}

}  // namespace
}  // namespace game::test
