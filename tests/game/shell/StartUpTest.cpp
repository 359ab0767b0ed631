/*
 * Lets the start scene run into the game scene and checks the wiring after start-up, the moment of
 * the change, what lives through it and that the tables are ready first. Frames are stepped by
 * hand with chosen lengths, and progress is read from the active scene's name and from the order
 * of lines in the captured log. A separate table of faulty scenes is built in engines of its own,
 * where each must be refused with a single error that names the culprit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "level/GameModeBase.h"
#include "shell/AudioManager.h"
#include "shell/CameraAdjust.h"
#include "shell/EffectManager.h"
#include "shell/LoadingView.h"
#include "shell/ShellComponents.h"

namespace game::test {
namespace {

// The packaged start scene, its loading view and the real scene loader, left to run.
class StartUpTest : public ShellFixture {
protected:
    // The flag has to be set before the base SetUp, which otherwise closes the loading view and
    // with it the scene change under test.
    void SetUp() override {
        m_keepLoadingView = true;
        ShellFixture::SetUp();
    }
    // Keeps only the lines with the long arrow, because other messages, such as the one about the
    // loaded tables, go to the same log.
    std::vector<std::string> Marks() const {
        std::vector<std::string> out;
        for (const auto& l : m_log.Infos())
            if (l.find("----------->") != std::string::npos) out.push_back(l);
        return out;
    }
};

TEST_F(StartUpTest, TheStartSceneWiresMainAndTheLoadingView) {
    EXPECT_EQ(m_main->UIRoot.Get(), Eng().Find("UIRoot"));
    EXPECT_EQ(m_main->UICanvas.Get(), Eng().Find("UIRoot/UICanvas"));
    auto* loading = Eng().Find("UIRoot/UICanvas/LoadingView")->GetComponent<LoadingView>();
    ASSERT_NE(loading, nullptr);
    // The manager's index must hand out the very component that sits in the scene, not merely one
    // of the same type.
    EXPECT_EQ(G().uiManager()->GetView(AppConst::LoadingView), loading);
    EXPECT_EQ(loading->progressFill.Get(), Eng().Find("UIRoot/UICanvas/LoadingView/Bar/Fill"));
    EXPECT_NE(loading->spinner.Get(), nullptr);
    EXPECT_FALSE(loading->ChangeSceneEvent.IsEmpty()) << "Globals listens for the scene change";
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(StartUpTest, TwoSecondsAfterTheLoadingScreenTheGameSceneIsUpAndTheShellSurvives) {
    engine::GameObject* view = Eng().Find("LoadingView");
    engine::GameObject* fill = Eng().Find("UIRoot/UICanvas/LoadingView/Bar/Fill");
    // The weak reference turns false once its object is destroyed. A plain pointer could not be
    // tested for that after the scene change.
    const engine::Ref<engine::GameObject> oldCamera(Eng().Find("Main Camera"));
    ASSERT_TRUE(oldCamera);
    Frames(1, 0.5f);
    EXPECT_EQ(Marks(), std::vector<std::string>{"Start----------->"});
    Frames(2, 0.5f);
    // Three frames of 0.5 s have passed, 1.5 s of the 2 s wait, so the bar must be well under way
    // but not full.
    EXPECT_GT(fill->GetTransform().GetLocalScale().x, 0.3f) << "the bar fills while it waits";
    EXPECT_LT(fill->GetTransform().GetLocalScale().x, 1.0f);
    EXPECT_EQ(Eng().GetSceneManager().GetActiveSceneName(), "Start");

    // The fourth frame completes 4 x 0.5 = 2 s. The log line, the new active scene and the hidden
    // view are all expected within this one frame.
    Frames(1, 0.5f);
    EXPECT_EQ(Marks(), (std::vector<std::string>{"Start----------->", "ChangeScene----------->"}));
    EXPECT_EQ(Eng().GetSceneManager().GetActiveSceneName(), "SampleScene");
    EXPECT_FALSE(view->ActiveSelf());
    // What persists is the same object as before; the start scene's camera made way for the
    // game scene's own.
    EXPECT_EQ(Eng().Find("Main"), &m_main->GetGameObject());
    // The view is inactive by now, so it is looked up through the canvas's transform. Comparing
    // addresses proves that it was kept and not built anew.
    engine::Transform* kept = Eng().Find("UIRoot/UICanvas")->GetTransform().Find("LoadingView");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(&kept->GetGameObject(), view);
    EXPECT_EQ(Eng().Find("Main/EffectPool"), G().EffectMng()->GetPoolRoot());
    EXPECT_EQ(G().audioManager()->GetBgSource()->GetGameObject().GetName(), "Main");
    ASSERT_NE(Eng().Find("Background"), nullptr);
    EXPECT_NE(Eng().Find("Background")->GetComponent<engine::SpriteRenderer>(), nullptr);
    // The same name now leads to the game scene's camera, as the old one is gone.
    engine::GameObject* camera = Eng().Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(oldCamera) << "the start scene's camera is gone";
    Frames(1, 0.02f);
    EXPECT_EQ(engine::Camera::GetMain(Eng()), camera->GetComponent<engine::Camera>());
    EXPECT_EQ(camera->GetComponent<engine::Camera>()->GetOrthographicSize(), 5.0f);
    EXPECT_TRUE(m_log.Errors().empty());
}

// However long a frame is, the game scene is not asked for before the tables are published: a
// set-up on tables still loading would find every stored level out of range.
TEST_F(StartUpTest, LongFramesStillWaitForTheTablesAndKeepTheSavedLevel) {
    // Stored after the start scene is up but before the game scene is built, which is when the
    // level is read.
    Eng().GetSystem<engine::Preferences>()->SetInt("SV_Level", 3);
    // One frame of 2.5 s already exceeds the two-second wait, so only the wait for the tables can
    // hold the change back. Up to six frames are allowed for them; the loop ends as soon as the
    // game scene is active.
    for (int i = 0; i < 6 && Eng().GetSceneManager().GetActiveSceneName() != "SampleScene"; ++i)
        Frames(1, 2.5f);
    ASSERT_EQ(Eng().GetSceneManager().GetActiveSceneName(), "SampleScene");
    Frames(1, 2.5f);
    const auto& infos = m_log.Infos();
    const auto loaded = std::find(infos.begin(), infos.end(), "配置文件加载完毕");
    const auto changed = std::find(infos.begin(), infos.end(), "ChangeScene----------->");
    ASSERT_NE(loaded, infos.end());
    ASSERT_NE(changed, infos.end());
    // Positions in the log stand for time: the line about the tables must come before the scene
    // change.
    EXPECT_LT(loaded - infos.begin(), changed - infos.begin());
    // Waiting over several frames must not ask for the scene more than once.
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "ChangeScene----------->"), 1);
    engine::GameObject* mode = Eng().Find("GameMode");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetComponent<GameModeBase>()->m_level, 3);
    // The stored value is checked too, since a level judged out of range could also have been
    // written back changed.
    EXPECT_EQ(Eng().GetSystem<engine::Preferences>()->GetInt("SV_Level"), 3);
}

TEST(ShellComponentsTest, BadFieldsAreNamed) {
    struct Case {
        const char* type;
        const char* fields;
        const char* expected;
    };
    // The faults include a zero width, values of the wrong JSON type, a path that leads to no
    // object, and the name Canvas where Main's field is UICanvas.
    const Case cases[] = {
        {"CameraAdjust", R"({"initWidth": 0})", "initWidth"},
        {"CameraAdjust", R"({"initOrthoSize": "five"})", "initOrthoSize"},
        {"CameraAdjust", R"({"zoom": 2})", "zoom"},
        {"Main", R"({"UIRoot": "Nowhere"})", "Nowhere"},
        {"Main", R"({"Canvas": "UIRoot"})", "Canvas"},
        {"LoadingView", R"({"progressFill": 3})", "progressFill"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so that the count of exactly one error covers this scene
        // alone.
        engine::LogCapture log;
        // substr(1) drops the opening brace of the fields so that they continue the component's
        // object: {"initWidth": 0} ends up as {"type": "CameraAdjust", "initWidth": 0}.
        const std::string scene = std::string(R"([{"name": "Root", "components": [{"type": ")") + c.type +
                                  "\", " + std::string(c.fields).substr(1) + "]}]";
        const std::string dir = ::testing::TempDir() + "/inkguard-shell-components";
        std::filesystem::create_directories(dir + "/Resources/Scenes");
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the scene is built. Each case overwrites the file of the one before.
        std::ofstream(dir + "/Resources/Scenes/Bad.json") << scene;
        engine::Engine probe;
        probe.EmplaceSystem<engine::Resources>(dir);
        auto& registry = probe.EmplaceSystem<engine::ComponentRegistry>();
        RegisterShellComponents(registry);
        engine::InstallSceneLoader(probe);
        EXPECT_FALSE(engine::BuildSceneFromAsset(probe, "Bad")) << c.type << " " << c.fields;
        ASSERT_EQ(log.Errors().size(), 1u) << c.fields;
        EXPECT_NE(log.Errors()[0].find(c.expected), std::string::npos) << log.Errors()[0];
        EXPECT_EQ(probe.Find("Root"), nullptr) << "a faulty scene builds nothing";
    }
}

}  // namespace
}  // namespace game::test
