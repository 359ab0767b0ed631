// Builds a level from a fuzzed Level row (a JSON object, read as the game reads its table, and
// played as level 1 beside the packaged roles) through the real set-up of the game scene, then
// runs the round for a few frames. Every value that reaches the set-up must be refused with a
// message or built into something the engine can step: never a crash, a hang or an assertion.
//
// One game serves every input: it starts once, through the loading screen, into the game scene;
// each input then reloads that scene (which clears the previous level while its records are
// still published), publishes the new tables and lets the fresh controller set the level up.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "GameComponents.h"
#include "ads/AdOverlay.h"
#include "config/ConfigError.h"
#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "config/RoleConfig.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "level/GameModeBase.h"
#include "sdk/SdkSettings.h"
#include "sdk/SdkSuite.h"
#include "shell/Globals.h"

#ifndef INKGUARD_ASSETS_DIR
#define INKGUARD_ASSETS_DIR "assets"
#endif

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRoundFrames = 6;
constexpr const char* kGameScene = "SampleScene";

std::string Packaged(const char* table) {
    std::ifstream in(std::string(INKGUARD_ASSETS_DIR) + "/Resources/ConfigJson/" + table + ".json",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Game {
public:
    Game() : m_roles(game::ConfigMng::Parse<game::RoleConfig>(Packaged("Role"))) {
        engine::LogCapture quiet;
        // Saves and the outside SDKs' event log go to memory where there is a memory file system:
        // a disk's wait for each rename would cost more than the set-up.
        std::error_code ec;
        m_data =
            std::filesystem::is_directory("/dev/shm", ec)
                ? std::filesystem::path("/dev/shm") / ("inkguard-fuzz-level-" + std::to_string(::getpid()))
                : engine::DataFolder::MakeTemporary().value_or(std::filesystem::temp_directory_path() /
                                                               "inkguard-fuzz-level");
        std::filesystem::create_directories(m_data, ec);
        engine::Engine& e = m_engine;
        auto& queue = e.EmplaceSystem<engine::MainThreadQueue>();
        e.EmplaceSystem<engine::Screen>();
        auto& resources = e.EmplaceSystem<engine::Resources>(INKGUARD_ASSETS_DIR);
        engine::Texture::RegisterLoader(resources);
        engine::RegisterAudioClipLoader(resources);
        m_prefs = &e.EmplaceSystem<engine::Preferences>(m_data, engine::AtomicFile::Durability::Unsynced);
        e.AddSystem(
            std::make_unique<sdk::SdkSuite>(queue, sdk::SdkSettings::Load(resources, "Settings/SdkBehaviour"),
                                            m_data, sdk::SchedulerMode::GameTime));
        game::RegisterGameComponents(e.EmplaceSystem<engine::ComponentRegistry>());
        engine::InstallSceneLoader(e);
        e.EmplaceSystem<engine::Input>();
        e.EmplaceSystem<engine::PhysicsWorld>();
        e.EmplaceSystem<engine::TweenSystem>();
        e.EmplaceSystem<engine::AudioSystem>(engine::AudioBackendKind::Silent);
        e.EmplaceSystem<engine::UiSystem>();
        e.EmplaceSystem<game::AdOverlay>(false);
        if (!e.GetSceneManager().LoadSceneNow("Start")) std::abort();
        // Through the loading screen (and the packaged tables) into the game scene.
        for (int i = 0; i < 600 && e.GetSceneManager().GetActiveSceneName() != kGameScene; ++i)
            e.Frame(kFrame);
        if (e.GetSceneManager().GetActiveSceneName() != kGameScene) std::abort();
    }
    ~Game() {
        std::error_code ignored;
        std::filesystem::remove_all(m_data, ignored);
    }

    void Play(game::ConfigTable levels) {
        engine::Engine& e = m_engine;
        // The old level goes while its records are still published; the new controller sets up
        // on the next frame, from the tables published here.
        if (!e.GetSceneManager().LoadSceneNow(kGameScene)) std::abort();
        game::ConfigRegistry registry;
        registry[game::ConfigTypeEnum::Role] = Roles();
        registry[game::ConfigTypeEnum::Level] = std::move(levels);
        game::ConfigMng::Init(std::move(registry));
        m_prefs->SetInt(game::GameModeBase::SV_Level, 1);
        e.Frame(kFrame);  // the set-up
        game::Globals& globals = game::Globals::Instance();
        if (globals.CurGameType == game::Globals::GameType::GameReday)
            globals.CurGameType = game::Globals::GameType::GameIng;  // the round runs without a stroke
        for (int i = 0; i < kRoundFrames; ++i) e.Frame(kFrame);
    }

private:
    // The packaged roles, parsed once: each input gets copies of the records.
    game::ConfigTable Roles() const {
        game::ConfigTable copy;
        for (const auto& [id, record] : m_roles) {
            auto role = std::make_unique<game::RoleConfig>();
            role->InitData(record->GetEnumerator());
            copy.emplace(id, std::move(role));
        }
        return copy;
    }

    engine::Engine m_engine;
    game::ConfigTable m_roles;
    std::filesystem::path m_data;
    engine::Preferences* m_prefs = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game game;
    engine::LogCapture quiet;
    const std::string text = "[" + std::string(reinterpret_cast<const char*>(data), size) + "]";
    game::ConfigTable levels;
    try {
        // As the game loads its table: every key of the schema must hold the kind it reads.
        levels = game::ConfigMng::Parse(text, game::RecordKindOf<game::LevelConfig>(),
                                        game::LevelConfig::Schema());
    } catch (const game::ConfigError&) {
        return 0;
    }
    if (levels.size() != 1 || !levels.contains(1)) return 0;  // the row plays as level 1
    game.Play(std::move(levels));
    return 0;
}
