#pragma once
// A real engine that loads the packaged start scene: Main wakes and runs Globals.Init, and frames
// are stepped by hand. Globals is reset around every test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/TweenSystem.h"
#include "sdk/SdkSettings.h"
#include "sdk/SdkSuite.h"
#include "shell/AppConst.h"
#include "shell/Globals.h"
#include "shell/Main.h"
#include "shell/UIManager.h"

namespace game::test {

// The systems the start scene needs, without drawing: the packaged content, the component types
// of every module and the shell, scenes from assets, tweens and silent sound.
inline std::filesystem::path TestDataDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() / "inkguard-shell-tests" /
           (std::string(info->test_suite_name()) + "." + info->name());
}

inline void AddShellSystems(engine::Engine& engine) {
    auto& queue = engine.EmplaceSystem<engine::MainThreadQueue>();
    engine.EmplaceSystem<engine::Screen>();
    auto& resources = engine.EmplaceSystem<engine::Resources>(INKGUARD_ASSETS_DIR);
    engine::RegisterAudioClipLoader(resources);
    // As the game has them: the game scene's level controller reads pictures and preferences.
    engine::Texture::RegisterLoader(resources);
    engine.EmplaceSystem<engine::Preferences>(TestDataDir() / "prefs");
    RegisterGameComponents(engine.EmplaceSystem<engine::ComponentRegistry>());
    engine::InstallSceneLoader(engine);
    // The outside SDKs answer only when a test advances their clock.
    engine.AddSystem(std::make_unique<sdk::SdkSuite>(queue, sdk::SdkSettings{}, TestDataDir(),
                                                     sdk::SchedulerMode::Manual));
    engine.EmplaceSystem<engine::TweenSystem>();
    engine.EmplaceSystem<engine::AudioSystem>(engine::AudioBackendKind::Silent);
}

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Globals::ResetForTests();
        m_engine = std::make_unique<engine::Engine>();
        AddShellSystems(*m_engine);
        ASSERT_TRUE(m_engine->GetSceneManager().LoadSceneNow("Start")) << "the start scene asset loads";
        engine::GameObject* entry = m_engine->Find("Main");
        ASSERT_NE(entry, nullptr);
        m_main = entry->GetComponent<Main>();
        ASSERT_NE(m_main, nullptr);
        // The loading view's scene change has tests of its own; here it stays out of the way.
        if (!m_keepLoadingView)
            if (UIManager* ui = Globals::Instance().uiManager()) ui->CloseView(AppConst::LoadingView);
    }
    void TearDown() override {
        m_engine.reset();
        Globals::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(TestDataDir(), ignored);
    }

    engine::Engine& Eng() { return *m_engine; }
    Globals& G() { return Globals::Instance(); }
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) m_engine->Frame(dt);
    }

    engine::LogCapture m_log;
    std::unique_ptr<engine::Engine> m_engine;
    Main* m_main = nullptr;
    bool m_keepLoadingView = false;
};

}  // namespace game::test
