// The success window with its gold and multipliers, the move to the next level with its
// interstitial cadence and fallback, skip, restart, the pause and failure windows, and the
// outside events of a won level. Ad outcomes are scripted through the SDK stand-ins.

#include "ScreenFixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/AudioManager.h"

namespace game::test {
namespace {

using game::Globals;

class Results : public ScreenFixture {
protected:
    // Shows the screen with `level` on screen and 100 gold saved, then opens its success window.
    void Win(int id, int reward, int additional) {
        // The config is a member because the screen's data keeps a plain pointer to it; the base
        // `TearDown` destroys the engine before this member goes.
        level = Level(id, reward, additional);
        Build();
        // Gold can be set only after `Build`, which resets the globals and creates `prefs`. Saved
        // and in-memory gold start equal, so a later difference comes from the window.
        prefs->SetInt("SV_Gold", 100);
        G().Gold = 100;
        ShowGameView(*level);
        view->ShowSuccessWin(level.get());
        Run(1.6f);  // the window is open and its next button shown
    }
    void MakeInterstitialDue() {
        // Forty frames of half a second, to pass the due time with few steps.
        Run(20.0f, 0.5f);
        ASSERT_TRUE(view->IsInterstitialDue());
    }
    float GlobX() const { return view->GlobObj->GetAnchoredPosition().x; }

    std::unique_ptr<game::LevelConfig> level;
};

// The reward is paid and saved on opening, not on leaving: 100 + 10 reads 110 in memory, on the
// label and in preferences before any button is pressed.
TEST_F(Results, SuccessWindowShowsTheRewardAndSavesTheTotalAtOnce) {
    Win(3, 10, 1);
    EXPECT_EQ(ScaleOf(view->successWin), 1.0f);
    EXPECT_TRUE(Shown(view->successNext));
    EXPECT_EQ(G().CurGameType, Globals::GameType::Stop);
    EXPECT_EQ(view->succesLevel->GetText(), "Level3");
    EXPECT_EQ(view->timeText->GetText(), "Level 3");
    EXPECT_EQ(view->LevelInfoGlob->GetText(), "+ 10");
    EXPECT_EQ(G().Gold, 110);
    EXPECT_EQ(view->AllGlobs->GetText(), "110");
    EXPECT_EQ(prefs->GetInt("SV_Gold"), 110) << "quitting on the window keeps the reward";
    const auto progression = Events("analytics", "progression");
    ASSERT_EQ(progression.size(), 1u);
    EXPECT_EQ(progression[0]["status"], "Complete");
    EXPECT_EQ(progression[0]["progression01"], "1");
    EXPECT_EQ(progression[0]["progression02"], "2");
    EXPECT_EQ(progression[0]["progression03"], "3");
    EXPECT_EQ(progression[0]["score"], 3);
}

// Which multiplier the window offers and where the gold group sits.
struct OfferCase {
    int additional;
    bool x3, x10;
    // Horizontal place of the gold group: -40 when it stands alone, -243 when a multiplier button
    // is beside it.
    float globX;
};
// `Results` already derives from `::testing::Test`, so only the parameter interface is added;
// `TestWithParam` would bring in a second `Test` base.
class MultiplierOffer : public Results, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(MultiplierOffer, FollowsTheLevelsAdditionalValue) {
    Win(1, 10, 2);  // the previous window offered x10 beside the gold
    const OfferCase c = GetParam();
    // The second window opens on the state the first one left: x10 shown and the group at -243. A
    // value of 0 has to undo both, while 7 matches no offer and keeps them, which is why its
    // expected row equals that of 2.
    auto next = Level(2, 10, c.additional);
    view->ShowSuccessWin(next.get());
    EXPECT_EQ(Shown(view->X3obj), c.x3);
    EXPECT_EQ(Shown(view->X10obj), c.x10);
    EXPECT_EQ(GlobX(), c.globX);
    EXPECT_EQ(view->GlobObj->GetAnchoredPosition().y, 99.0f);
}
INSTANTIATE_TEST_SUITE_P(Additional, MultiplierOffer,
                         ::testing::Values(OfferCase{0, false, false, -40.0f},
                                           OfferCase{1, true, false, -243.0f},
                                           OfferCase{2, false, true, -243.0f},
                                           OfferCase{7, false, true, -243.0f}));  // left as it was

// The gold a completed multiplier ad pays, and what is saved.
struct GoldCase {
    int additional;
    bool x10;
    int gold;  // after the ad, from 100 saved and a reward of 10
};
class MultiplierGold : public Results, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(MultiplierGold, ACompletedAdMultipliesTheRewardAndSavesTheTotal) {
    settings.primaryRewarded = Fills();
    const GoldCase c = GetParam();
    Win(4, 10, c.additional);
    ASSERT_EQ(G().Gold, 110);
    (c.x10 ? view->X10obj : view->X3obj)->Click();
    EXPECT_EQ(G().Gold, 110) << "nothing is paid at the press";
    Run(3.0f);
    EXPECT_EQ(G().Gold, c.gold);
    EXPECT_EQ(prefs->GetInt("SV_Gold"), c.gold);
    EXPECT_EQ(view->AllGlobs->GetText(), std::to_string(c.gold));
    EXPECT_FALSE(Shown(c.x10 ? view->X10obj : view->X3obj));
    EXPECT_EQ(GlobX(), -40.0f);
}
// The ad pays the multiplied reward on top of the 10 already given: 110 + 3 x 10 = 140, and 110 +
// 10 x 10 = 210.
INSTANTIATE_TEST_SUITE_P(Rewards, MultiplierGold,
                         ::testing::Values(GoldCase{1, false, 140}, GoldCase{2, true, 210}));

// A total near the top, or below zero from a hand-edited save, never wraps: the win and the
// multiplier both saturate, and what is saved is what is shown.
struct SaturationCase {
    int32_t saved;
    int reward, additional;
    bool x10;
    int32_t afterWin, afterAd;
};
class GoldSaturates : public Results, public ::testing::WithParamInterface<SaturationCase> {};

TEST_P(GoldSaturates, TheWinAndTheMultiplierNeverWrapTheTotal) {
    settings.primaryRewarded = Fills();
    const SaturationCase c = GetParam();
    level = Level(4, c.reward, c.additional);
    Build();
    prefs->SetInt("SV_Gold", c.saved);
    G().Gold = c.saved;
    ShowGameView(*level);
    view->ShowSuccessWin(level.get());
    Run(1.6f);
    EXPECT_EQ(G().Gold, c.afterWin);
    EXPECT_EQ(prefs->GetInt("SV_Gold"), c.afterWin);
    (c.x10 ? view->X10obj : view->X3obj)->Click();
    Run(3.0f);
    EXPECT_EQ(G().Gold, c.afterAd);
    EXPECT_EQ(prefs->GetInt("SV_Gold"), c.afterAd);
    EXPECT_EQ(view->AllGlobs->GetText(), std::to_string(c.afterAd));
}
INSTANTIATE_TEST_SUITE_P(Totals, GoldSaturates,
                         ::testing::Values(SaturationCase{2147483645, 10, 1, false, 2147483647, 2147483647},
                                           SaturationCase{2147483600, 10, 2, true, 2147483610, 2147483647},
                                           SaturationCase{100, 2147483647, 2, true, 2147483647, 2147483647},
                                           SaturationCase{-50, 10, 1, false, 10, 40}));

// Ads that do not complete pay nothing and change nothing.
struct NoPayCase {
    const char* name;
    sdk::AdBehaviour primary, secondary;
};
class RewardedNotCompleted : public Results, public ::testing::WithParamInterface<NoPayCase> {};

TEST_P(RewardedNotCompleted, GrantsNoGoldAndNoSkip) {
    settings.primaryRewarded = GetParam().primary;
    settings.secondaryRewarded = GetParam().secondary;
    Win(4, 10, 1);
    view->X3obj->Click();
    Run(5.0f);
    EXPECT_EQ(G().Gold, 110);
    EXPECT_EQ(prefs->GetInt("SV_Gold"), 110) << "the win's own reward only";
    EXPECT_TRUE(Shown(view->X3obj));
    EXPECT_EQ(GlobX(), -243.0f);

    view->SetShowTiaoGuoGuanKaBtn(true);
    view->SkipLevelBtn->Click();
    EXPECT_FALSE(Shown(view->bottomObj));
    Run(5.0f);
    EXPECT_EQ(probe.skips, 0);
    EXPECT_FALSE(Shown(view->bottomObj)) << "the skip area stays hidden";
}
// In the "skipped" case the secondary network would play to the end if asked. Gold staying at 110
// instead of 140 shows that closing the primary ad early does not pass the request on to it. The
// names become part of the test names, so they must be plain letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedNotCompleted,
                         ::testing::Values(NoPayCase{"failed", FailsToLoad(), FailsToLoad()},
                                           NoPayCase{"skipped", Fills(0.2, sdk::PlayerChoice::CloseEarly),
                                                     Fills()}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both the reward and the closing callback arrive twice. Paying for each reward would add 30 two
// times and end at 170.
TEST_F(Results, ADuplicatedFinishedPaysOnce) {
    settings.primaryRewarded = Fills();
    settings.primaryRewarded.duplicateReward = true;
    settings.primaryRewarded.duplicateClosed = true;
    Win(4, 10, 1);
    view->X3obj->Click();
    Run(3.0f);
    EXPECT_EQ(G().Gold, 140);
    EXPECT_EQ(prefs->GetInt("SV_Gold"), 140);
}

TEST_F(Results, SkipAfterACompletedAdReportsTheSkipHalfASecondLater) {
    settings.primaryRewarded = Fills(0.1, sdk::PlayerChoice::WatchToEnd, 0.5);
    level = Level(2);
    Build();
    ShowGameView(*level);
    view->SetShowTiaoGuoGuanKaBtn(true);
    view->SkipLevelBtn->Click();
    EXPECT_EQ(LogLinesWith("发送跳过本关卡    恭喜过关"), 1u);
    EXPECT_EQ(LogLinesWith("进入了启动跳转2方法"), 1u);
    // Steps to the very frame that logs the finished ad, so the half second is measured from
    // there. The limit of 200 frames is 4 s, well beyond the 0.1 s load and the 0.5 s watch.
    for (int i = 0; i < 200 && LogLinesWith("看完广告返回 Finished") == 0; ++i) Frame();
    ASSERT_EQ(LogLinesWith("看完广告返回 Finished"), 1u);
    Run(0.48f);
    EXPECT_EQ(probe.skips, 0);
    Run(0.04f);
    EXPECT_EQ(probe.skips, 1);
    Run(2.0f);
    EXPECT_EQ(probe.skips, 1);
}

TEST_F(Results, NextWithoutADueInterstitialDispatchesOnceAfterTheDelay) {
    Win(3, 10, 0);
    view->successNext->Click();
    // The delay lies between 0.44 s and 0.48 s: 22 frames with nothing sent, then two more that
    // send it. The message carries the level just won, not its successor.
    Run(0.44f);
    EXPECT_TRUE(probe.nexts.empty());
    Run(0.04f);
    ASSERT_EQ(probe.nexts.size(), 1u);
    EXPECT_EQ(probe.nexts[0], level.get());
    EXPECT_FALSE(Shown(view->background));
    EXPECT_EQ(ScaleOf(view->successWin), 0.0f);
}

TEST_F(Results, TwoQuickPressesOnNextDispatchOnce) {
    Win(3, 10, 0);
    view->successNext->Click();
    Run(0.2f);
    // This press falls inside the delay of the first. A second timer would fire about 0.66 s after
    // the first press, well within the run that follows.
    view->successNext->Click();
    Run(2.0f);
    EXPECT_EQ(probe.nexts.size(), 1u);
}

TEST_F(Results, NextWithADueInterstitialWaitsForItsCallback) {
    settings.primaryInterstitial = Fills(0.2, sdk::PlayerChoice::WatchToEnd, 0.5);
    Win(3, 10, 0);
    MakeInterstitialDue();
    view->successNext->Click();
    EXPECT_TRUE(Shown(view->m_nextIngFatherObj));
    EXPECT_TRUE(view->IsWaitingForNextAd());
    // The ad is watched; the callback arrives on some frame, the move 0.46 s after it. The
    // window stays open with the spinner until then.
    int frames = 0;
    while (view->IsWaitingForNextAd() && frames++ < 500) {
        ASSERT_EQ(ScaleOf(view->successWin), 1.0f);
        Frame();
    }
    ASSERT_FALSE(view->IsWaitingForNextAd());
    EXPECT_FALSE(view->IsInterstitialDue());
    EXPECT_FALSE(Shown(view->m_nextIngFatherObj));
    Run(0.44f);
    EXPECT_TRUE(probe.nexts.empty());
    Run(0.04f);
    EXPECT_EQ(probe.nexts.size(), 1u);
    // By the end of this run about 12.5 s have passed since the callback. That is longer than the
    // 10 s fallback, so a timer still running would have sent a second message, yet too short for
    // the next interstitial to be due.
    Run(12.0f);  // the fallback was stopped by the callback
    EXPECT_EQ(probe.nexts.size(), 1u);
    EXPECT_FALSE(view->IsInterstitialDue()) << "the clock starts again from the callback";
}

TEST_F(Results, NextFallsBackAfterTenSecondsAndALateCallbackIsIgnored) {
    // The primary's first load, started with the game, ends 31 s in, just before the fallback:
    // the ad is still on screen when the fallback moves on, and closes after it.
    settings.primaryInterstitial = Fills(31.0, sdk::PlayerChoice::WatchToEnd, 3.0);
    // Counted from `Build`, `Win` takes 1.62 s and the wait 20 s, so the press comes at 21.62 s
    // and the fallback at 31.62 s. The ad loads at 31 s, plays for 3 s and closes at about 34 s;
    // the checks below run on to about 37 s.
    Win(3, 10, 0);
    MakeInterstitialDue();
    view->successNext->Click();
    view->successNext->Click();  // a second press while it waits asks for nothing more
    Run(9.98f);
    EXPECT_TRUE(probe.nexts.empty());
    EXPECT_TRUE(Shown(view->m_nextIngFatherObj));
    Run(0.04f);  // the fallback moves on at 10 s
    EXPECT_FALSE(view->IsInterstitialDue());
    EXPECT_FALSE(view->IsWaitingForNextAd());
    EXPECT_FALSE(Shown(view->m_nextIngFatherObj)) << "no spinner over the next level";
    Run(0.46f);
    ASSERT_EQ(probe.nexts.size(), 1u);
    Run(5.0f);  // the ad closes: its callback comes too late
    EXPECT_EQ(probe.nexts.size(), 1u) << "a late callback must not move on a second time";
    EXPECT_EQ(LogLinesWith("after the game moved on; ignored"), 1u);
}

TEST_F(Results, RestartWithADueInterstitialRestartsAfterTheCallback) {
    settings.primaryInterstitial = Fills(0.2, sdk::PlayerChoice::WatchToEnd, 0.5);
    level = Level(6);
    Build();
    ShowGameView(*level);
    view->switchBtn->Click();
    Run(20.0f, 0.5f);
    ASSERT_TRUE(view->IsInterstitialDue());
    view->pauseBtn->Click();
    EXPECT_EQ(view->switchBgRect->GetTransform().GetLocalScale().y, 0.0f) << "the panel closes at once";
    EXPECT_TRUE(probe.restarts.empty());
    Run(3.0f);
    ASSERT_EQ(probe.restarts.size(), 1u);
    EXPECT_EQ(probe.restarts[0], level.get());
    EXPECT_FALSE(view->IsInterstitialDue());
    view->pauseBtn->Click();  // nothing due now: at once
    // There is no `Run` between press and check: with no ad to wait for, the restart is sent
    // inside the click itself.
    EXPECT_EQ(probe.restarts.size(), 2u);
}

// The primary never loads, and the secondary loads but is scripted to fail its first show. The
// restart must still go out, once, and the failed attempt resets the due time as a watched ad
// does.
TEST_F(Results, AFailedInterstitialStillLetsRestartGoOn) {
    settings.primaryInterstitial = FailsToLoad();
    settings.secondaryInterstitial = Fills();
    settings.secondaryInterstitial.showFailScript = {true};
    level = Level(6);
    Build();
    ShowGameView(*level);
    Run(20.0f, 0.5f);
    view->pauseBtn->Click();
    Run(2.0f);
    EXPECT_EQ(probe.restarts.size(), 1u);
    EXPECT_FALSE(view->IsInterstitialDue());
}

TEST_F(Results, LevelFiveSendsTheAttributionEventOnEveryWindowAndLogsOnlyADigest) {
    Win(5, 10, 0);
    auto again = Level(5, 10, 0);
    view->ShowSuccessWin(again.get());
    const auto events = Events("attribution");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], sdk::StandardEventName(sdk::StandardEvent::Login));
    EXPECT_EQ(events[0]["customData"]["ID"], device->UniqueIdentifier());
    EXPECT_FALSE(events[0]["customData"]["TIME"].get<std::string>().empty());
    EXPECT_EQ(LogLinesWith(device->UniqueIdentifier()), 0u) << "the raw identifier never reaches the log";
    EXPECT_EQ(LogLinesWith(game::DeviceIdDigest(device->UniqueIdentifier())), 2u);

    // The event depends on the level on screen when the window opens, and the argument replaces it
    // only afterwards. Opening with 4 still finds 5 and sends the third event; opening with 6
    // finds 4 and sends none.
    auto four = Level(4);
    view->ShowSuccessWin(four.get());  // the window names the level on screen: 5 again
    auto six = Level(6);
    view->ShowSuccessWin(six.get());  // now 4 is on screen
    EXPECT_EQ(Events("attribution").size(), 3u);
}

TEST_F(Results, BackAndWindowButtonsCloseTheirWindows) {
    Win(3, 10, 0);
    view->successback->Click();
    Run(0.2f);
    EXPECT_EQ(ScaleOf(view->successWin), 0.0f);
    EXPECT_EQ(probe.backs, 1);
    EXPECT_EQ(G().CurGameType, Globals::GameType::Stop);

    view->ShowFailedWin();
    Run(0.2f);
    EXPECT_EQ(ScaleOf(view->failedWin), 1.0f);
    // `failedAdd` only closes its window, so the back count stays at 1, whereas `failedClose`
    // below raises it to 2. In the same way `pauseClose` adds nothing, or `pauseBack` would end at
    // 4 instead of 3.
    view->failedAdd->Click();
    Run(0.2f);
    EXPECT_EQ(ScaleOf(view->failedWin), 0.0f);
    EXPECT_EQ(probe.backs, 1);
    view->ShowFailedWin();
    Run(0.2f);
    view->failedClose->Click();
    EXPECT_EQ(probe.backs, 2);

    view->showWindow(view->pauseWin.Get());
    Run(0.2f);
    view->pauseClose->Click();
    Run(0.2f);
    EXPECT_EQ(ScaleOf(view->pauseWin), 0.0f);
    view->showWindow(view->pauseWin.Get());
    Run(0.2f);
    view->pauseBack->Click();
    EXPECT_EQ(probe.backs, 3);
    view->showWindow(view->pauseWin.Get());
    Run(0.2f);
    // Only a little over 3 s have passed since `Build`, so no interstitial is due and the restart
    // does not wait for an ad.
    view->pauseRestart->Click();
    Run(0.2f);
    EXPECT_EQ(ScaleOf(view->pauseWin), 0.0f);
    EXPECT_EQ(probe.restarts.size(), 1u);
}

TEST_F(Results, SoundSwitchMutesBothThenTurnsBothFullyOn) {
    level = Level(1);
    Build();
    ShowGameView(*level);
    game::AudioManager* audio = G().audioManager();
    ASSERT_NE(audio, nullptr);
    audio->bgVolume(0.6f);
    audio->efVolume(0.8f);
    view->soundBtn->Click();
    EXPECT_EQ(audio->bgVolume(), 0.0f);
    EXPECT_EQ(audio->efVolume(), 0.0f);
    EXPECT_TRUE(Shown(view->soundClose));
    // The volumes from before muting are not remembered: 0.6 and 0.8 both come back as 1.0.
    view->soundBtn->Click();
    EXPECT_EQ(audio->bgVolume(), 1.0f);
    EXPECT_EQ(audio->efVolume(), 1.0f);
    EXPECT_FALSE(Shown(view->soundClose));
    audio->efVolume(0.3f);  // any sound on mutes both
    view->soundBtn->Click();
    EXPECT_EQ(audio->bgVolume(), 0.0f);
    EXPECT_EQ(audio->efVolume(), 0.0f);
}

}  // namespace
}  // namespace game::test
