// The in-level screen's HUD: first frame, the per-frame clocks, the gear lock and its tweens, a
// line starting, the sound and vibration switches, and the window primitives.

#include "ScreenFixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::test {
namespace {

using game::Globals;

class Hud : public ScreenFixture {};

// Openness of the switch panel, read from its vertical scale: 0 is closed, 1 is fully open, and a
// value between them means a tween is under way.
float PanelY(const game::GameView& v) {
    return v.switchBgRect->GetTransform().GetLocalScale().y;
}
// Angle of the gear wheel in degrees. It keeps adding up rather than turning back: 90 after the
// press that opens the panel, 180 after the one that closes it.
float GearZ(const game::GameView& v) {
    return v.switchChiLun->GetTransform().GetLocalEulerAngles().z;
}

TEST_F(Hud, FirstFrameReadiesTheLevelAndKeepsAnExistingGoldValue) {
    Build();
    prefs->SetInt("SV_Gold", 77);
    // Differs from the saved 77 on purpose, so a first frame that wrote the running value over the
    // key would show up as 5.
    G().Gold = 5;
    auto level = Level(3);
    ShowGameView(*level);
    EXPECT_EQ(prefs->GetInt("SV_Gold"), 77) << "an existing value is never overwritten";
    EXPECT_EQ(G().CurGameType, Globals::GameType::GameReday);
    EXPECT_FALSE(Shown(view->m_nextIngFatherObj));
    EXPECT_FALSE(Shown(view->startGameBtn));
    EXPECT_FALSE(Shown(view->bottomObj));
    EXPECT_FALSE(view->IsInterstitialDue());
    EXPECT_EQ(LogLinesWith("   !!!"), 1u);
    EXPECT_EQ(view->GetViewData(), data.get());
}

TEST_F(Hud, FirstFrameWritesTheGoldWhenTheKeyIsMissing) {
    Build();
    G().Gold = 42;
    auto level = Level(1);
    ShowGameView(*level);
    // Checked before the value, so that a key that was never written is reported as missing and
    // not as a wrong amount.
    ASSERT_TRUE(prefs->HasKey("SV_Gold"));
    EXPECT_EQ(prefs->GetInt("SV_Gold"), 42);
}

TEST_F(Hud, LevelLabelStartButtonAndSkipArea) {
    Build();
    auto level = Level(1);
    ShowGameView(*level);
    view->SetShowInfo(12);
    EXPECT_EQ(view->timeText->GetText(), "Level 12");
    // The first frame already leaves the state at GameReday, so it is moved away here; otherwise
    // the check after hitShowStartBtn would pass even if that call changed nothing.
    G().CurGameType = Globals::GameType::GameIng;
    view->hitShowStartBtn(true);
    EXPECT_TRUE(Shown(view->startGameBtn));
    EXPECT_EQ(G().CurGameType, Globals::GameType::GameReday);
    view->SetShowTiaoGuoGuanKaBtn(true);
    EXPECT_TRUE(Shown(view->bottomObj));
    ASSERT_TRUE(view->startGameBtn->Click());  // the start button hides both
    EXPECT_FALSE(Shown(view->startGameBtn));
    EXPECT_FALSE(Shown(view->bottomObj));
}

// The next button appears on the first frame with strictly more than 1.5 s gathered.
struct NextDelayCase {
    // Length of each frame in seconds. 0.5, 0.25 and 0.125 have exact binary forms, so their sums
    // hit 1.5 without rounding and tell "more than" from "at least".
    float dt;
    int framesHidden;  // frames after the window opened on which it is still hidden
};
class NextButtonDelay : public ScreenFixture, public ::testing::WithParamInterface<NextDelayCase> {};

TEST_P(NextButtonDelay, ShownOnlyOnceMoreThanOneAndAHalfSecondsHaveGathered) {
    Build();
    auto level = Level(1);
    ShowGameView(*level);
    view->showWindow(view->pauseWin.Get());  // armed whichever window opens
    for (int i = 0; i < GetParam().framesHidden; ++i) {
        Frame(GetParam().dt);
        ASSERT_FALSE(Shown(view->successNext)) << "frame " << i + 1;
    }
    // One frame past the hidden ones tips the sum over the limit: with 0.5 s frames the total goes
    // from 1.5 to 2.0, with 0.4 s frames from 1.2 to 1.6.
    Frame(GetParam().dt);
    EXPECT_TRUE(Shown(view->successNext));
}
INSTANTIATE_TEST_SUITE_P(Frames, NextButtonDelay,
                         ::testing::Values(NextDelayCase{0.5f, 3},     // exactly 1.5 s: still hidden
                                           NextDelayCase{0.25f, 6},    // exactly 1.5 s: still hidden
                                           NextDelayCase{0.125f, 12},  // exactly 1.5 s: still hidden
                                           NextDelayCase{0.4f, 3}));   // 1.2 s, then 1.6 s

TEST_F(Hud, GearPressWithinTheLockIsIgnoredAndTheTweensLastHalfASecond) {
    Build();
    auto level = Level(1);
    ShowGameView(*level);
    ASSERT_EQ(PanelY(*view), 0.0f);
    ASSERT_TRUE(view->switchBtn->Click());
    EXPECT_TRUE(view->IsGearLocked());
    Run(0.25f, 0.125f);
    EXPECT_GT(PanelY(*view), 0.0f);
    EXPECT_LT(PanelY(*view), 1.0f);
    Run(0.25f, 0.125f);  // 0.5 s: the tweens are done, the lock is not
    EXPECT_EQ(PanelY(*view), 1.0f);
    EXPECT_NEAR(GearZ(*view), 90.0f, 1e-3);
    EXPECT_TRUE(view->IsGearLocked());
    // Were this press taken, a closing tween would start and the panel would be well below full
    // height after the next 0.25 s.
    view->switchBtn->Click();  // ignored
    Run(0.25f, 0.125f);
    EXPECT_EQ(PanelY(*view), 1.0f);
    Frame(0.125f);  // 0.625 s >= 0.6 s
    EXPECT_FALSE(view->IsGearLocked());
    // With the lock gone, this press is accepted: the panel closes and the gear turns on from 90
    // to 180.
    view->switchBtn->Click();
    Run(0.5f, 0.125f);
    EXPECT_EQ(PanelY(*view), 0.0f);
    EXPECT_NEAR(GearZ(*view), 180.0f, 1e-3);
}

TEST_F(Hud, StartingALineClosesThePanelAtOnceAndUnlocksTheGear) {
    Build();
    auto level = Level(1);
    ShowGameView(*level);
    view->SetShowTiaoGuoGuanKaBtn(true);
    view->switchBtn->Click();
    Run(0.5f, 0.125f);
    ASSERT_EQ(PanelY(*view), 1.0f);
    // No frame runs between this and the checks, so the listener itself must put the panel and
    // gear at their end values. Only 0.5 s have passed since the press, less than the 0.6 s lock,
    // so the unlocking comes from the listener too.
    game::MsgMng::Dispatch(game::MsgTypeEnum::GameBeginDrawLineEvent, {});
    EXPECT_EQ(PanelY(*view), 0.0f);
    EXPECT_NEAR(GearZ(*view), 180.0f, 1e-3);
    EXPECT_FALSE(view->IsGearLocked());
    EXPECT_FALSE(Shown(view->bottomObj));
    // A tween still running goes on to its target.
    view->switchBtn->Click();
    Frame(0.125f);
    game::MsgMng::Dispatch(game::MsgTypeEnum::GameBeginDrawLineEvent, {});
    EXPECT_EQ(PanelY(*view), 0.0f);
    // The line set the scale to 0 but did not stop the opening tween, which writes the scale again
    // on the following frames and ends at 1.
    Run(0.5f, 0.125f);
    EXPECT_EQ(PanelY(*view), 1.0f);
}

TEST_F(Hud, VibrationSwitchInvertsTheFlagAndShowsTheOffMark) {
    Build();
    auto level = Level(1);
    ShowGameView(*level);
    // The flag is static, not part of the view, so its starting value is asserted before the
    // presses are judged against it.
    ASSERT_TRUE(game::Math::IsShock);
    view->shockBtn->Click();
    EXPECT_FALSE(game::Math::IsShock);
    EXPECT_TRUE(Shown(view->shockClose));
    EXPECT_EQ(LogLinesWith("关闭震动"), 1u);
    view->shockBtn->Click();
    EXPECT_TRUE(game::Math::IsShock);
    EXPECT_FALSE(Shown(view->shockClose));
    EXPECT_EQ(LogLinesWith("打开震动"), 1u);
}

TEST_F(Hud, InterstitialBecomesDueAfterTwentySecondsAndStaysDue) {
    Build();
    auto level = Level(1);
    ShowGameView(*level);  // the first frame counts: 0.02 s gathered
    for (int i = 0; i < 39; ++i) Frame(0.5f);
    EXPECT_FALSE(view->IsInterstitialDue());  // 19.52 s
    Frame(0.5f);                              // 20.02 s
    EXPECT_TRUE(view->IsInterstitialDue());
    // Long enough for three more 20 s periods, so a clock that kept gathering could not go
    // unnoticed.
    Run(60.0f, 0.5f);
    EXPECT_TRUE(view->IsInterstitialDue());
    EXPECT_EQ(view->InterstitialClock(), 0.0f) << "the clock stands still while one is due";
}

TEST_F(Hud, WindowsOpenAndCloseWithTheBackdropBannerAndConfetti) {
    Build();
    auto level = Level(1);
    ShowGameView(*level);
    // Started before the window opens, to show that closing a window is what puts the confetti
    // away.
    view->PlayCaiDai();
    EXPECT_TRUE(Shown(view->winCaiDaiObj));
    view->showWindow(view->failedWin.Get());
    EXPECT_TRUE(Shown(view->background));
    EXPECT_TRUE(view->m_winAnimator->IsPlaying("win"));
    Run(0.1f);
    EXPECT_EQ(ScaleOf(view->failedWin), 1.0f);
    view->closeWindow(view->failedWin.Get());
    // Confetti and backdrop go at once, with no frame in between, whereas the window's scale is
    // given 0.1 s to reach 0.
    EXPECT_FALSE(Shown(view->winCaiDaiObj));
    EXPECT_FALSE(Shown(view->background));
    Run(0.1f);
    EXPECT_EQ(ScaleOf(view->failedWin), 0.0f);
}

TEST_F(Hud, ClosingTheViewClosesTheOpenWindows) {
    Build();
    auto level = Level(1);
    ShowGameView(*level);
    view->showWindow(view->successWin.Get());
    // Left open as the counterpart: its scale must still be 1 after the view closes, while the
    // success window goes to 0.
    view->showWindow(view->pauseWin.Get());
    Run(0.2f);
    ui().CloseView(game::AppConst::GameView);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    Run(0.2f);
    EXPECT_EQ(ScaleOf(view->successWin), 0.0f);
    EXPECT_EQ(ScaleOf(view->pauseWin), 1.0f) << "only the success and failure windows are closed";
}

TEST_F(Hud, DestroyedViewNoLongerHearsLines) {
    Build();
    auto level = Level(1);
    ShowGameView(*level);
    auto* bus = game::MsgMng::Instance();
    // Asserted first so that the later 0 means a listener was removed, not that none was ever
    // registered. The bus outlives the view, and a leftover entry would be called for a view that
    // is gone.
    ASSERT_EQ(bus->ListenerCount(game::MsgMng::GlobalId, int32_t(game::MsgTypeEnum::GameBeginDrawLineEvent)),
              1u);
    engine->Destroy(&view->GetGameObject());
    // The count is read only after a frame, so the test does not demand that the listener is gone
    // the moment Destroy returns.
    Frame();
    EXPECT_EQ(bus->ListenerCount(game::MsgMng::GlobalId, int32_t(game::MsgTypeEnum::GameBeginDrawLineEvent)),
              0u);
}

}  // namespace
}  // namespace game::test
