#pragma once
// An engine with an offscreen target and a main camera: the picture a test draws can be read
// back pixel by pixel.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace engine::test {

// Lines of the log that contain `part`.
inline size_t LinesWith(const LogCapture& log, std::string_view part) {
    size_t n = 0;
    for (const std::string& line : log.Texts())
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 333;

    void SetUp() override {
        render = &engine.EmplaceSystem<RenderSystem>(RenderTarget::CreateOffscreenTarget(kWidth, kHeight));
        GameObject& go = engine.CreateGameObject("Main Camera");
        go.SetTag("MainCamera");
        go.GetTransform().SetPosition({0, 0, -10});
        camera = &go.AddComponent<Camera>();
        camera->SetBackgroundColor({1, 1, 1, 1});
    }

    std::shared_ptr<Texture> Draw() {
        engine.Frame(0.0f);
        auto frame = render->CaptureFrame();
        EXPECT_TRUE(frame);
        return frame;
    }

    // The pixel under a world point (bottom-left screen origin mapped to image rows).
    static Color At(const Texture& frame, const Camera& cam, glm::vec2 world) {
        const glm::vec3 s = cam.WorldToScreenPoint({world.x, world.y, 0});
        return frame.GetPixel(static_cast<int>(std::floor(s.x)),
                              frame.GetHeight() - 1 - static_cast<int>(std::floor(s.y)));
    }

    static bool Near(Color a, Color b, float tol = 0.03f) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
               std::abs(a.a - b.a) <= tol;
    }

    Engine engine;
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
};

}  // namespace engine::test

namespace engine {
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace engine
