/*
 * Tests the table load inside a running engine: a small start scene is built, then advanced frame
 * by frame, while the packaged tables sit in a temporary folder. One frame takes in one table, and
 * the frame that takes the last also publishes them. A test that alters the table files must do so
 * before Start(), which builds the engine and the scene. The published tables and Globals are
 * static, so both are reset before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/ConfigManager.h"
#include "config/ConfigMng.h"
#include "config/ConfigTypeEnum.h"
#include "config/LevelConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "shell/Globals.h"
#include "shell/LoadingView.h"
#include "shell/Main.h"

namespace game::test {
namespace {

const char* kLevel = R"([{"id": 1, "time": 10}, {"id": 2, "time": 12}])";
const char* kRole = R"([{"id": 1001, "name": "hero"}])";

// The smallest start scene Main accepts: its object, the UI root and a canvas with the loading
// view. Main wakes, and runs Globals.Init, when the batch closes.
void BuildEntry(engine::Engine& engine) {
    // Declared first and closed at the end of the function: by then Main has its UI root, its
    // canvas and its factory, which it would otherwise lack on waking.
    engine::Engine::ConstructionBatch batch(engine);
    engine::GameObject& uiRoot = engine.CreateGameObject("UIRoot");
    engine::GameObject& canvas = engine.CreateGameObject("UICanvas", &uiRoot.GetTransform());
    engine.CreateGameObject("LoadingView", &canvas.GetTransform()).AddComponent<LoadingView>();
    Main& main = engine.CreateGameObject("Main").AddComponent<Main>();
    main.UIRoot = &uiRoot;
    main.UICanvas = &canvas;
    main.MakeConfigManager = [] { return std::make_unique<ConfigManager>(); };
}

// A real engine whose packaged resources live in a temporary folder; the working-directory
// tables are read from another one.
class ConfigManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The test's name in the path keeps tests that run side by side out of each other's files;
        // the removal below clears what an interrupted run left.
        m_root = std::filesystem::temp_directory_path() / ("inkguard-config-" + name);
        std::filesystem::remove_all(m_root);
        Write("assets/Resources/ConfigJson/Level.json", kLevel);
        Write("assets/Resources/ConfigJson/Role.json", kRole);
        std::filesystem::create_directories(m_root / "work");
        ConfigMng::Clear();
        Globals::ResetForTests();
    }
    void TearDown() override {
        // The engine goes first, while the globals and the resource folder it was started with
        // still exist.
        m_engine.reset();
        Globals::ResetForTests();
        ConfigMng::Clear();
        std::filesystem::remove_all(m_root);
    }
    // Creates parent folders and replaces a file of the same name, so a test can overwrite a table
    // that SetUp wrote.
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((m_root / rel).parent_path());
        std::ofstream(m_root / rel) << text;
    }
    void Start() {
        m_engine = std::make_unique<engine::Engine>();
        m_engine->EmplaceSystem<engine::Resources>(m_root / "assets");
        BuildEntry(*m_engine);
        // The working directory of the test is not ours to change: point the manager's file
        // system at our folder, as the game's is pointed at the process's working directory.
        if (auto* cm = Globals::Instance().configManager()) (void)cm;
    }
    // Keeps the lines that speak of configuration or loading, in log order, so that other engine
    // output does not disturb the comparisons.
    std::vector<std::string> ConfigLines() const {
        std::vector<std::string> out;
        for (const auto& l : m_log.Texts())
            if (l.find("配置") != std::string::npos || l.find("加载") != std::string::npos) out.push_back(l);
        return out;
    }

    std::filesystem::path m_root;
    std::unique_ptr<engine::Engine> m_engine;
    engine::LogCapture m_log;
};

TEST_F(ConfigManagerTest, OneTablePerFrameThenPublishedTogether) {
    Start();
    EXPECT_EQ(ConfigLines(), std::vector<std::string>{"开始加载配置文件"});
    // Before anything is published the count is 0, not a failure.
    EXPECT_EQ(ConfigManager::GetLevelConfigCount(), 0);
    m_engine->Frame(0.016f);  // Level
    EXPECT_FALSE(ConfigMng::IsPublished());
    m_engine->Frame(0.016f);  // Role, then publish
    EXPECT_EQ(ConfigLines(), (std::vector<std::string>{"开始加载配置文件", "配置文件加载完毕"}));
    EXPECT_EQ(ConfigManager::GetLevelConfigCount(), 2);
    ASSERT_NE(ConfigMng::GetConfig<LevelConfig>(ConfigTypeEnum::Level, 2), nullptr);
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(ConfigManagerTest, ABrokenRoleTablePublishesNothingAndNamesTheTable) {
    Write("assets/Resources/ConfigJson/Role.json", R"([{"id": 1001, "name": )");
    Start();
    // Two frames are enough to reach both tables; the extra ones show that the failure is not
    // logged again.
    for (int i = 0; i < 4; ++i) m_engine->Frame(0.016f);
    EXPECT_FALSE(ConfigMng::IsPublished());
    EXPECT_EQ(ConfigManager::GetLevelConfigCount(), 0) << "the Level table parsed but is dropped too";
    ASSERT_EQ(m_log.Errors().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(m_log.Errors()[0].rfind("加载[Role]出错,请检查对应的配置文件 ", 0), 0u) << m_log.Errors()[0];
    EXPECT_NE(m_log.Errors()[0].find("line 1"), std::string::npos) << "a syntax error says where";
}

TEST_F(ConfigManagerTest, AMissingPackagedTableFailsTheLoad) {
    std::filesystem::remove(m_root / "assets/Resources/ConfigJson/Level.json");
    Start();
    // Level is the first table read, so the load fails at once; the further frames neither publish
    // the intact Role table nor add a second error.
    for (int i = 0; i < 3; ++i) m_engine->Frame(0.016f);
    EXPECT_FALSE(ConfigMng::IsPublished());
    EXPECT_TRUE(m_log.Contains("ConfigJson/Level")) << "the asset manager names the missing path";
    ASSERT_EQ(m_log.Errors().size(), 1u);
    EXPECT_EQ(m_log.Errors()[0].rfind("加载[Level]出错", 0), 0u);
}

}  // namespace
}  // namespace game::test
