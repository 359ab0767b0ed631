/*
 * Runs the view manager and the loading screen inside the real start scene. One fixture swaps the
 * canvas's screens for a probe that records its hooks, then shows and closes it by name through
 * UIManager. The other keeps the loading view open and puts a recorder in place of the scene
 * builder, so the path from timer to ChangeSceneEvent to scene load can be followed frame by
 * frame. Both rely on ShellFixture's teardown to drop the engine and reset Globals.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/core/Event.h"
#include "shell/LoadingView.h"
#include "shell/TimerManager.h"

namespace game::test {
namespace {

struct ProbeData : ViewDataBase {
    int value = 0;
};
struct OtherData : ViewDataBase {};

// Counts its hooks and keeps data of its own kind only.
class ProbeView : public ViewBase {
public:
    // The cast gives null for another kind of data as well as for none, so a second show never
    // keeps the first one's data.
    void ShowView(std::shared_ptr<ViewDataBase> data) override {
        ViewBase::ShowView(data);
        m_data = std::dynamic_pointer_cast<ProbeData>(data);
        ++shows;
    }
    // Depth goes up before the base call and down after it, so a maxDepth of 2 proves that one
    // hook ran inside another, not after it.
    void OnDisable() override {
        ++disableDepth;
        maxDepth = std::max(maxDepth, disableDepth);
        ViewBase::OnDisable();
        ++disables;
        --disableDepth;
    }
    std::shared_ptr<ProbeData> m_data;
    int shows = 0, disables = 0, disableDepth = 0, maxDepth = 0;
};

class ViewFixture : public ShellFixture {
protected:
    // Replaces ShellFixture::SetUp instead of calling it, because that would load the scene, and
    // index its views, before the probe exists.
    void SetUp() override {
        Globals::ResetForTests();
        m_engine = std::make_unique<engine::Engine>();
        AddShellSystems(*m_engine);
        // Views are indexed when Globals initialises, so they are in place before Main wakes.
        engine::Engine::ConstructionBatch batch(*m_engine);
        ASSERT_TRUE(engine::BuildSceneFromAsset(*m_engine, "Start"));
        m_main = m_engine->Find("Main")->GetComponent<Main>();
        engine::Transform* canvas = &m_engine->Find("UIRoot/UICanvas")->GetTransform();
        // The probes stand in for the real screens, which leave the canvas before the index is made.
        for (const char* name :
             {"GameView", "GameStartView", "NoticeView", "LevelMapView", "WardrobeView", "FinaleView"})
            if (engine::Transform* real = canvas->Find(name)) real->SetParent(nullptr, false);
        auto& probe = m_engine->CreateGameObject("GameView", canvas);
        m_probe = &probe.AddComponent<ProbeView>();
        probe.SetActive(false);
        m_engine->CreateGameObject("GameStartView", canvas);  // no view component
    }
    UIManager& Ui() { return *G().uiManager(); }
    ProbeView* m_probe = nullptr;
};

TEST_F(ViewFixture, IndexHoldsViewsOnlyAndShowHandsOverTheData) {
    EXPECT_EQ(Ui().ViewCount(), 2u);  // LoadingView and the probe; the bare child is skipped
    EXPECT_EQ(Ui().ShowView("GameStartView"), nullptr);
    EXPECT_EQ(Ui().ShowView("Nope"), nullptr);

    auto data = std::make_shared<ProbeData>();
    data->value = 7;
    EXPECT_EQ(Ui().ShowView("GameView", data), m_probe);
    EXPECT_TRUE(m_probe->GetGameObject().ActiveSelf());
    EXPECT_EQ(m_probe->m_data, data);
    Ui().ShowView("GameView", std::make_shared<OtherData>());
    EXPECT_EQ(m_probe->shows, 2);
    EXPECT_EQ(m_probe->m_data, nullptr) << "data of another kind leaves the view with none";
}

// Closing a shown view calls the hook, whose base call deactivates the object, and that makes the
// engine call the hook again. On a hidden view the deactivation changes nothing, so the hook runs
// once.
TEST_F(ViewFixture, ClosingAVisibleViewRunsTheDisableHookTwiceNested) {
    Ui().ShowView("GameView");
    Frames(1, 0.016f);
    m_probe->disables = 0;
    Ui().CloseView("GameView");
    EXPECT_FALSE(m_probe->GetGameObject().ActiveSelf());
    EXPECT_EQ(m_probe->disables, 2);
    EXPECT_EQ(m_probe->maxDepth, 2) << "the engine's disable runs inside the first hook's base call";
    m_probe->disables = 0;
    Ui().CloseView("GameView");
    EXPECT_EQ(m_probe->disables, 1) << "a hidden view runs the hook once";
}

TEST_F(ViewFixture, ACanvasDestroyedBeforeTheIndexIsRebuiltLeavesNothingToFind) {
    engine::GameObject* canvas = m_engine->Find("UIRoot/UICanvas");
    ASSERT_NE(canvas, nullptr);
    UIManager ui(&canvas->GetTransform());
    ui.Init();
    EXPECT_EQ(ui.ViewCount(), 2u);
    m_engine->Destroy(canvas);
    Frames(1, 0.016f);
    // Init runs a second time on the same manager: going from 2 views to 0 shows that it rebuilds
    // the index rather than adding to it.
    ui.Init();
    EXPECT_EQ(ui.ViewCount(), 0u) << "the manager holds its canvas weakly";
    EXPECT_EQ(ui.UIcamere(), nullptr);
    EXPECT_EQ(ui.ShowView("GameView"), nullptr);
}

class LoadingFixture : public ShellFixture {
protected:
    // The flag is set first because the base SetUp reads it; the builder is replaced afterwards,
    // so the load of Start is not recorded.
    void SetUp() override {
        m_keepLoadingView = true;
        ShellFixture::SetUp();
        m_engine->GetSceneManager().SetSceneBuilder([this](engine::Engine&, const std::string& name) {
            loaded.push_back(name);
            return true;
        });
    }
    std::vector<std::string> loaded;
    // The loading view's own lines, without the table loading that runs beside it.
    std::vector<std::string> ViewLines() const {
        std::vector<std::string> out;
        for (const auto& l : m_log.Infos())
            if (l.find("----------->") != std::string::npos) out.push_back(l);
        return out;
    }
};

TEST_F(LoadingFixture, TwoSecondsAfterItsFirstFrameItHidesAndTheGameSceneLoads) {
    engine::GameObject* view = m_engine->Find("LoadingView");
    ASSERT_NE(view, nullptr);
    // First frame: the view's Start registers the timer, and the same frame's update already
    // steps it, so it fires on the fourth frame of 0.5 s.
    Frames(1, 0.5f);
    EXPECT_EQ(ViewLines(), std::vector<std::string>{"Start----------->"});
    // Three frames make 1.5 s, so nothing may change yet; the next one brings 2.0 s.
    Frames(2, 0.5f);
    EXPECT_TRUE(view->ActiveSelf());
    EXPECT_TRUE(loaded.empty());
    Frames(1, 0.5f);
    EXPECT_EQ(ViewLines(), (std::vector<std::string>{"Start----------->", "ChangeScene----------->"}));
    EXPECT_FALSE(view->ActiveSelf());
    EXPECT_EQ(loaded, std::vector<std::string>{"SampleScene"});
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(LoadingFixture, WithoutASubscriberTheViewStaysAndNothingLoads) {
    auto* loading = m_engine->Find("LoadingView")->GetComponent<LoadingView>();
    G().Depose();  // unwires Globals from the view
    EXPECT_TRUE(loading->ChangeSceneEvent.IsEmpty());
    // The timers are started and stepped by hand so that the countdown still ends. Six frames make
    // 3 s, past the 2 s delay, and the logged line proves the timer fired with no subscriber to
    // act on it.
    G().timerManager()->Play();
    G().update += FloatValueHandler::Connect<&TimerManager::Update>(G().timerManager());
    Frames(6, 0.5f);
    EXPECT_TRUE(m_log.Contains("ChangeScene----------->"));
    EXPECT_TRUE(loading->GetGameObject().ActiveSelf());
    EXPECT_TRUE(loaded.empty());
}

}  // namespace
}  // namespace game::test
