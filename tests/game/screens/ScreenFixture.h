#pragma once
// The screens in a real engine, driven the way the level controller drives them: the start
// scene's canvas with the loading view and both screen templates, the entry object with Main and
// the three ad facades, the SDK stand-ins on a manual clock (ad outcomes are scripted through
// their settings), preferences and device in a temporary folder. Frames are stepped by hand and
// the SDK clock moves with them.

#include <gtest/gtest.h>
#include <algorithm>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdBanner.h"
#include "ads/AdInterstitial.h"
#include "ads/AdRewarded.h"
#include "ads/DeviceIdDigest.h"
#include "ads/SdkParameters.h"
#include "config/LevelConfig.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "screens/GameStartView.h"
#include "screens/GameView.h"
#include "screens/GameViewData.h"
#include "screens/ScreenComponents.h"
#include "sdk/SdkSuite.h"
#include "shell/AppConst.h"
#include "shell/Globals.h"
#include "shell/LoadingView.h"
#include "shell/Main.h"
#include "shell/Math.h"
#include "shell/MsgMng.h"
#include "shell/UIManager.h"

namespace game::test {

inline sdk::AdBehaviour Fills(double latency = 0.2, sdk::PlayerChoice player = sdk::PlayerChoice::WatchToEnd,
                              double watch = 1.0) {
    sdk::AdBehaviour b;
    b.loadLatency = latency;
    b.player = player;
    b.watchSeconds = watch;
    return b;
}
inline sdk::AdBehaviour NeverLoads() {
    return Fills(100000.0);
}
inline sdk::AdBehaviour FailsToLoad() {
    sdk::AdBehaviour b = Fills();
    b.fillRate = 0.0;
    return b;
}

// What the level controller would hear from the screen.
struct ControllerProbe {
    std::vector<const game::LevelConfig*> restarts;
    std::vector<const game::LevelConfig*> nexts;
    int skips = 0;
    int backs = 0;

    void OnNext(game::Msg& msg) { nexts.push_back(msg.GetParam<const game::LevelConfig*>(0)); }
};

class ScreenFixture : public ::testing::Test {
protected:
    // Ads fill quickly and are watched to the end unless a test says otherwise before SetUp.
    sdk::SdkSettings settings;
    // Offscreen frames for the picture tests.
    bool withRender = false;

    void SetUp() override {}

    // Builds everything; call at the start of each test once `settings` are as wanted. With
    // `keepData` the data folder of an earlier Build is kept, as a game started again finds it.
    void Build(bool keepData = false) {
        engine.reset();
        game::Globals::ResetForTests();
        game::SdkParameters::ClearCache();
        game::Math::IsShock = true;
        // One folder, removed whole at the end: a parameterised test's name ("Name/2") would
        // otherwise make a folder inside a folder and leave the outer one behind.
        std::string testName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(testName.begin(), testName.end(), '/', '-');
        dataDir = std::filesystem::temp_directory_path() /
                  ("inkguard-screens-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "-" + testName);
        if (!keepData) std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);

        engine = std::make_unique<engine::Engine>();
        auto& queue = engine->EmplaceSystem<engine::MainThreadQueue>();
        auto& resources = engine->EmplaceSystem<engine::Resources>(INKGUARD_ASSETS_DIR);
        engine::Texture::RegisterLoader(resources);
        prefs = &engine->EmplaceSystem<engine::Preferences>(dataDir);
        device = &engine->EmplaceSystem<engine::Device>(dataDir);
        auto params = game::SdkParameters::Instance(&resources);
        settings.secondaryInitLatency = 0.0;
        settings.secondaryRewardedPlacements = {params->SecondaryAndroidRewardedId};
        sdks = &engine->AddSystem(
            std::make_unique<sdk::SdkSuite>(queue, settings, dataDir, sdk::SchedulerMode::Manual));
        sdks->Secondary().Initialize(params->SecondaryGameId, params->SecondaryTestMode);
        sdks->GetAnalytics().Initialize();
        auto& registry = engine->EmplaceSystem<engine::ComponentRegistry>();
        engine::RegisterRenderComponents(registry);
        engine::RegisterUiComponents(registry);
        game::RegisterScreenComponents(registry);
        engine::InstallSceneLoader(*engine);
        tweens = &engine->EmplaceSystem<engine::TweenSystem>();
        engine->EmplaceSystem<engine::AudioSystem>(engine::AudioBackendKind::Silent);
        engine->EmplaceSystem<engine::UiSystem>();
        if (withRender) {
            render = &engine->EmplaceSystem<engine::RenderSystem>(
                engine::RenderTarget::CreateOffscreenTarget(750, 1664));
            // Only the frame a test compares is drawn (the capture draws it), not every one
            // stepped to get there.
            render->SetDrawOnDemand(true);
        }

        BuildScene();
        ui().CloseView(game::AppConst::LoadingView);
        game::MsgMng::AddListener(game::MsgTypeEnum::GameNextEvent,
                                  game::MsgHandler::FromCallable([this](game::Msg& m) { probe.OnNext(m); }));
    }

    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : log.Texts()) std::cerr << "  log: " << line << "\n";
        engine.reset();
        game::Globals::ResetForTests();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Shows the in-level screen the way the level controller does, with `level` on screen.
    void ShowGameView(const game::LevelConfig& level) {
        data = std::make_shared<game::GameViewData>();
        data->levelConfig = &level;
        data->restartAction = game::GameViewData::LevelAction::FromCallable(
            [this](const game::LevelConfig* l) { probe.restarts.push_back(l); });
        data->skipTheLevelAction = game::GameViewData::Action::FromCallable([this] { ++probe.skips; });
        data->backAction = game::GameViewData::Action::FromCallable([this] { ++probe.backs; });
        ASSERT_EQ(ui().ShowView(game::AppConst::GameView, data), view);
        Frame();  // the first-frame hook
    }

    // One frame of `dt` seconds with the SDK clock moving along.
    void Frame(float dt = kDt) {
        sdks->Scheduler().Advance(dt);
        engine->Frame(dt);
    }
    void Run(float seconds, float dt = kDt) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) Frame(dt);
    }

    static std::unique_ptr<game::LevelConfig> Level(int id, int reward = 10, int additional = 0) {
        auto cfg = std::make_unique<game::LevelConfig>();
        cfg->InitData({});
        cfg->Id(id);
        cfg->Set<int32_t>("reward", reward);
        cfg->Set<int32_t>("additional", additional);
        return cfg;
    }

    game::UIManager& ui() { return *game::Globals::Instance().uiManager(); }
    game::Globals& G() { return game::Globals::Instance(); }
    static float ScaleOf(const engine::Ref<engine::GameObject>& go) {
        return go->GetTransform().GetLocalScale().x;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go->ActiveSelf(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& c) {
        return c->GetGameObject().ActiveSelf();
    }

    // Lines of the SDK events file whose "sdk" is `sdkName` (and "event" is `event`, if given).
    std::vector<nlohmann::json> Events(const std::string& sdkName, const std::string& event = {}) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(sdks->Events().File());
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty()) continue;
            nlohmann::json j = nlohmann::json::parse(line);
            if (j.value("sdk", "") == sdkName && (event.empty() || j.value("event", "") == event))
                out.push_back(j);
        }
        return out;
    }
    size_t LogLinesWith(std::string_view part) const {
        size_t n = 0;
        for (const std::string& l : log.Texts())
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }

    static constexpr float kDt = 0.02f;

    engine::LogCapture log;
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> engine;
    engine::Preferences* prefs = nullptr;
    engine::Device* device = nullptr;
    sdk::SdkSuite* sdks = nullptr;
    engine::TweenSystem* tweens = nullptr;
    engine::RenderSystem* render = nullptr;
    game::GameView* view = nullptr;
    game::GameStartView* startView = nullptr;
    std::shared_ptr<game::GameViewData> data;
    ControllerProbe probe;

private:
    // The start scene's layout: the views are direct children of the persistent canvas and are
    // in place before Main wakes and indexes them.
    void BuildScene() {
        engine::Engine::ConstructionBatch batch(*engine);
        if (withRender) {
            engine::GameObject& cam = engine->CreateGameObject("Main Camera");
            cam.SetTag("MainCamera");
            cam.GetTransform().SetPosition({0, 0, -10});
            cam.AddComponent<engine::Camera>().SetBackgroundColor({0.56f, 0.82f, 0.96f, 1.0f});
        }
        engine::GameObject& root = engine->CreateGameObject("UIRoot");
        engine::GameObject& canvas = engine->CreateGameObject("UICanvas", &root.GetTransform());
        canvas.AddComponent<engine::Canvas>();
        engine->CreateGameObject("LoadingView", &canvas.GetTransform()).AddComponent<game::LoadingView>();
        view = Place<game::GameView>("Prefabs/UI/GameView", canvas);
        startView = Place<game::GameStartView>("Prefabs/UI/GameStartView", canvas);

        engine::GameObject& entry = engine->CreateGameObject("Main");
        entry.AddComponent<game::AdBanner>();
        entry.AddComponent<game::AdInterstitial>();
        entry.AddComponent<game::AdRewarded>();
        game::Main& main = entry.AddComponent<game::Main>();
        main.UIRoot = &root;
        main.UICanvas = &canvas;
    }

    template <class V>
    V* Place(const char* path, engine::GameObject& canvas) {
        auto tmpl = engine->GetSystem<engine::TemplateLibrary>()->Get(path);
        EXPECT_TRUE(tmpl) << path;
        if (!tmpl) return nullptr;
        engine::GameObject* go = engine::Instantiate(*engine, *tmpl, &canvas.GetTransform());
        if (!go) {
            ADD_FAILURE() << path << " couldn't be instantiated: "
                          << (log.Errors().empty() ? "" : log.Errors().back());
            return nullptr;
        }
        go->SetName(tmpl->GetName());
        return go->GetComponent<V>();
    }
};

}  // namespace game::test
