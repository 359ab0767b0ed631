// The packaged game pictured at the moments this round's explanations are for, at half the
// reference screen and against committed pictures (README shows two of them): level 8 opening
// with only its nudge, the same level once its whole stroke is bought, a gunner aiming, the
// marker on what reached the hero after a loss, and the mark where a stroke was refused. Only
// the compared frame is drawn. INKGUARD_UPDATE_REFERENCES=1 rewrites the references after an
// intended change of the look.

#include <gtest/gtest.h>

#include "actors/BlockedStrokeMark.h"
#include "actors/LossMarker.h"
#include "actors/monsters/AimTelegraph.h"
#include "actors/monsters/Monster.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/shell/ShellFixture.h"
#include "level/GameModeBase.h"
#include "screens/HintShop.h"
#include "shell/MsgMng.h"
#include "support/PictureCompare.h"
#include "support/RunFramesUntil.h"

namespace game::test {
namespace {

// Plays the game from its Start scene to a chosen moment and compares one frame with a stored
// picture. Start builds a fresh engine with its own saved level and gold and runs until the hero
// is ready; each test then steers the round through messages, clicks or injected pointer events,
// and Compare draws and checks the result. Globals and the data folder are shared between tests,
// so they are reset on both sides of each one.
const std::filesystem::path kReferences =
    std::filesystem::path(INKGUARD_SOURCE_DIR) / "tests/game/level/reference";
// The step is fixed, so a count of frames is an exact game time (30 are half a second) and an
// animation is at the same phase in every run.
constexpr float kFrame = 1.0f / 60.0f;

class HintPictures : public ::testing::Test {
protected:
    // The order matters: the old data is wiped before the engine exists, and the level and gold
    // are stored before the scene loads, so the set-up finds these values and nothing from an
    // earlier test.
    void Start(int level, int gold = 0) {
        Globals::ResetForTests();
        std::filesystem::remove_all(TestDataDir());
        m_engine = std::make_unique<engine::Engine>();
        AddShellSystems(*m_engine);
        m_input = &m_engine->EmplaceSystem<engine::Input>();
        m_engine->EmplaceSystem<engine::PhysicsWorld>();
        auto& ui = m_engine->EmplaceSystem<engine::UiSystem>();
        // The lambda outlives this call, so it captures a copy of the pointer; capturing the local
        // by reference would leave it dangling.
        engine::Input* input = m_input;
        ui.SetPointerSource([input] {
            return engine::PointerState{input->GetPointerDown(), input->GetPointer(), input->GetPointerUp(),
                                        input->GetPointerPosition()};
        });
        // The size has to be that of the stored pictures.
        m_render = &m_engine->EmplaceSystem<engine::RenderSystem>(
            engine::RenderTarget::CreateOffscreenTarget(375, 832));
        m_render->SetDrawOnDemand(true);
        auto* prefs = m_engine->GetSystem<engine::Preferences>();
        prefs->SetInt(GameModeBase::SV_Level, level);
        prefs->SetInt(GameModeBase::SV_Gold, gold);
        ASSERT_TRUE(m_engine->GetSceneManager().LoadSceneNow("Start"));
        Globals& g = Globals::Instance();
        ASSERT_TRUE(
            RunUntil([&] { return g.CurHero && g.CurGameType == Globals::GameType::GameReday; }, 5.0f))
            << "level " << level << " is set up";
    }
    void TearDown() override {
        // The engine goes first, so its objects are gone before the globals are reset and the
        // folder is deleted. The error code keeps a failed deletion from throwing out of the
        // teardown.
        m_engine.reset();
        Globals::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(TestDataDir(), ignored);
    }
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        return ::engine::test::RunFramesUntil(*m_engine, done, seconds, kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_engine->Frame(kFrame);
    }
    GameModeBase* Mode() const {
        engine::GameObject* obj = m_engine->Find("GameMode");
        return obj ? obj->GetComponent<GameModeBase>() : nullptr;
    }
    std::vector<Monster*> Monsters() const {
        std::vector<Monster*> out;
        // No controller or no list gives an empty result, and references whose monster is gone are
        // skipped, so callers need no null checks.
        if (GameModeBase* mode = Mode(); mode && mode->m_monsterList)
            for (const auto& ref : *mode->m_monsterList)
                if (Monster* m = ref.Get()) out.push_back(m);
        return out;
    }
    // The round runs without a stroke, as after a stroke drawn out of harm's way.
    void PlayWithoutAStroke() {
        // The message makes the game react as to a real stroke, which hides a nudge; the state is
        // then set by hand, as no finished stroke will start the round.
        MsgMng::Dispatch(MsgTypeEnum::GameBeginDrawLineEvent, {});
        Globals::Instance().CurGameType = Globals::GameType::GameIng;
    }
    void Compare(const std::string& name) {
        // A frame of zero length lets no time pass, so the picture shows the very moment the test
        // reached.
        m_engine->Frame(0.0f);
        ::engine::test::ExpectFrameMatchesReference(*m_render, kReferences / (name + ".png"));
    }

    engine::LogCapture m_log;
    std::unique_ptr<engine::Engine> m_engine;
    // This and the renderer belong to the engine and are invalid once it is reset.
    engine::Input* m_input = nullptr;
    engine::RenderSystem* m_render = nullptr;
};

TEST_F(HintPictures, LevelEightOpensWithANudge) {
    Start(8);
    Frames(30);
    Compare("level8_nudge");
}

TEST_F(HintPictures, LevelEightWithItsWholeStrokeBought) {
    Start(8, 100);
    HintShop* shop = Mode()->m_hintShop.Get();
    ASSERT_NE(shop, nullptr);
    shop->button->Click();
    // Makes sure the purchase went through, so that a refused one fails here and not as a puzzling
    // difference in the picture.
    ASSERT_TRUE(shop->IsHintBought(8));
    Frames(30);
    Compare("level8_bought");
}

TEST_F(HintPictures, AGunnerAimsBeforeItShoots) {
    Start(7);
    PlayWithoutAStroke();
    AimTelegraph* aim = nullptr;
    // With several aiming monsters the last one in the list is used.
    for (Monster* m : Monsters())
        if (auto* a = m->GetGameObject().GetComponent<AimTelegraph>()) aim = a;
    ASSERT_NE(aim, nullptr);
    ASSERT_TRUE(RunUntil([&] { return aim->IsAiming(); }, 4.0f)) << "the gunner takes aim";
    // A fifth of a second into the aim.
    Frames(12);
    Compare("gunner_aiming");
}

TEST_F(HintPictures, TheMarkerShowsWhatReachedTheHero) {
    Start(8);
    PlayWithoutAStroke();
    ASSERT_TRUE(
        RunUntil([&] { return Globals::Instance().CurGameType == Globals::GameType::GameOver; }, 9.0f))
        << "idling loses";
    // A third of a second after the loss; the wait must stay below GameModeBase::kRestartDelay,
    // after which the level is set up again.
    Frames(20);
    Compare("loss_marker");
}

TEST_F(HintPictures, AStrokeRefusedByTheGroundIsMarked) {
    Start(8);
    const glm::vec2 ground{1.3f, -1.45f};
    // Pointer events are in screen coordinates, so the world point is converted. The frame between
    // press and release lets the game handle the press on its own.
    m_input->Inject({engine::PointerEventType::Down, m_input->WorldToScreen(ground)});
    Frames(1);
    m_input->Inject({engine::PointerEventType::Up, m_input->WorldToScreen(ground)});
    Frames(6);
    auto* mark = m_engine->Find("DrawLine")->GetComponent<BlockedStrokeMark>();
    ASSERT_NE(mark, nullptr);
    ASSERT_EQ(mark->Cues(), 1) << "the press on the ground was refused";
    Compare("blocked_mark");
}

}  // namespace
}  // namespace game::test
