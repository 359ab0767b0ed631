// Effects drawn where they happen: the packaged game plays a cannon level without a stroke, and
// the muzzle flash is pictured at the cannon's muzzle when it fires, the explosion at the hero's
// head when the shell strikes it, with the cannon on either side. INKGUARD_UPDATE_REFERENCES=1
// rewrites the references after an intended change of the look.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ShellFixture.h"
#include "actors/CameraShake.h"
#include "actors/Hero.h"
#include "actors/monsters/Monster.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "level/GameModeBase.h"
#include "shell/EffectManager.h"
#include "shell/MsgMng.h"
#include "support/PictureCompare.h"

namespace game::test {
namespace {

const std::filesystem::path kReferences =
    std::filesystem::path(INKGUARD_SOURCE_DIR) / "tests/game/shell/reference";
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kPixelsPerUnit = 320.0f;
constexpr glm::vec2 kFramed{1.0f, 0.75f};  // world units around the spot

enum class Moment { MuzzleFlash, ShellStrike };

struct Shot {
    const char* picture;
    int level;
    const char* hidden;  // an object taken out of the level so that only the shell strikes
    Moment moment;
};
void PrintTo(const Shot& s, std::ostream* os) {
    *os << s.picture;
}

// Level 4 has the cannon left of the hero, level 6 right of it (turned about y), with a log
// that would reach the hero first.
const Shot kShots[] = {
    {"cannon_left_muzzle_flash", 4, nullptr, Moment::MuzzleFlash},
    {"cannon_left_shell_strike", 4, nullptr, Moment::ShellStrike},
    {"cannon_right_muzzle_flash", 6, "mutou_log(Clone)", Moment::MuzzleFlash},
    {"cannon_right_shell_strike", 6, "mutou_log(Clone)", Moment::ShellStrike},
};

class EffectPictures : public ::testing::TestWithParam<Shot> {
protected:
    void SetUp() override {
        Globals::ResetForTests();
        m_engine = std::make_unique<engine::Engine>();
        AddShellSystems(*m_engine);
        m_engine->EmplaceSystem<engine::Input>();
        m_engine->EmplaceSystem<engine::PhysicsWorld>();
        m_engine->EmplaceSystem<engine::UiSystem>();
        m_render = &m_engine->EmplaceSystem<engine::RenderSystem>(engine::RenderTarget::CreateOffscreenTarget(
            static_cast<int>(kFramed.x * kPixelsPerUnit), static_cast<int>(kFramed.y * kPixelsPerUnit)));
        m_render->SetDrawOnDemand(true);  // only the compared frame is drawn, by its capture
        m_engine->GetSystem<engine::Preferences>()->SetInt(GameModeBase::SV_Level, GetParam().level);
        ASSERT_TRUE(m_engine->GetSceneManager().LoadSceneNow("Start"));
    }
    void TearDown() override {
        m_engine.reset();
        Globals::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(TestDataDir(), ignored);
    }

    // Frames until `done` holds, at most `seconds` of them.
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            m_engine->Frame(kFrame);
        }
        return done();
    }
    bool Shown(const char* path) const {
        const auto* pool = Globals::Instance().EffectMng()->GetPool(path);
        if (!pool) return false;
        for (const auto& effect : *pool)
            if (effect->GetActive()) return true;
        return false;
    }
    // Points the camera at the spot and draws one frame without the interface.
    void Picture(glm::vec2 spot) {
        engine::GameObject* cam = m_engine->Find("Main Camera");
        ASSERT_NE(cam, nullptr);
        // The explosion's shake of the camera is not in the picture: it rests first.
        if (auto* shake = cam->GetComponent<CameraShake>()) shake->SetEnabled(false);
        cam->GetTransform().SetPosition({spot, -10.0f});
        cam->GetComponent<engine::Camera>()->SetOrthographicSize(kFramed.y * 0.5f);
        m_engine->Find("UIRoot")->SetActive(false);
        m_engine->Frame(0.0f);
    }

    std::vector<Monster*> Monsters() const {
        std::vector<Monster*> out;
        for (engine::Component* c : m_engine->GetAllComponents())
            if (auto* mode = dynamic_cast<GameModeBase*>(c); mode && mode->m_monsterList)
                for (const auto& ref : *mode->m_monsterList)
                    if (Monster* m = ref.Get()) out.push_back(m);
        return out;
    }

    engine::LogCapture m_log;
    std::unique_ptr<engine::Engine> m_engine;
    engine::RenderSystem* m_render = nullptr;
};

TEST_P(EffectPictures, TheEffectIsDrawnWhereItHappens) {
    const Shot& shot = GetParam();
    Globals& g = Globals::Instance();
    ASSERT_TRUE(RunUntil([&] { return g.CurHero && g.CurGameType == Globals::GameType::GameReday; }, 5.0f))
        << "the level is set up";
    engine::Transform* muzzle = nullptr;
    for (Monster* monster : Monsters()) {
        if (shot.hidden && monster->GetName() == shot.hidden) monster->GetGameObject().SetActive(false);
        if (monster->GetName() == "cannon(Clone)") muzzle = monster->GetTransform().Find("shootPos");
    }
    ASSERT_NE(muzzle, nullptr) << "the cannon and its muzzle";
    // As a stroke's start would: the drawing hint goes, and the round starts without a stroke.
    MsgMng::Dispatch(MsgTypeEnum::GameBeginDrawLineEvent, {});
    g.CurGameType = Globals::GameType::GameIng;
    ASSERT_TRUE(RunUntil([&] { return Shown("Prefabs/Particles/qianghuo"); }, 4.0f)) << "the cannon fires";
    glm::vec2 spot(muzzle->GetPosition());
    if (shot.moment == Moment::ShellStrike) {
        ASSERT_TRUE(RunUntil([&] { return Shown("Prefabs/Particles/boom"); }, 4.0f)) << "the shell strikes";
        // The head sensors sit just above the hero's place.
        spot = glm::vec2(g.CurHero->GetTransform().GetPosition()) + glm::vec2(0.0f, 0.15f);
    }
    for (int i = 0; i < 3; ++i) m_engine->Frame(kFrame);  // under way, well visible
    Picture(spot);
    ::engine::test::ExpectFrameMatchesReference(*m_render, kReferences / (std::string(shot.picture) + ".png"),
                                                500);
}

INSTANTIATE_TEST_SUITE_P(CannonLevels, EffectPictures, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             return std::string(info.param.picture);
                         });

}  // namespace
}  // namespace game::test
