/*
 * Checks the Globals registry over its whole life: before Init, once Main has woken and filled it,
 * across a scene change, and after Main is destroyed. Globals outlives the engine, so tests that
 * run without ShellFixture reset it at both ends to keep state from reaching the next test. Main's
 * Init registers the managers and hooks their steps into `update`, which each engine frame then
 * calls with its frame time. Frames are stepped by hand with chosen lengths, so timers and
 * routines come due on a known frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ShellFixture.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "shell/AppConst.h"
#include "shell/CameraAdjust.h"
#include "shell/MsgMng.h"
#include "shell/RoutineHelper.h"
#include "shell/TimerManager.h"

namespace game::test {
namespace {

// A manager type that is never registered, used to ask for an existing entry under the wrong type.
class OtherManager : public ManagerBase {
public:
    void Init() override {}
    void Depose() override {}
};

TEST(GlobalsBeforeInitTest, InstanceExistsButHoldsNoRegistry) {
    Globals::ResetForTests();
    // No engine and no Main exist here. The accessors must answer null before Init, so callers can
    // test for a manager instead of failing on an empty registry.
    Globals& g = Globals::Instance();
    EXPECT_EQ(&g, &Globals::Instance());
    EXPECT_FALSE(g.IsInitialised());
    EXPECT_TRUE(g.GetManagerNames().empty());
    EXPECT_EQ(g.timerManager(), nullptr);
    EXPECT_EQ(g.MsgMng(), nullptr);
    EXPECT_EQ(g.RoutineHelper(), nullptr);
    EXPECT_EQ(g.EffectMng(), nullptr);
    EXPECT_EQ(g.CurGameType, Globals::GameType::Stop);
    EXPECT_EQ(g.Gold, 0);
    EXPECT_FALSE(g.CurHero);
    EXPECT_EQ(MsgMng::Instance(), nullptr);
    Globals::ResetForTests();
}

// The numbers are pinned because they don't follow the order of play: a level reaches GameReday,
// 3, before GameIng, 1. Sorting the enumerators by phase would change their values.
TEST(GlobalsBeforeInitTest, GameTypeNumbers) {
    EXPECT_EQ(static_cast<int32_t>(Globals::GameType::Stop), 0);
    EXPECT_EQ(static_cast<int32_t>(Globals::GameType::GameIng), 1);
    EXPECT_EQ(static_cast<int32_t>(Globals::GameType::GameOver), 2);
    EXPECT_EQ(static_cast<int32_t>(Globals::GameType::GameReday), 3);
}

using GlobalsTest = ShellFixture;

TEST_F(GlobalsTest, MainInitialisesTheRegistryWhenCreated) {
    EXPECT_TRUE(G().IsInitialised());
    // The comparison covers the order of registration as well as the names. The message bus, the
    // effect manager and the routine helper are not in this list; they are reached through
    // accessors of their own.
    EXPECT_EQ(
        G().GetManagerNames(),
        (std::vector<std::string>{std::string(AppConst::TimerManager), std::string(AppConst::UIManager),
                                  std::string(AppConst::AudioManager), std::string(AppConst::AssetsManager),
                                  std::string(AppConst::ConfigManager)}));
    ASSERT_NE(G().timerManager(), nullptr);
    // The key is spelled out here so that the text behind AppConst::TimerManager is checked too.
    EXPECT_EQ(G().timerManager(), G().FindManager("TimerManager"));
    EXPECT_FALSE(G().timerManager()->IsStopped());
    EXPECT_EQ(G().timerManager()->Count(), 0);
    // An entry read as another kind of manager gives nothing.
    EXPECT_EQ(G().GetManager<OtherManager>(AppConst::TimerManager), nullptr);
    EXPECT_EQ(G().GetManager<OtherManager>(AppConst::UIManager), nullptr);

    ASSERT_NE(G().RoutineHelper(), nullptr);
    EXPECT_EQ(G().RoutineHelper()->GetHost(), m_main);
    EXPECT_EQ(G().GetMain(), m_main);
    ASSERT_NE(G().MsgMng(), nullptr);
    EXPECT_EQ(MsgMng::Instance(), G().MsgMng());
    ASSERT_NE(G().audioManager(), nullptr);
    ASSERT_NE(G().EffectMng(), nullptr);
    EXPECT_EQ(G().update.Count(), 2u) << "the effect manager's step, then the timer manager's";
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(GlobalsTest, ASecondInitIsIgnored) {
    TimerManager* timers = G().timerManager();
    MsgMng* bus = G().MsgMng();
    // The call must return before it replaces or subscribes anything. Had it gone through,
    // `update` would hold the steps twice and timers would advance two times a frame; the count of
    // 2 below rules that out.
    G().Init(*m_main, nullptr, m_main->GetGameObject());
    EXPECT_EQ(m_log.Errors(),
              std::vector<std::string>{"Globals.Init: already initialised; the second call is ignored"});
    EXPECT_EQ(G().timerManager(), timers);
    EXPECT_EQ(G().MsgMng(), bus);
    EXPECT_EQ(G().update.Count(), 2u);
}

TEST_F(GlobalsTest, UpdateCarriesTheFrameTimeAfterTheTimerManager) {
    std::vector<std::string> order;
    std::vector<float> deltas;
    // With an interval of 0 the timer is due on each frame, and the count of 2 lets it fire in
    // both frames stepped below.
    G().timerManager()->Regist(TimerHandler::FromCallable([&](MyTimer&) { order.push_back("timer"); }), 0.0f,
                               2);
    // Handlers run in the order they were added. This one joins after Init has hooked in the
    // managers' steps, so it hears each frame after the timers have moved on.
    G().update += FloatValueHandler::FromCallable([&](float dt) {
        order.push_back("probe");
        deltas.push_back(dt);
    });
    Eng().Frame(0.25f);
    Eng().Frame(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "probe", "timer", "probe"}));
    EXPECT_EQ(deltas, (std::vector<float>{0.25f, 0.5f}));
}

TEST_F(GlobalsTest, TheEntryObjectAndTheUiRootSurviveTheSceneChange) {
    std::vector<std::string> loaded;
    // The builder takes the place of the packaged scenes: it records the name asked for and makes
    // a single object, so whatever else is found after the change must have survived it.
    Eng().GetSceneManager().SetSceneBuilder([&](engine::Engine& e, const std::string& name) {
        loaded.push_back(name);
        e.CreateGameObject("Level");
        return true;
    });
    EXPECT_TRUE(m_main->GetGameObject().IsPersistent());
    ASSERT_NE(Eng().Find("UIRoot"), nullptr);
    EXPECT_TRUE(Eng().Find("UIRoot")->IsPersistent());

    G().ChangeSceneEvent();
    Eng().Frame(0.02f);
    EXPECT_EQ(loaded, std::vector<std::string>{"SampleScene"});
    EXPECT_EQ(Eng().GetSceneManager().GetActiveSceneName(), "SampleScene");
    EXPECT_NE(Eng().Find("Main"), nullptr);
    EXPECT_NE(Eng().Find("UIRoot/UICanvas"), nullptr);
    EXPECT_NE(Eng().Find("Level"), nullptr);
    // The start scene's camera is not persistent, so its absence shows that the old scene really
    // was unloaded.
    EXPECT_EQ(Eng().Find("Main Camera"), nullptr);

    // The shell keeps running in the new scene.
    int fired = 0;
    // The interval of 0.04 s is reached on the second of the two 0.02 s frames, so exactly one
    // firing is expected.
    G().timerManager()->Regist(TimerHandler::FromCallable([&](MyTimer&) { ++fired; }), 0.04f);
    Eng().Frame(0.02f);
    Eng().Frame(0.02f);
    EXPECT_EQ(fired, 1);
}

TEST_F(GlobalsTest, TheStartSceneCameraIsTaggedAndFitted) {
    Eng().Frame(0.02f);
    engine::Camera* camera = engine::Camera::GetMain(Eng());
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->GetGameObject().CompareTag("MainCamera"));
    ASSERT_NE(camera->GetComponent<CameraAdjust>(), nullptr);
    EXPECT_EQ(camera->GetOrthographicSize(), 5.0f);
}

TEST_F(GlobalsTest, DestroyingMainDeposesTheManagers) {
    // The pointer is taken before the engine goes and is still used afterwards. That works because
    // the managers belong to Globals and not to the engine or to Main.
    TimerManager* timers = G().timerManager();
    timers->Regist(TimerHandler{}, 5.0f, 1);
    // Taking the engine down destroys Main, which disposes the registered managers. The timer
    // manager's step leaves `update`, bringing the count from 2 to 1.
    m_engine.reset();
    EXPECT_EQ(G().update.Count(), 1u) << "the effect manager is never disposed";
    // Depose leaves the timers; the bus is not disposed.
    EXPECT_EQ(timers->Count(), 1);
    EXPECT_NE(G().MsgMng(), nullptr);
}

TEST_F(GlobalsTest, ChangeSceneWithoutTheEntryComponentSaysSo) {
    m_engine.reset();
    // Clears whatever was logged up to and including the engine's teardown, so that the exact
    // comparison below sees the refused scene change alone.
    m_log.Clear();
    G().ChangeSceneEvent();
    EXPECT_EQ(m_log.Errors(),
              std::vector<std::string>{
                  "Globals.ChangeSceneEvent: the entry component is gone; SampleScene not loaded"});
}

// The routine keeps a reference to `steps`, so the vector must outlive it. Each number marks a
// stretch reached: 1 at the start, 2 after a frame, 3 after a further second.
engine::Routine Steps(std::vector<int>& steps) {
    steps.push_back(1);
    co_await engine::NextFrame{};
    steps.push_back(2);
    co_await engine::WaitForSeconds{1.0f};
    steps.push_back(3);
}

TEST_F(GlobalsTest, RoutineHelperRunsRoutinesOnTheEntryComponent) {
    game::RoutineHelper& helper = *G().RoutineHelper();
    std::vector<int> a;
    const engine::RoutineHandle ha = helper.StartRoutine(Steps(a));
    // A routine runs up to its first wait inside StartRoutine itself, before any frame is stepped.
    EXPECT_EQ(a, std::vector<int>{1});
    Eng().Frame(0.5f);
    EXPECT_EQ(a, (std::vector<int>{1, 2}));
    // Stopping an empty handle must do nothing. The running routine goes on, and the two 0.5 s
    // frames that follow cover its wait of one second.
    helper.StopRoutine(engine::RoutineHandle{});
    Eng().Frame(0.5f);
    Eng().Frame(0.5f);
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(Eng().GetRoutines().IsRunning(ha));

    std::vector<int> b;
    std::vector<int> c;
    const engine::RoutineHandle hb = helper.StartRoutine(Steps(b));
    helper.StartRoutine(Steps(c));
    // Only the routine behind this handle stops. The other one, running the same code on the same
    // host, still gets to 2 in the next frame.
    helper.StopRoutine(hb);
    Eng().Frame(0.5f);
    EXPECT_EQ(b, std::vector<int>{1});
    EXPECT_EQ(c, (std::vector<int>{1, 2}));
    helper.StopAllRoutines();
    // Two seconds would be more than the wait still open, so a missing 3 shows that the routine
    // was stopped and is not merely late.
    Eng().Frame(2.0f);
    EXPECT_EQ(c, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(GlobalsTest, AStraySecondMainNeitherDoublesTheFrameNorDeposes) {
    int fired = 0;
    // An interval of 0 with a count of -1 fires once in each frame without end, which makes
    // `fired` a count of how often the registry is stepped.
    G().timerManager()->Regist(TimerHandler::FromCallable([&](MyTimer&) { ++fired; }), 0.0f, -1);
    engine::GameObject& stray = Eng().CreateGameObject("Main");
    stray.AddComponent<Main>();
    EXPECT_EQ(m_log.Count("Globals.Init: already initialised; the second call is ignored"), 1u);
    Eng().Frame(0.1f);
    EXPECT_EQ(fired, 1);
    // If the stray drove `update` as well, the first frame would already have counted 2. If its
    // end disposed the managers, the timer would stop; instead two more frames bring the count to
    // 3.
    Eng().Destroy(stray);
    Eng().Frame(0.1f);
    EXPECT_EQ(G().update.Count(), 2u);
    Eng().Frame(0.1f);
    EXPECT_EQ(fired, 3);
}

// Construction through Create ends with the object's own Init, once its members are set.
class MngProbe : public MngBase {
public:
    void Init() override { seenAtInit = value; }
    int value;
    int seenAtInit = -1;

private:
    // The constructor is private, so outside code has to go through MngBase::Create and can't end
    // up with an object whose Init was never run.
    friend class MngBase;
    explicit MngProbe(int v) : value(v) {}
};

// Stands in for the configuration manager, which the layer above the shell makes.
class LoadingProbe : public ManagerBase {
public:
    void Init() override { ++inits; }
    void Depose() override {}
    bool IsLoading() const override { return loading; }
    bool loading = true;
    int inits = 0;
};

// Main wakes, and runs Globals.Init with `maker`, when the batch closes.
void WakeMain(engine::Engine& engine, ManagerMaker maker) {
    // The batch holds back waking until the function returns. Without it Main would wake inside
    // AddComponent and run Init before its canvas, root and maker were set.
    engine::Engine::ConstructionBatch batch(engine);
    engine::GameObject& uiRoot = engine.CreateGameObject("UIRoot");
    engine::GameObject& canvas = engine.CreateGameObject("UICanvas", &uiRoot.GetTransform());
    Main& main = engine.CreateGameObject("Main").AddComponent<Main>();
    main.UIRoot = &uiRoot;
    main.UICanvas = &canvas;
    main.MakeConfigManager = std::move(maker);
}

TEST(GlobalsConfigMakerTest, WhatTheMakerMakesIsRegisteredFifthAndHeldWhileItLoads) {
    Globals::ResetForTests();
    {
        // The inner scope ends the engine before the reset, so Main is torn down while the Globals
        // it filled is still there.
        engine::Engine engine;
        LoadingProbe* probe = nullptr;
        // The maker is called before WakeMain returns, so `probe` is set by then. It only
        // observes: ownership passes to the registry through the returned pointer.
        WakeMain(engine, [&probe] {
            auto made = std::make_unique<LoadingProbe>();
            probe = made.get();
            return made;
        });
        Globals& g = Globals::Instance();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(g.GetManagerNames().back(), AppConst::ConfigManager);
        EXPECT_EQ(g.FindManager(AppConst::ConfigManager), probe);
        EXPECT_EQ(probe->inits, 1);
        EXPECT_TRUE(g.IsLoading()) << "a manager still loading holds the loading view";
        // IsLoading asks the managers anew on each call, so the change shows without a frame being
        // stepped.
        probe->loading = false;
        EXPECT_FALSE(g.IsLoading());
    }
    Globals::ResetForTests();
}

TEST(GlobalsConfigMakerTest, WithoutAMakerTheTablesAreNotLoadedAndThatIsSaid) {
    Globals::ResetForTests();
    {
        // The capture has to exist before Main wakes, since the message is logged during Init.
        engine::LogCapture log;
        engine::Engine engine;
        WakeMain(engine, {});
        Globals& g = Globals::Instance();
        EXPECT_EQ(g.GetManagerNames().size(), 4u);
        EXPECT_EQ(g.FindManager(AppConst::ConfigManager), nullptr);
        EXPECT_FALSE(g.IsLoading());
        EXPECT_EQ(log.Count("Globals.Init: no configuration manager to register; the tables are not loaded"),
                  1u);
    }
    Globals::ResetForTests();
}

TEST(MngBaseTest, CreateRunsTheDerivedInitAfterConstruction) {
    // If Init ran from the base constructor, the derived override would not be called yet and
    // seenAtInit would stay at -1. Reading 42 proves that it ran after the members were set.
    const std::unique_ptr<MngProbe> probe = MngBase::Create<MngProbe>(42);
    EXPECT_EQ(probe->seenAtInit, 42);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(GlobalsTest, AdRequestsWithoutFacadesEndAsFailedAtOnce) {
    std::vector<AdFinishStatus> heard;
    auto record = AdFinishDelegate::FromCallable([&](AdFinishStatus s) { heard.push_back(s); });
    // Makes sure that the facades were there to begin with, so the failures below come from
    // clearing them.
    ASSERT_TRUE(G().mAdInterstitial) << "the start scene carries the facades";
    G().mAdBanner = nullptr;
    G().mAdInterstitial = nullptr;
    G().mAdRewarded = nullptr;
    m_log.Clear();
    G().ShowAdInterstitial(record);
    G().ShowAdRewarded(record);
    G().ShowAdBanner();  // nothing to refresh: no effect, no error
    // No frame is stepped between the requests and this check, so both callbacks must have run
    // inside the calls. A caller waiting on an ad is thus answered even when nothing can show one.
    EXPECT_EQ(heard, (std::vector<AdFinishStatus>{AdFinishStatus::Failed, AdFinishStatus::Failed}));
    EXPECT_EQ(m_log.Errors().size(), 2u);
}

}  // namespace
}  // namespace game::test
