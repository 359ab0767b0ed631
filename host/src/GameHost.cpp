#include "host/GameHost.h"

#include "GameComponents.h"

#include <iostream>
#include <memory>
#include <optional>

#include "LevelRun.h"
#include "ads/AdOverlay.h"
#include "devtools/DevtoolsComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ReplayReader.h"
#include "engine/input/ReplayRecorder.h"
#include "engine/input/ReplaySource.h"
#include "engine/input/SdlEventSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AssetsLocator.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "host/LevelRange.h"
#include "level/GameModeBase.h"
#include "screens/UiPictures.h"
#include "sdk/SdkSettings.h"
#include "sdk/SdkSuite.h"

namespace host {
namespace {

constexpr const char* kStartScene = "Start";

// A throwaway data folder (removed when the run ends) takes its saves without disk syncs.
void AddPlatform(engine::Engine& engine, const std::filesystem::path& assets, const HostOptions& options,
                 const std::filesystem::path& dataDir, bool throwaway) {
    auto& queue = engine.EmplaceSystem<engine::MainThreadQueue>();
    engine.EmplaceSystem<engine::Screen>();
    auto& resources = engine.EmplaceSystem<engine::Resources>(assets);
    engine::Texture::RegisterLoader(resources);
    engine::RegisterAudioClipLoader(resources);
    if (dataDir.empty()) {
        engine.EmplaceSystem<engine::Preferences>();
        engine.EmplaceSystem<engine::Device>();
    } else {
        const auto durability =
            throwaway ? engine::AtomicFile::Durability::Unsynced : engine::AtomicFile::Durability::Synced;
        engine.EmplaceSystem<engine::Preferences>(dataDir, durability);
        engine.EmplaceSystem<engine::Device>(dataDir, durability);
    }
    // The outside SDKs deliver their events through the main-thread queue.
    auto settings = sdk::SdkSettings::Load(resources, "Settings/SdkBehaviour");
    // In a window the person at it ends a shown ad through the overlay; headless runs keep the
    // scripted player.
    if (!options.headless) {
        for (sdk::AdBehaviour* b : {&settings.primaryInterstitial, &settings.primaryRewarded,
                                    &settings.secondaryInterstitial, &settings.secondaryRewarded})
            b->player = sdk::PlayerChoice::Wait;
    }
    // Headless runs, and platforms without threads, move the SDKs' clock with the frames: the same
    // input then gets the same ad answers.
    const auto mode = options.headless || !engine::PlatformHasThreads() ? sdk::SchedulerMode::GameTime
                                                                        : sdk::SchedulerMode::RealTime;
    engine.AddSystem(
        std::make_unique<sdk::SdkSuite>(queue, settings, engine::DataFolder::Resolve(dataDir), mode));
}

void AddComponentTypes(engine::Engine& engine) {
    game::RegisterGameComponents(engine.EmplaceSystem<engine::ComponentRegistry>());
    engine::InstallSceneLoader(engine);
}

// Pointer input comes from the window, or from a replay; either may be recorded. A level run
// keeps its replay back until the level is up (LevelRun plays it from the set-up on).
std::unique_ptr<engine::ReplaySource> AddInput(engine::Engine& engine, const HostOptions& options,
                                               std::vector<engine::ReplayEvent> replay) {
    auto& input = engine.EmplaceSystem<engine::Input>();
    std::unique_ptr<engine::ReplaySource> source;
    if (!options.replay.empty()) source = std::make_unique<engine::ReplaySource>(std::move(replay));
    if (source && !options.level) input.AddSource(std::move(source));
    if (!options.headless) input.AddSource(engine::MakeSdlEventSource());
    if (!options.record.empty()) input.SetRecorder(std::make_unique<engine::ReplayRecorder>(options.record));
    return source;
}

void AddSimulation(engine::Engine& engine, const HostOptions& options) {
    engine.EmplaceSystem<engine::PhysicsWorld>();
    engine.EmplaceSystem<engine::TweenSystem>();
    engine.EmplaceSystem<engine::AudioSystem>(options.headless ? engine::AudioBackendKind::Silent
                                                               : engine::AudioBackendKind::Automatic);
}

// The interface reads the pointer at the start of the frame, and orders its widgets before
// the render system draws them.
// The ads are drawn last, above the immediate GUI, and take the pointer before the game.
void AddPresentation(engine::Engine& engine, std::unique_ptr<engine::RenderTarget> target,
                     const HostOptions& options) {
    auto& ui = engine.EmplaceSystem<engine::UiSystem>();
    game::InstallUiPictures(engine);
    if (engine::Input* input = engine.GetSystem<engine::Input>()) {
        ui.SetPointerSource([input] {
            return engine::PointerState{input->GetPointerDown(), input->GetPointer(), input->GetPointerUp(),
                                        input->GetPointerPosition()};
        });
    }
    if (!target) {
        // Nothing to show and nothing to save: a headless run without a screenshot draws nothing.
        engine.EmplaceSystem<game::AdOverlay>(false);
        return;
    }
    auto& render = engine.EmplaceSystem<engine::RenderSystem>(std::move(target));
    // Headless, the only picture is the screenshot of the last frame: draw that one alone.
    render.SetDrawOnDemand(options.headless);
    if (options.debugPhysics) {
        const engine::PhysicsWorld* world = engine.GetSystem<engine::PhysicsWorld>();
        render.AddOverlayPass([world](engine::Painter& p) {
            p.SetSpace(engine::DrawSpace::World);
            world->DebugOutlines([&p](std::span<const glm::vec2> outline, bool isTrigger) {
                p.StrokePolyline(outline, 0.01f,
                                 isTrigger ? engine::Color{1, 0.8f, 0, 1} : engine::Color{0, 1, 0.3f, 1},
                                 true);
            });
            p.SetSpace(engine::DrawSpace::Screen);
        });
    }
    render.AddOverlayPass([&ui](engine::Painter& p) { ui.DrawImmediateGui(p); });
    engine.EmplaceSystem<game::AdOverlay>(!options.headless);
}

const char* PanelScene(const std::string& panel) {
    if (panel == "ads") return "PanelAds";
    if (panel == "animation") return "PanelAnimation";
    return nullptr;
}

bool LimitReached(const engine::Engine& engine, const HostOptions& options) {
    return options.seconds && engine.GetTime().time + 1e-9 >= *options.seconds;
}

// Set when the game scene finds no tables, refuses its level, or a scene cannot be built: a
// headless run then has nothing to play.
struct DataWatch {
    explicit DataWatch(engine::Engine& engine) : m_engine(engine) {
        engine.GetSceneManager().sceneFailed += engine::Delegate<void(const std::string&)>::FromCallable(
            [this](const std::string& name) { failedScene = name; }, nullptr);
        engine.GetSceneManager().sceneLoaded += engine::Delegate<void(const std::string&)>::FromCallable(
            [this](const std::string&) {
                if (m_watching) return;
                if (game::GameModeBase* mode = FindController(m_engine)) {
                    m_watching = true;
                    mode->gameDataMissing +=
                        engine::Delegate<void()>::FromCallable([this] { missing = true; }, nullptr);
                    mode->levelRefused +=
                        engine::Delegate<void()>::FromCallable([this] { refused = true; }, nullptr);
                }
            },
            nullptr);
    }
    engine::Engine& m_engine;
    bool m_watching = false;
    bool missing = false;
    bool refused = false;  // the level's data is out of bounds: it was not set up
    std::string failedScene;
};

int RunHeadless(engine::Engine& engine, const HostOptions& options, LevelRun* levelRun, const DataWatch& data,
                const FrameObserver& afterFrame) {
    while (!engine.IsQuitRequested() && !LimitReached(engine, options)) {
        engine.Frame(options.frameDt);
        if (afterFrame) afterFrame(engine);
        if (levelRun) {
            levelRun->AfterFrame();
            if (levelRun->IsOver()) return levelRun->Status();
        }
        if (data.missing) {
            engine::Log::Error("headless run: the game data could not be read; nothing to play, stopping");
            return 1;
        }
        if (!data.failedScene.empty()) {
            engine::Log::ErrorF("headless run: scene '{}' could not be built; stopping", data.failedScene);
            return 1;
        }
        if (data.refused) {
            engine::Log::Error("headless run: the level could not be set up; nothing to play, stopping");
            return 1;
        }
    }
    if (levelRun && levelRun->IsOver()) return levelRun->Status();
    return 0;
}

// The game's whole state. The window's frame loop shares it: in a browser that loop goes on
// after RunGame has returned.
struct Session {
    Session(const engine::EngineOptions& engineOptions, const HostOptions& o)
        : engine(engineOptions), options(o), dataWatch(engine) {}
    engine::Engine engine;
    HostOptions options;
    std::unique_ptr<LevelRun> levelRun;
    DataWatch dataWatch;
    int status = 0;
};

int RunWindow(const std::shared_ptr<Session>& session) {
    engine::RunFrameLoop([session](float dt) {
        engine::Engine& engine = session->engine;
        if (engine.IsQuitRequested() || LimitReached(engine, session->options)) return false;
        engine.Frame(dt);
        // A refused level ends a windowed run too; a played one leaves the window open.
        LevelRun* run = session->levelRun.get();
        if (run && run->IsOver() && run->Status() != 0) {
            session->status = run->Status();
            return false;
        }
        // A scene that cannot be built leaves nothing to show.
        if (const std::string& failed = session->dataWatch.failedScene; !failed.empty()) {
            engine::Log::ErrorF("scene '{}' could not be built; the game ends", failed);
            session->status = 1;
            return false;
        }
        return true;
    });
    return session->status;
}

// A headless run without --data-dir gets a fresh folder of its own, removed at the end: tests and
// scripts never read or rewrite the player's own progress.
class RunDataFolder {
public:
    explicit RunDataFolder(const HostOptions& options) {
        if (!options.dataDir.empty() || !options.headless) {
            m_path = options.dataDir;
            m_ok = true;
            return;
        }
        if (auto temp = engine::DataFolder::MakeTemporary()) {
            m_path = *temp;
            m_temporary = true;
            m_ok = true;
            engine::Log::InfoF("headless run without --data-dir: using the fresh data folder {}",
                               m_path.string());
        }
    }
    ~RunDataFolder() {
        if (!m_temporary) return;
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    RunDataFolder(const RunDataFolder&) = delete;
    RunDataFolder& operator=(const RunDataFolder&) = delete;
    bool Ok() const { return m_ok; }
    const std::filesystem::path& Path() const { return m_path; }
    bool IsTemporary() const { return m_temporary; }

private:
    std::filesystem::path m_path;
    bool m_temporary = false;
    bool m_ok = false;
};

// The replay's events; nullopt (said why) when the file is damaged.
std::optional<std::vector<engine::ReplayEvent>> LoadReplay(const HostOptions& options) {
    if (options.replay.empty()) return std::vector<engine::ReplayEvent>{};
    try {
        return engine::ReplayReader::Load(options.replay);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return std::nullopt;
    }
}

// What the run draws into: a window, an offscreen picture for the screenshot of a headless run,
// or nothing. False (said why) when the window cannot open.
bool OpenRenderTarget(const HostOptions& options, std::unique_ptr<engine::RenderTarget>& target) {
    try {
        if (!options.headless) {
            engine::WindowOptions window;
#ifdef __EMSCRIPTEN__
            window.devicePixels = true;  // the page's canvas at the phone's own pixels
#endif
            target = engine::RenderTarget::CreateWindowTarget(window);
        } else if (!options.screenshot.empty())
            target = engine::RenderTarget::CreateOffscreenTarget(750, 1664);
    } catch (const std::exception& e) {
        engine::Log::ErrorF("cannot open the game's window: {}", e.what());
        return false;
    }
    return true;
}

// What the player asked to keep must be whole, or the run says it failed.
bool KeepOutputs(engine::Engine& engine, const HostOptions& options) {
    if (auto* input = engine.GetSystem<engine::Input>())
        if (engine::ReplayRecorder* recorder = input->GetRecorder(); recorder && !recorder->Close())
            return false;
    if (!options.screenshot.empty()) {
        if (!engine.GetSystem<engine::RenderSystem>()->SaveScreenshot(options.screenshot)) return false;
        engine::Log::InfoF("screenshot: {}", options.screenshot);
    }
    return true;
}

}  // namespace

int RunGame(const HostOptions& options, const FrameObserver& afterFrame) {
    const auto assets = engine::AssetsLocator::Locate(options.assetsDir);
    if (!assets) return 2;  // the locator has said where it looked
    // A level the table does not have is refused before anything runs, however short the run.
    if (options.level && !LevelInTable(*assets, *options.level)) return 2;
    // A damaged replay is refused before anything runs.
    auto replay = LoadReplay(options);
    if (!replay) return 2;

    const RunDataFolder dataDir(options);
    if (!dataDir.Ok()) return 2;  // said why
    engine::EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    auto session = std::make_shared<Session>(engineOptions, options);
    engine::Engine& engine = session->engine;
    AddPlatform(engine, *assets, options, dataDir.Path(), dataDir.IsTemporary());
    AddComponentTypes(engine);
    std::unique_ptr<engine::ReplaySource> replaySource;
    try {
        replaySource = AddInput(engine, options, std::move(*replay));
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());  // the recording file cannot be written
        return 2;
    }
    AddSimulation(engine, options);
    std::unique_ptr<engine::RenderTarget> target;
    if (!OpenRenderTarget(options, target)) return 2;
    AddPresentation(engine, std::move(target), options);

    std::unique_ptr<LevelRun>& levelRun = session->levelRun;
    if (options.level)
        levelRun = std::make_unique<LevelRun>(engine, *options.level, std::move(replaySource), std::cout);
    // The start scene brings the entry object, whose Main starts the shell as it wakes.
    const char* scene = PanelScene(options.panel);
    if (!engine.GetSceneManager().LoadSceneNow(scene ? scene : kStartScene))
        return 2;  // the loader has said why
    const int status = options.headless
                           ? RunHeadless(engine, options, levelRun.get(), session->dataWatch, afterFrame)
                           : RunWindow(session);
    return KeepOutputs(engine, options) ? status : 1;
}

}  // namespace host
