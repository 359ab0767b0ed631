// The round: the clock from the first finished stroke, the loss and its restart, the win with
// its window, the next level and progress, with the real in-level screen.

#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/GameView.h"
#include "screens/RoundClock.h"

namespace game::test {
namespace {

// Plays rounds in simulated time with the in-level screen loaded, and checks state, gold, saved
// preferences and the reported results. The usual path is that LoadQuietLevel prepares a 20 s
// level and listens to roundEnded, a finished stroke starts the clock, and then time or a
// dispatched death ends the round. A win is paid and reported only when its window opens, 1.2 s
// after time up. A loss is reported at once and the level is set up again 1.5 s later, so the
// tests step to either side of these moments.
class Round : public LevelFixture {
protected:
    // The view and the round clock come with this start scene; the tests reach both through the
    // level controller.
    const char* StartScene() const override { return "PlayStartWithView"; }

    // Level 6: ground only, 20 s on the clock.
    void LoadQuietLevel() {
        m_prefs->SetInt("SV_Level", kTestLevelCount);
        LoadField();
        Frames(1);  // the screen's first frame makes the level ready
        ASSERT_EQ(State(), Globals::GameType::GameReday);
        // Every end of a round, won or lost, adds one entry, so the list's size also reveals a
        // result reported twice.
        Mode()->roundEnded += engine::Delegate<void(const RoundResult&)>::FromCallable(
            [this](const RoundResult& r) { m_results.push_back(r); }, nullptr);
    }
    // Stroke ends with the release, so the stroke counts as finished and the round is running when
    // this returns.
    void DrawAStroke() { Stroke({{-1.8f, 3.5f}, {-1.6f, 3.5f}, {-1.4f, 3.5f}, {-1.2f, 3.5f}}); }
    GameView* View() const { return Mode()->m_gameview.Get(); }

    std::vector<RoundResult> m_results;
};

TEST_F(Round, TheClockRunsOnlyFromTheFirstFinishedStroke) {
    LoadQuietLevel();
    // Longer than the level's 20 s, so a clock that ran while the level waits would have ended the
    // round by now.
    Run(25.0f);
    EXPECT_EQ(State(), Globals::GameType::GameReday);
    EXPECT_TRUE(m_results.empty());
    EXPECT_EQ(Mode()->m_gameTime, 0.0f);

    // The stroke is played step by step, unlike in DrawAStroke, so that the state can be checked
    // before the release.
    Press({-1.8f, 3.5f});
    Frames(1);
    Move({-1.5f, 3.5f});
    Frames(1);
    Move({-1.2f, 3.5f});
    Frames(1);
    EXPECT_EQ(State(), Globals::GameType::GameReday) << "pressing and drawing do not start the round";
    Release({-1.2f, 3.5f});
    Frames(1);
    EXPECT_EQ(State(), Globals::GameType::GameIng);

    // Together with the next run this gives 19.9 s and 20.1 s, just before and just after time up.
    Run(19.9f);
    EXPECT_EQ(State(), Globals::GameType::GameIng);
    Run(0.2f);
    // This log line is written when the win begins; the other tests use it as the sign of that
    // too.
    EXPECT_TRUE(m_log.Contains("胜利动作播放 正常"));
    EXPECT_TRUE(m_results.empty()) << "the window comes 1.2 s after the confetti";
}

// The clock on screen: hidden while the level waits, emptying from the first finished stroke,
// red in the last quarter, empty at time up, gone behind the window and after a restart.
TEST_F(Round, TheScreensClockShowsTheRoundFromTheFirstStrokeOn) {
    LoadQuietLevel();
    RoundClock* clock = Mode()->m_roundClock.Get();
    ASSERT_NE(clock, nullptr) << "the in-level screen carries a round clock";
    Run(2.0f);
    EXPECT_FALSE(clock->IsShown()) << "not before the first stroke";

    DrawAStroke();
    Frames(1);
    ASSERT_TRUE(clock->IsShown());
    Run(5.0f);
    // 15 of 20 s are left, which is 0.75. The tolerance of 0.01 stands for 0.2 s and so covers the
    // odd frame spent on drawing.
    EXPECT_NEAR(clock->Left(), 0.75f, 0.01f) << "a quarter of the 20 s has gone";
    EXPECT_EQ(clock->label->GetText(), "15");
    // Reads the image afresh on each call, because the colour changes while the test runs.
    auto colour = [clock] { return clock->fill->GetGameObject().GetComponent<engine::Image>()->GetColor(); };
    EXPECT_EQ(colour(), RoundClock::kGreen);
    // 11 s have gone and 9 of 20 are left, a share of 0.45. The next run leaves 4 s, or 0.2, which
    // is inside the last quarter.
    Run(6.0f);
    EXPECT_EQ(colour(), RoundClock::kAmber);
    Run(5.0f);
    EXPECT_EQ(colour(), RoundClock::kRed);
    Run(4.0f);
    EXPECT_EQ(clock->Left(), 0.0f) << "time up";
    EXPECT_TRUE(clock->IsShown()) << "the won round's clock stays empty until the window";
    // This makes 21.5 s, past the opening of the window at about 21.2 s.
    Run(1.5f);
    EXPECT_FALSE(clock->IsShown()) << "hidden behind the success window";
}

TEST_F(Round, ARestartHidesTheClockUntilTheNextFirstStroke) {
    LoadQuietLevel();
    RoundClock* clock = Mode()->m_roundClock.Get();
    ASSERT_NE(clock, nullptr);
    DrawAStroke();
    Run(3.0f);
    Die(HeroAnimEnum::Die);
    // Taken right after the death and compared exactly later: not even one frame may be taken off
    // a lost round's clock.
    const float left = clock->Left();
    Run(1.0f);
    EXPECT_TRUE(clock->IsShown());
    EXPECT_EQ(clock->Left(), left) << "a lost round's clock stands still";
    // Two seconds after the death, so the restart at 1.5 s has happened.
    Run(1.0f);
    EXPECT_FALSE(clock->IsShown()) << "the level is set up again and waits";
    DrawAStroke();
    Frames(1);
    EXPECT_TRUE(clock->IsShown());
    EXPECT_GT(clock->Left(), 0.99f) << "a fresh round starts full";
}

TEST_F(Round, SurvivingTheClockPlaysTheWinAndOpensTheWindowLater) {
    LoadQuietLevel();
    DrawAStroke();
    // The pointer stays usable after the win because the hero is only switched off, not destroyed.
    Hero* hero = CurrentHero();
    const int goldBefore = G().Gold;
    Run(20.0f);
    ASSERT_TRUE(m_log.Contains("胜利动作播放 正常"));
    EXPECT_FALSE(hero->GetGameObject().ActiveSelf()) << "the win figure takes the hero's place";
    ASSERT_TRUE(hero->SubstituteHero);
    EXPECT_EQ(hero->SubstituteHero->GetComponent<engine::Animator>()->GetCurrentStateName(), "Win");
    auto* line = m_engine->Find("Lines")
                     ->GetTransform()
                     .GetChild(0)
                     .GetGameObject()
                     .GetComponent<engine::Rigidbody2D>();
    EXPECT_EQ(line->GetConstraints(), engine::RigidbodyConstraints2D::FreezeAll)
        << "the lines stop where they are";
    EXPECT_TRUE(View()->winCaiDaiObj->ActiveSelf()) << "confetti";

    // The window is due 1.2 s after time up: at 1.1 s there is no result yet, and at 1.3 s there
    // is exactly one.
    Run(1.1f);
    EXPECT_TRUE(m_results.empty());
    Run(0.2f);
    ASSERT_EQ(m_results.size(), 1u);
    EXPECT_TRUE(m_results[0].won);
    EXPECT_EQ(m_results[0].level, kTestLevelCount);
    EXPECT_EQ(G().Gold, goldBefore + 25) << "the window pays the reward";
    EXPECT_EQ(State(), Globals::GameType::Stop);
}

TEST_F(Round, TheWindowSavesTheGoldAndTheLevelReachedSoQuittingOnItKeepsBoth) {
    m_prefs->SetInt("SV_Gold", 40);
    LoadQuietLevel();
    DrawAStroke();
    Run(20.0f);
    ASSERT_TRUE(m_log.Contains("胜利动作播放 正常"));
    // Between time up and the window the old level is still the saved one, so quitting there
    // leaves the progress as it was.
    EXPECT_EQ(m_prefs->GetInt("SV_Level"), kTestLevelCount) << "nothing is saved before the window pays";
    Run(1.3f);
    ASSERT_EQ(m_results.size(), 1u);
    EXPECT_EQ(G().Gold, 65);
    // What a new start would read from the folder: the reward and the level after the last (1).
    const engine::Preferences reread(m_dir / "data");
    // A second Preferences object reads the folder itself, so this passes only if the values were
    // really written out and not just held in m_prefs. The gold is 40 + 25 = 65.
    EXPECT_EQ(reread.GetInt("SV_Gold"), 65);
    EXPECT_EQ(reread.GetInt("SV_Level"), 1);

    // Moving on sets up the level saved, once.
    MsgMng::Dispatch(MsgTypeEnum::GameNextEvent, MakeMsgArgs(Mode()->m_levelcfg));
    // The window had already saved level 1. Counting on once more from there would give level 2.
    EXPECT_EQ(Mode()->m_level, 1);
    EXPECT_EQ(m_prefs->GetInt("SV_Level"), 1);
    EXPECT_EQ(m_prefs->GetInt("SV_Gold"), 65);
}

TEST_F(Round, ARestartAfterTheWindowWasClosedSetsUpTheLevelReachedAndSaysSo) {
    LoadQuietLevel();
    DrawAStroke();
    Run(21.5f);
    ASSERT_EQ(m_results.size(), 1u);
    View()->successback->Click();  // the level stays behind the closed window
    // The record handed over is still that of the level just won, but the saved level decides,
    // which is 1 by now.
    Mode()->mgamedata->restartAction(Mode()->mgamedata->levelConfig);
    EXPECT_EQ(Mode()->m_level, 1);
    EXPECT_EQ(Mode()->mgamedata->levelConfig->Id(), 1);
    EXPECT_EQ(View()->timeText->GetText(), "Level 1") << "the label names the level on the field";
}

TEST_F(Round, ARestartDuringTheWinsWaitIsARealRestart) {
    m_prefs->SetInt("SV_Gold", 40);
    LoadQuietLevel();
    DrawAStroke();
    Run(20.0f);
    ASSERT_TRUE(m_log.Contains("胜利动作播放 正常"));
    // Turns empty when the hero is destroyed, which is how the test tells a new set-up from a
    // field left standing.
    const engine::Ref<Hero> winner(CurrentHero());
    Run(0.3f);
    View()->pauseBtn->Click();  // the interstitial is due; without an ad network it fails at once
    Run(0.4f);
    EXPECT_FALSE(winner) << "the field is set up again";
    EXPECT_EQ(State(), Globals::GameType::GameReday);
    EXPECT_FALSE(View()->winCaiDaiObj->ActiveSelf());

    Run(2.0f);  // well past the moment the window would have opened
    // The window is closed at a scale of 0 and open at 1, so its scale tells whether it was
    // opened.
    EXPECT_EQ(View()->successWin->GetTransform().GetLocalScale().x, 0.0f) << "no window";
    EXPECT_TRUE(m_results.empty()) << "no win is reported";
    EXPECT_EQ(G().Gold, 40) << "nothing is paid";
    EXPECT_EQ(m_prefs->GetInt("SV_Gold"), 40);
    EXPECT_EQ(m_prefs->GetInt("SV_Level"), kTestLevelCount) << "the same level again";
    EXPECT_EQ(Mode()->m_level, kTestLevelCount);

    DrawAStroke();
    EXPECT_EQ(State(), Globals::GameType::GameIng) << "the fresh round can be drawn in";
    // The fresh round must run its full 20 s and then the wait again, which shows that nothing of
    // the stopped win is left over.
    Run(20.0f);
    Run(1.3f);
    ASSERT_EQ(m_results.size(), 1u) << "and won, once";
    EXPECT_EQ(G().Gold, 65);
}

TEST_F(Round, ARestartWaitingForItsInterstitialKeepsTheWinsWindowShut) {
    m_prefs->SetInt("SV_Gold", 40);
    LoadQuietLevel();
    DrawAStroke();
    Run(20.0f);
    ASSERT_TRUE(m_log.Contains("胜利动作播放 正常"));
    // Only 0.1 s before the window is due, so it would open while the restart is still waiting for
    // the interstitial's answer.
    Run(1.1f);
    View()->pauseBtn->Click();  // the interstitial is due: the restart follows its answer
    ASSERT_TRUE(View()->IsWaitingForRestartAd());
    Run(0.5f);
    EXPECT_TRUE(m_results.empty()) << "no window opened in between";
    EXPECT_EQ(G().Gold, 40);
    EXPECT_EQ(m_prefs->GetInt("SV_Level"), kTestLevelCount);
    EXPECT_EQ(Mode()->m_level, kTestLevelCount) << "the same level again";
    EXPECT_EQ(State(), Globals::GameType::GameReday);
}

TEST_F(Round, ADeathMessageAfterTheWinChangesNothing) {
    LoadQuietLevel();
    DrawAStroke();
    Run(20.0f);
    const engine::Ref<Hero> winner(CurrentHero());
    Die(HeroAnimEnum::Die);  // an axe that was already swinging
    // Long enough for both outcomes: the window opens after 1.2 s, and a restart caused by the
    // death would have come after 1.5 s.
    Run(2.0f);
    ASSERT_EQ(m_results.size(), 1u);
    EXPECT_TRUE(m_results[0].won);
    EXPECT_TRUE(winner) << "no restart after the win";
    EXPECT_EQ(Mode()->m_failCount, 0);
    EXPECT_EQ(View()->successWin->GetTransform().GetLocalScale().x, 1.0f);
}

TEST_F(Round, ASkipArrivingAfterTheClockWonTheLevelWinsNothingMore) {
    LoadQuietLevel();
    DrawAStroke();
    Run(20.0f);
    const int gold = G().Gold;
    // The waits add up, so the skips come 0.5 s and 2.0 s after the win, on either side of the
    // window's opening at 1.2 s.
    for (float wait : {0.5f, 1.5f}) {  // during the win's wait, and on the open window
        Run(wait);
        Mode()->mgamedata->skipTheLevelAction();
    }
    Run(2.0f);
    EXPECT_EQ(m_results.size(), 1u);
    EXPECT_EQ(G().Gold, gold + 25) << "paid once";
    EXPECT_EQ(m_log.Count("胜利动作播放 正常"), 1u);
}

TEST_F(Round, ADeathRestartsTheSameLevelAfterOneAndAHalfSeconds) {
    LoadQuietLevel();
    DrawAStroke();
    Run(5.0f);
    const engine::Ref<Hero> first(CurrentHero());
    Die(HeroAnimEnum::DieL);
    EXPECT_EQ(State(), Globals::GameType::GameOver);
    EXPECT_FALSE(first->IsLive);
    EXPECT_EQ(first->HeroAnimator->GetCurrentStateName(), "Die(Left)");
    EXPECT_TRUE(m_log.Contains("扎到了玩家 游戏结束 he  DieL"));
    // No frame has run since the death, so a loss is reported while its message is handled, unlike
    // a win, which waits for its window.
    ASSERT_EQ(m_results.size(), 1u);
    EXPECT_FALSE(m_results[0].won);
    EXPECT_EQ(m_results[0].death, HeroAnimEnum::DieL);

    // The two runs give 1.4 s and 1.6 s, on either side of the restart at 1.5 s.
    Run(1.4f);
    EXPECT_TRUE(first) << "nothing restarts before 1.5 s";
    Run(0.2f);
    EXPECT_FALSE(first);
    ASSERT_NE(CurrentHero(), nullptr);
    EXPECT_TRUE(CurrentHero()->IsLive);
    EXPECT_EQ(Mode()->m_level, kTestLevelCount);
    EXPECT_EQ(State(), Globals::GameType::GameReday);
    EXPECT_EQ(m_engine->Find("Lines")->GetTransform().GetChildCount(), 0u) << "the lines are cleared";
    EXPECT_EQ(Mode()->m_gameTime, 0.0f);
}

TEST_F(Round, TheBlackFlagShowsTheBlackDeath) {
    LoadQuietLevel();
    DrawAStroke();
    Hero* hero = CurrentHero();
    // The second argument turns the plain death into the black one, both in the animation and in
    // the reported result.
    Die(HeroAnimEnum::Die, 1);
    EXPECT_EQ(hero->HeroAnimator->GetCurrentStateName(), "DieBlack");
    ASSERT_TRUE(hero->m_meshRenderer);
    ASSERT_NE(hero->m_meshRenderer->GetMaterial(), nullptr);
    EXPECT_EQ(hero->m_meshRenderer->GetMaterial()->GetShaderName(), "Standard");
    EXPECT_EQ(m_results.at(0).death, HeroAnimEnum::DieBlack);
}

TEST_F(Round, TheSkipAreaAppearsAtTheThirdLossInARowAndAWinResetsTheCount) {
    LoadQuietLevel();
    for (int loss = 1; loss <= 3; ++loss) {
        DrawAStroke();
        Die(HeroAnimEnum::Die);
        // Past the 1.5 s wait, so the level is set up again before the next stroke is drawn.
        Run(1.6f);
        EXPECT_EQ(View()->bottomObj->ActiveSelf(), loss >= 3) << "after loss " << loss;
    }
    EXPECT_EQ(Mode()->m_failCount, 3);
    // Called directly, without playing a round, so the reset of the loss count belongs to this
    // step of the win.
    Mode()->WinShowView();
    EXPECT_EQ(Mode()->m_failCount, 0);
}

TEST_F(Round, TwoDeathMessagesDuringTheWaitRestartTheLevelOnce) {
    LoadQuietLevel();
    DrawAStroke();
    Die(HeroAnimEnum::Die);
    Run(0.5f);
    Die(HeroAnimEnum::Die);  // a second message while the first restart waits
    Run(1.1f);               // the first restart has run
    const engine::Ref<Hero> restarted(CurrentHero());
    ASSERT_TRUE(restarted);
    // The second message came at 0.5 s and would restart at 2.0 s. This run goes on to 3.6 s, well
    // past it, and the hero set up at 1.5 s must still be there.
    Run(2.0f);
    EXPECT_TRUE(restarted) << "the second restart was stopped by the first";
    EXPECT_EQ(State(), Globals::GameType::GameReday);
}

TEST_F(Round, ARequestedRestartCancelsThePendingOne) {
    LoadQuietLevel();
    DrawAStroke();
    Die(HeroAnimEnum::Die);
    Mode()->reStartAction(Mode()->m_levelcfg);
    Frames(1);
    const engine::Ref<Hero> restarted(CurrentHero());
    // The loss would have restarted the level after 1.5 s. Had that still been pending, it would
    // have replaced the hero taken above.
    Run(2.0f);
    EXPECT_TRUE(restarted) << "one loss restarts once";
}

TEST_F(Round, TheClockRunningOutWithTheHeroDeadRestartsAtOnce) {
    LoadQuietLevel();
    DrawAStroke();
    // Set directly, with no death message, so no restart is scheduled and the dead hero matters
    // only when the clock runs out.
    CurrentHero()->IsLive = false;
    const engine::Ref<Hero> first(CurrentHero());
    // Just past 20 s: the new hero must already be there, so this restart does not take the 1.5 s
    // that follow a death message.
    Run(20.1f);
    EXPECT_FALSE(first);
    EXPECT_FALSE(m_log.Contains("胜利动作播放 正常"));
    EXPECT_EQ(State(), Globals::GameType::GameReday);
}

TEST_F(Round, ContinuingFromTheWinMovesOnAndTheLastLevelLeadsToTheFirst) {
    LoadQuietLevel();
    DrawAStroke();
    Run(21.5f);
    ASSERT_EQ(m_results.size(), 1u);
    MsgMng::Dispatch(MsgTypeEnum::GameNextEvent, MakeMsgArgs(Mode()->m_levelcfg));
    EXPECT_EQ(Mode()->m_level, 1);
    EXPECT_EQ(m_prefs->GetInt("SV_Level"), 1);
    EXPECT_EQ(Mode()->m_levelcfg->Id(), 1);
    EXPECT_EQ(State(), Globals::GameType::GameReday);

    // Called directly from level 1, this shows the ordinary step to the next number, next to the
    // wrap from the last level to 1 above.
    Mode()->NextBegin(Mode()->m_levelcfg);
    EXPECT_EQ(Mode()->m_level, 2);
    EXPECT_EQ(m_prefs->GetInt("SV_Level"), 2);
}

TEST_F(Round, SkippingALevelPlaysTheWholeWin) {
    // The quiet level has only the ground, and this test needs a monster with a body, which is the
    // log at place 1 of level 1.
    m_prefs->SetInt("SV_Level", 1);
    LoadField();
    Frames(1);
    Mode()->roundEnded += engine::Delegate<void(const RoundResult&)>::FromCallable(
        [this](const RoundResult& r) { m_results.push_back(r); }, nullptr);
    // Play is switched on without a stroke, so the skip and not the clock must bring the win.
    SetState(Globals::GameType::GameIng);
    Frames(1);  // the log gets its body
    Monster* log = Monsters()[1];
    ASSERT_TRUE(log->Rig2D);
    Mode()->mgamedata->skipTheLevelAction();
    EXPECT_FALSE(log->Rig2D->IsSimulated()) << "monsters stop where they are";
    EXPECT_FALSE(CurrentHero()->GetGameObject().ActiveSelf());
    // The skip goes through the same 1.2 s wait as a win by the clock before its result is
    // reported.
    Run(1.3f);
    ASSERT_EQ(m_results.size(), 1u);
    EXPECT_TRUE(m_results[0].won);
}

TEST_F(Round, DeathIsReportedOnlyWithTheMessageNotBySensorsAfterIt) {
    LoadQuietLevel();
    DrawAStroke();
    Die(HeroAnimEnum::DieR);
    // Dying to the right uses a negative x scale to mirror the figure. The scale belongs to this
    // hero, so the next one must start at 1 again.
    EXPECT_EQ(CurrentHero()->GetTransform().GetLocalScale().x, -1.0f) << "mirrored";
    Run(1.6f);
    EXPECT_EQ(CurrentHero()->GetTransform().GetLocalScale().x, 1.0f) << "the next hero is fresh";
    EXPECT_EQ(m_results.size(), 1u);
}

}  // namespace
}  // namespace game::test
