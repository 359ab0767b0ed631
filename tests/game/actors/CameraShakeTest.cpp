// The explosion's shake: shown effect → the main camera jitters, fading, and rests exactly where
// it stood; a second blast during a shake does not add up.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "actors/CameraShake.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game::test {
namespace {

class Shake : public ::testing::Test {
protected:
    void SetUp() override {
        camera = &e.CreateGameObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        shake = &camera->AddComponent<CameraShake>();
        camera->GetTransform().SetPosition(kRest);
        blast = &e.CreateGameObject("boom");
        // Hidden before ShakeOnShow is added, so that setting up does not count as a showing and
        // start a shake.
        blast->SetActive(false);
        auto& onShow = blast->AddComponent<ShakeOnShow>();
        onShow.amplitude = 0.1f;
        onShow.seconds = 0.3f;
        // One frame with the camera at rest, before a test shows the blast.
        e.Frame(0.02f);
    }
    float Offset() const { return glm::distance(camera->GetTransform().GetPosition(), kRest); }

    static constexpr glm::vec3 kRest{0.0f, 1.0f, -10.0f};
    engine::Engine e;
    engine::GameObject* camera = nullptr;
    engine::GameObject* blast = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(Shake, AShownBlastShakesTheCameraAndLetsItRestWhereItWas) {
    EXPECT_FALSE(shake->IsShaking());
    blast->SetActive(true);
    ASSERT_TRUE(shake->IsShaking());
    float biggest = 0.0f, early = 0.0f, late = 0.0f;
    // 14 frames of 0.02 s reach 0.28 s, just inside the 0.3 s shake. The early peak covers the
    // first 0.08 s, the late one the last four frames.
    for (int i = 0; i < 14; ++i) {
        e.Frame(0.02f);
        biggest = std::max(biggest, Offset());
        if (i < 4) early = std::max(early, Offset());
        if (i >= 10) late = std::max(late, Offset());
        // The amplitude bounds x and y separately, so the farthest corner is 0.1 * sqrt(2), about
        // 0.141, away.
        EXPECT_LE(Offset(), 0.1f * std::sqrt(2.0f) + 1e-4f);
        EXPECT_EQ(camera->GetTransform().GetPosition().z, kRest.z) << "only across the screen";
    }
    EXPECT_GT(biggest, 0.02f) << "a shake that is seen";
    EXPECT_LT(late, early) << "it fades";
    // Goes on to 0.38 s, past the end; the position must then equal the rest exactly, with no
    // drift left over.
    e.Frame(0.1f);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(camera->GetTransform().GetPosition(), kRest);
}

TEST_F(Shake, ABlastDuringAShakeExtendsItWithoutAddingUp) {
    blast->SetActive(true);
    e.Frame(0.2f);
    // Hiding comes first, because the shake starts on the change from hidden to shown.
    blast->SetActive(false);
    blast->SetActive(true);  // the pooled effect shown again
    // Runs to 0.4 s: the first shake alone would have ended at 0.3 s, while the second lasts until
    // 0.5 s.
    for (int i = 0; i < 10; ++i) {
        e.Frame(0.02f);
        EXPECT_LE(Offset(), 0.1f * std::sqrt(2.0f) + 1e-4f);
    }
    EXPECT_TRUE(shake->IsShaking()) << "0.4 s in, the second blast's 0.3 s are not over";
    e.Frame(0.2f);
    EXPECT_EQ(camera->GetTransform().GetPosition(), kRest);
}

}  // namespace
}  // namespace game::test
