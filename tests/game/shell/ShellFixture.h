#pragma once
// A real engine with the start scene built, Globals initialised by Main, and frames stepped by
// hand. Globals is reset around every test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "shell/Globals.h"
#include "shell/AppConst.h"
#include "shell/Main.h"
#include "shell/UIManager.h"
#include "shell/StartScene.h"

namespace game::testing {

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Globals::ResetForTests();
        m_engine = std::make_unique<engine::Engine>();
        // The packaged content, so the configuration manager loads the real tables.
        m_engine->EmplaceSystem<engine::Resources>(INKGUARD_ASSETS_DIR);
        m_main = &BuildStartScene(*m_engine);
        // The loading view's scene change has tests of its own; here it stays out of the way.
        if (!m_keepLoadingView)
            if (UIManager* ui = Globals::Instance().uiManager()) ui->CloseView(AppConst::LoadingView);
    }
    void TearDown() override {
        m_engine.reset();
        Globals::ResetForTests();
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

}  // namespace game::testing
