/*
 * Plays one level from scene load to outcome. The first loaded scene with a game controller
 * triggers the level check, stores the level number, hands the replay to the input and subscribes
 * to the controller's events. From then on the per-frame call feeds the round watch, starts a
 * waiting round once the replay is done, and counts down or gives up. A result, a refusal or
 * giving up ends the run through the members that IsOver and Status read.
 */
#include "LevelRun.h"

#include <fmt/format.h>

#include <ostream>
#include <string>

#include "config/ConfigManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ReplaySource.h"
#include "engine/platform/Preferences.h"
#include "level/GameModeBase.h"
#include "shell/Globals.h"

namespace host {

game::GameModeBase* FindController(const engine::Engine& engine) {
    for (engine::Component* c : engine.GetAllComponents())
        if (auto* mode = dynamic_cast<game::GameModeBase*>(c)) return mode;
    return nullptr;
}

LevelRun::LevelRun(engine::Engine& engine, int level, std::unique_ptr<engine::ReplaySource> replay,
                   std::ostream& out)
    : m_engine(engine), m_level(level), m_pendingReplay(std::move(replay)), m_out(out), m_watch(engine) {
    m_engine.GetSceneManager().sceneLoaded += engine::Delegate<void(const std::string&)>::FromCallable(
        [this](const std::string&) { OnSceneLoaded(); }, nullptr);
}

LevelRun::~LevelRun() = default;

void LevelRun::OnSceneLoaded() {
    // Set-up happens once. A scene without a controller leaves m_watching false, so a later scene
    // still gets its turn.
    if (m_watching) return;
    game::GameModeBase* mode = FindController(m_engine);
    if (!mode) return;
    m_watching = true;
    // The loading screen has waited for the tables: they are published now, or they failed.
    const int count = game::ConfigManager::GetLevelConfigCount();
    // Tested before the level itself, or an unread table would report level 1 as missing and end
    // with status 2 instead of 1.
    if (count == 0) {
        engine::Log::ErrorF("level run: the game data could not be read, so level {} cannot be played",
                            m_level);
        Refuse(1);
        return;
    }
    if (m_level > count) {
        engine::Log::ErrorF("--level {}: there is no such level; the Level table has levels 1 to {}", m_level,
                            count);
        Refuse(2);
        return;
    }
    // The level to play is where the game will look for it.
    if (auto* prefs = m_engine.GetSystem<engine::Preferences>())
        prefs->SetInt(game::GameModeBase::SV_Level, m_level);
    // The set-up resets the clock again on its first frame; nothing is due before that.
    if (m_pendingReplay)
        if (auto* input = m_engine.GetSystem<engine::Input>()) {
            m_pendingReplay->ResetClock(m_engine);
            // The raw pointer is taken before the move empties m_pendingReplay, because AfterFrame
            // still asks it whether the replay has finished.
            m_replay = m_pendingReplay.get();
            input->AddSource(std::move(m_pendingReplay));
        }
    mode->roundEnded += engine::Delegate<void(const game::RoundResult&)>::FromCallable(
        [this](const game::RoundResult& r) { OnRoundEnded(r); }, nullptr);
    // The set-up has named every value out of bounds; there is no round to wait for.
    mode->levelRefused += engine::Delegate<void()>::FromCallable([this] { Refuse(1); }, nullptr);
}

void LevelRun::Refuse(int status) {
    m_refused = true;
    m_refusedStatus = status;
    m_engine.RequestQuit();
}

void LevelRun::OnRoundEnded(const game::RoundResult& result) {
    if (m_result) return;
    m_result = result;
    // Must come before Fields(), which prints the end time and the killer fixed here.
    m_watch.RoundEnded(result.won);
    if (result.won)
        m_out << fmt::format("result: won level={} time={:.2f}{}\n", result.level, result.time,
                             m_watch.Fields());
    else
        m_out << fmt::format("result: lost level={} time={:.2f} death={}{}\n", result.level, result.time,
                             game::HeroAnimName(result.death), m_watch.Fields());
    m_out.flush();
    // Goes from -1, which keeps IsOver false, to 45; each later AfterFrame takes one off until 0
    // ends the run.
    m_framesLeft = kFramesAfterResult;
}

void LevelRun::AfterFrame() {
    if (m_result) {
        if (m_framesLeft > 0) --m_framesLeft;
        return;
    }
    m_watch.AfterFrame();
    if (m_engine.GetTime().time >= kGiveUpSeconds) {
        engine::Log::ErrorF("level run: no round ended within {} s of game time", kGiveUpSeconds);
        m_gaveUp = true;
        return;
    }
    game::Globals& globals = game::Globals::Instance();
    const engine::Input* input = m_engine.GetSystem<engine::Input>();
    // Without a replay both pointers are null and this is true; a replay not yet handed over keeps
    // it false.
    const bool replayDone = !m_pendingReplay && (!m_replay || m_replay->IsFinished());
    if (m_watching && replayDone && (!input || !input->GetPointer()) &&
        globals.CurGameType == game::Globals::GameType::GameReday) {
        engine::Log::Info("level run: nothing more to play; the round starts without a stroke");
        // The watch has already run for this frame, so it counts play from the next one.
        globals.CurGameType = game::Globals::GameType::GameIng;
    }
}

}  // namespace host
