// The level map in the whole game, by pointer: the chapter of the level reached is in view, a drag
// scrolls the chapters that do not fit and is never taken for a tap, a tap on a locked level does
// nothing, and a tap on an open one plays it as a replay.

#include <gtest/gtest.h>

#include "WholeGame.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "screens/GameView.h"
#include "screens/LevelMapView.h"
#include "shell/AppConst.h"
#include "shell/ProgressKeys.h"
#include "shell/UIManager.h"

namespace game::test {
namespace {

// Drives the level map with injected pointer events and checks the view, the level controller and
// the saved progress after each gesture. Set-up starts a fresh game whose saved level is 14, with
// no replay feeding the pointer, and opens the map over it. Gestures are built from single events
// with a frame run after each, so the UI handles them as it would a real finger. Teardown destroys
// the engine before the process-wide registry, tables and pools are cleared. The win test at the
// end stands outside the fixture, because it needs level 1 played from its solution.
class LevelMapByPointer : public ::testing::Test {
protected:
    void SetUp() override {
        m_engine = StartWholeGame(14, "", 7);
        ASSERT_NE(m_engine, nullptr);
        // The start helper returns once the game scene is active; one more frame lets the level be
        // set up before the map covers it.
        Frames(1);
        Mode().ShowLevelMap();
        m_map = dynamic_cast<LevelMapView*>(Globals::Instance().uiManager()->GetView(AppConst::LevelMapView));
        ASSERT_NE(m_map, nullptr);
        ASSERT_TRUE(m_map->GetGameObject().ActiveSelf());
    }
    void TearDown() override {
        m_engine.reset();
        ResetWholeGame();
    }
    GameModeBase& Mode() { return *m_engine->Find("GameMode")->GetComponent<GameModeBase>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_engine->Frame(kWholeGameFrame);
    }
    // The frame after each event keeps a press and its release in separate frames, so the UI sees
    // both.
    void Pointer(engine::PointerEventType type, glm::vec2 screen) {
        m_engine->GetSystem<engine::Input>()->Inject({type, screen});
        Frames(1);
    }
    // Read at the moment of the call: a point taken before a scroll no longer matches the cell
    // afterwards.
    glm::vec2 CentreOf(int level) const {
        return m_map->CellButton(level)
            ->GetGameObject()
            .GetComponent<engine::RectTransform>()
            ->GetScreenRect()
            .Center();
    }
    void Tap(glm::vec2 at) {
        Pointer(engine::PointerEventType::Down, at);
        Pointer(engine::PointerEventType::Up, at);
    }

    engine::LogCapture m_log;
    std::unique_ptr<engine::Engine> m_engine;
    // Borrowed from the running game, so it dangles once m_engine is reset.
    LevelMapView* m_map = nullptr;
};

TEST_F(LevelMapByPointer, ADragScrollsAndIsNoTapALockedLevelStaysShutAnOpenOnePlays) {
    EXPECT_GT(m_map->MaxScroll(), 0.0f) << "four chapters do not fit";
    EXPECT_TRUE(m_map->CellButton(14)->GetGameObject().ActiveInHierarchy()) << "the level reached is in view";
    EXPECT_TRUE(m_map->IsOpen(14));
    EXPECT_FALSE(m_map->IsOpen(15));

    Tap(CentreOf(15));
    EXPECT_EQ(Mode().m_level, 14) << "a locked level does not play";
    EXPECT_TRUE(m_map->GetGameObject().ActiveSelf());

    // A drag that starts and ends on open cells: the map scrolls, nothing plays.
    m_map->ScrollTo(m_map->MaxScroll());
    // Starting at the far end leaves the drag room to lower the scroll value.
    const float before = m_map->Scroll();
    const glm::vec2 from = CentreOf(14);
    Pointer(engine::PointerEventType::Down, from);
    // Ten moves of 12 give offsets 12, 24 and so on to 120, a frame apart; the release at 120 adds
    // no travel of its own.
    for (int step = 1; step <= 10; ++step)
        Pointer(engine::PointerEventType::Move, from + glm::vec2(0.0f, 12.0f * static_cast<float>(step)));
    Pointer(engine::PointerEventType::Up, from + glm::vec2(0.0f, 120.0f));
    EXPECT_LT(m_map->Scroll(), before) << "a finger moving down brings the earlier chapters back";
    EXPECT_EQ(Mode().m_level, 14) << "the release of a drag is not a tap";
    EXPECT_TRUE(m_map->GetGameObject().ActiveSelf());

    m_map->ScrollTo(0.0f);
    Frames(1);
    Tap(CentreOf(3));
    EXPECT_FALSE(m_map->GetGameObject().ActiveSelf());
    EXPECT_EQ(Mode().m_level, 3);
    EXPECT_TRUE(Mode().IsReplaying());
    // The level in play is now 3 while the saved one stays 14, so a replay does not set progress
    // back.
    EXPECT_EQ(m_engine->GetSystem<engine::Preferences>()->GetInt(GameModeBase::SV_Level), 14);
}

TEST_F(LevelMapByPointer, BackLeadsToTheStartScreenOfferingTheLevelReached) {
    // Pressed by position rather than through Click(), so the button must really be reachable by
    // the pointer.
    Tap(m_map->BackButton()->GetGameObject().GetComponent<engine::RectTransform>()->GetScreenRect().Center());
    EXPECT_FALSE(m_map->GetGameObject().ActiveSelf());
    ViewBase* start = Globals::Instance().uiManager()->GetView(AppConst::GameStartView);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->GetGameObject().ActiveSelf());
}

TEST_F(LevelMapByPointer, EachCellShowsItsBestStarsFromTheSave) {
    auto* prefs = m_engine->GetSystem<engine::Preferences>();
    prefs->SetInt(ProgressKeys::Stars(2), 3);
    prefs->SetInt(ProgressKeys::Stars(5), 1);
    prefs->SetInt(ProgressKeys::Stars(7), 9);  // no grade is 9: a damaged line, read as none
    // The map was already opened in set-up, before these grades were written, so it is opened
    // again to show them.
    Mode().ShowLevelMap();
    EXPECT_EQ(m_map->ShownStars(2), 3);
    EXPECT_EQ(m_map->ShownStars(5), 1);
    EXPECT_EQ(m_map->ShownStars(7), 0);
    // Level 1 has no entry in the fresh save, and shows none just as the damaged one does.
    EXPECT_EQ(m_map->ShownStars(1), 0);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST(LevelMapAfterAWin, BackOnTheSuccessWindowOpensAMapWhoseButtonsTakeTaps) {
    engine::LogCapture log;
    auto engine = StartWholeGame(1, SolutionReplay(1), 7);
    ASSERT_NE(engine, nullptr);
    auto* mode = engine->Find("GameMode")->GetComponent<GameModeBase>();
    // The grade stays negative until the win; 900 frames allow 15 s for it.
    for (int i = 0; i < 900 && mode->LastGrade() < 0; ++i) engine->Frame(kWholeGameFrame);
    ASSERT_EQ(mode->LastGrade(), 3);
    // About 1.7 s for the success window to settle before its button is tapped.
    for (int i = 0; i < 100; ++i) engine->Frame(kWholeGameFrame);
    auto* input = engine->GetSystem<engine::Input>();
    const auto tap = [&](engine::GameObject& target) {
        const glm::vec2 at = target.GetComponent<engine::RectTransform>()->GetScreenRect().Center();
        input->Inject({engine::PointerEventType::Down, at});
        engine->Frame(kWholeGameFrame);
        input->Inject({engine::PointerEventType::Up, at});
        engine->Frame(kWholeGameFrame);
    };
    tap(mode->m_gameview.Get()->successback.Get()->GetGameObject());
    auto* map = dynamic_cast<LevelMapView*>(Globals::Instance().uiManager()->GetView(AppConst::LevelMapView));
    ASSERT_TRUE(map->GetGameObject().ActiveSelf());
    engine->Frame(kWholeGameFrame);
    tap(map->BackButton()->GetGameObject());
    EXPECT_FALSE(map->GetGameObject().ActiveSelf());
    // No fixture cleans up here, so the test itself drops the engine first and then the shared
    // state.
    engine.reset();
    ResetWholeGame();
}

}  // namespace
}  // namespace game::test
