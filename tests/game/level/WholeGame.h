#pragma once
// The whole game, headless, as the executable plays it: the start scene, the loading screen, the
// game scene and its level controller, with a replay for the pointer.

#include <cstdint>
#include <memory>
#include <string>

#include "actors/monsters/ChildMonsterPools.h"
#include "config/ConfigMng.h"
#include "engine/input/Input.h"
#include "engine/input/ReplayReader.h"
#include "engine/input/ReplaySource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "game/shell/ShellFixture.h"
#include "level/GameModeBase.h"

namespace game::test {

inline constexpr float kWholeGameFrame = 1.0f / 60.0f;

inline std::string SolutionReplay(int level) {
    return std::string(INKGUARD_SOURCE_DIR) + "/tests/e2e/solutions/level-" + std::to_string(level) +
           ".replay";
}

// Forgets what a game left behind in the process: the registry, the tables, the pools.
inline void ResetWholeGame() {
    Globals::ResetForTests();
    ConfigMng::Clear();
    ChildMonsterPools::Instance().Clear();
}

// A fresh game with fresh progress that has loaded `level` in the game scene and plays the replay
// from there on; null when it never got there. With `freshProgress` false the game starts again on
// the progress an earlier one left (and a `level` of 0 keeps its SV_Level); an empty replay file
// name plays no input.
inline std::unique_ptr<engine::Engine> StartWholeGame(int level, const std::string& replayFile, uint64_t seed,
                                                      bool freshProgress = true) {
    ResetWholeGame();
    if (freshProgress) std::filesystem::remove_all(TestDataDir());
    engine::EngineOptions options;
    options.seed = seed;
    auto engine = std::make_unique<engine::Engine>(options);
    AddShellSystems(*engine);
    engine->EmplaceSystem<engine::PhysicsWorld>();
    auto& input = engine->EmplaceSystem<engine::Input>();
    auto& ui = engine->EmplaceSystem<engine::UiSystem>();
    ui.SetPointerSource([&input] {
        return engine::PointerState{input.GetPointerDown(), input.GetPointer(), input.GetPointerUp(),
                                    input.GetPointerPosition()};
    });
    if (level > 0) engine->GetSystem<engine::Preferences>()->SetInt(GameModeBase::SV_Level, level);
    if (!engine->GetSceneManager().LoadSceneNow("Start")) return nullptr;
    for (int i = 0; i < 600 && engine->GetSceneManager().GetActiveSceneName() != "SampleScene"; ++i)
        engine->Frame(kWholeGameFrame);
    if (engine->GetSceneManager().GetActiveSceneName() != "SampleScene") return nullptr;
    if (replayFile.empty()) return engine;
    auto replay = std::make_unique<engine::ReplaySource>(engine::ReplayReader::Load(replayFile));
    replay->ResetClock(*engine);
    input.AddSource(std::move(replay));
    return engine;
}

}  // namespace game::test
