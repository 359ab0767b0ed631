// A wolf gathered for its lunge, close up beside the hero it is about to reach, drawn by the real
// templates: squashed down over its feet and leaning back. Compared with a committed picture;
// INKGUARD_UPDATE_REFERENCES=1 rewrites it after an intended change.

#include <gtest/gtest.h>

#include "WalkerFixture.h"
#include "actors/monsters/AxemanMonster.h"
#include "actors/monsters/LungeTelegraph.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "support/PictureCompare.h"

namespace game::test {
namespace {

const std::filesystem::path kReferences =
    std::filesystem::path(INKGUARD_SOURCE_DIR) / "tests/game/actors/reference";

class LungePictureTest : public WalkerFixture {};

TEST_F(LungePictureTest, AWolfCrouchesBeforeItLunges) {
    UseRoles(
        R"("resource": "Prefabs/NPC/M_Wolf", "gongNeng": 2, "haveRigidbody2D": 3, "force": 9.0, "upForce": 0.0,
                "attackDis": 0.8, "nextAnimatorName": "stand|run|attack", "times": [0.2, 5.0, 1.0])");
    StandHero(-1.6f);
    AxemanMonster& wolf = Place<AxemanMonster>(0.4f);
    // Turned to the hero, as its level's scale would turn it.
    wolf.GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    auto* crouch = wolf.GetGameObject().GetComponent<LungeTelegraph>();
    ASSERT_NE(crouch, nullptr);
    SetState(Globals::GameType::GameIng);
    int frames = 0;
    while (crouch->Crouch() < 1.0f && !wolf.m_struck && frames++ < 400) Frames(1);
    ASSERT_FALSE(wolf.m_struck) << "struck before it was seen gathered";
    ASSERT_EQ(crouch->Crouch(), 1.0f);

    auto& render =
        m_engine->EmplaceSystem<engine::RenderSystem>(engine::RenderTarget::CreateOffscreenTarget(560, 300));
    engine::Camera* camera = engine::Camera::GetMain(*m_engine);
    ASSERT_NE(camera, nullptr);
    camera->SetOrthographicSize(0.6f);
    camera->SetBackgroundColor({0.957f, 0.937f, 0.894f, 1.0f});
    const float middle =
        (wolf.GetTransform().GetPosition().x + G().CurHero->GetTransform().GetPosition().x) / 2;
    camera->GetTransform().SetPosition({middle + 0.1f, -1.0f, -10.0f});
    m_engine->Frame(0.0f);
    ::engine::test::ExpectFrameMatchesReference(render, kReferences / "wolf_crouching.png");
}

}  // namespace
}  // namespace game::test
