/*
 * Checks what the ad overlay draws, which presses it swallows and how it stops the game while a
 * full-screen ad is up. Each test builds an OverlayFixture around scripted ads, asks a facade for
 * an ad, runs frames and then inspects the recorded drawing, the UI's hit tests and the engine's
 * time. Most full-screen ads are scripted to wait, so they end when the test taps the close
 * button, whose position is taken from the overlay's current layout. Small components placed in
 * the scene show whether presses and scaled time still reach the game.
 */
#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "game/ads/OverlayFixture.h"

namespace {

using game::AdFinishStatus;
using game::test::Answers;
using game::test::OverlayFixture;

// The primary's full-screen ads stay up until they are closed, and both networks' banners fail to
// load, so anything drawn comes from a full-screen ad. Banner tests put a loading primary banner
// back in.
sdk::SdkSettings FullScreenAdsWait(double watchSeconds = 2.0) {
    sdk::SdkSettings s;
    s.primaryInterstitial = game::test::Fills(0.5, sdk::PlayerChoice::Wait);
    s.primaryRewarded = game::test::Fills(0.5, sdk::PlayerChoice::Wait);
    s.primaryInterstitial.watchSeconds = s.primaryRewarded.watchSeconds = watchSeconds;
    s.primaryBanner = game::test::FailsToLoad();
    s.secondaryBanner = game::test::FailsToLoad();
    return s;
}

// Counts clicks of a GUI button that covers the whole screen.
class ScreenButton : public engine::Component {
public:
    void OnGUI() override {
        auto& gui = GetEngine().GetSystem<engine::UiSystem>()->GetGui();
        if (gui.Button(gui.GetScreenRect(), "game")) ++clicks;
    }
    int clicks = 0;
};

// A game routine and a frame counter of scaled time.
class Clockwork : public engine::Component {
public:
    void Start() override { StartRoutine(Wait()); }
    void Update() override { scaledSeconds += GetEngine().GetTime().deltaTime; }
    engine::Routine Wait() {
        co_await engine::WaitForSeconds{0.5f};
        waited = true;
    }
    bool waited = false;
    float scaledSeconds = 0.0f;
};

glm::vec2 CloseButton(OverlayFixture& f) {
    const auto layout = f.overlay->CurrentLayout();
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. Without a
    // full-screen ad the result is the point (0, 0) and the test is already marked as failed.
    EXPECT_TRUE(layout.fullScreen.has_value());
    return layout.fullScreen ? layout.fullScreen->closeButton.Center() : glm::vec2{};
}

TEST(AdOverlay, DrawsNothingAndCoversNothingWithoutAds) {
    OverlayFixture f(FullScreenAdsWait());
    f.Run(1.0);
    EXPECT_TRUE(f.Drawn().calls.empty());
    // This point lies where a standard banner would be on the 750-wide screen, so a region left
    // over from a banner would be found here.
    EXPECT_FALSE(f.ui->IsPointerOverUI({375.0f, 10.0f}));
    EXPECT_FALSE(f.overlay->IsPausingGame());
}

TEST(AdOverlay, InterstitialIsMarkedBlocksTheGameAndClosesOnItsButton) {
    OverlayFixture f(FullScreenAdsWait());
    auto& button = f.ads.engine.CreateGameObject("Game").AddComponent<ScreenButton>();
    f.Run(1.0);
    f.Tap({375.0f, 800.0f});
    ASSERT_EQ(button.clicks, 1);  // the game's control takes presses while no ad shows

    Answers answers;
    f.ads.interstitial->ShowAd(answers.Delegate());
    f.Frame();
    const auto drawn = f.Drawn();
    EXPECT_TRUE(drawn.HasText("Test ad"));
    EXPECT_TRUE(drawn.HasText("Interstitial"));
    EXPECT_TRUE(drawn.HasText("Close"));
    EXPECT_TRUE(drawn.HasFilledRect({0.0f, 0.0f}, {750.0f, 1664.0f}));  // the backdrop hides the game

    // Anywhere but the close button: the press reaches nothing and the ad stays.
    for (glm::vec2 p : {glm::vec2{375.0f, 800.0f}, glm::vec2{5.0f, 5.0f}, glm::vec2{740.0f, 20.0f}}) {
        EXPECT_TRUE(f.ui->IsPointerOverUI(p));
        f.Tap(p);
    }
    EXPECT_EQ(button.clicks, 1);
    EXPECT_TRUE(f.ads.sdks->Screen().IsShowing());
    EXPECT_TRUE(answers.got.empty());

    f.Tap(CloseButton(f));
    EXPECT_FALSE(f.ads.sdks->Screen().IsShowing());
    // Checked before another frame runs: the region has to go together with the ad, or the game
    // would stay blocked.
    EXPECT_FALSE(f.ui->IsOverModalRegion({375.0f, 800.0f}));
    f.Frame();  // the network's closed event arrives with the next drain
    EXPECT_EQ(answers.got, std::vector<AdFinishStatus>{AdFinishStatus::Finished});
    EXPECT_EQ(button.clicks, 1);  // the release that closed the ad clicked nothing beneath
}

TEST(AdOverlay, APressThatLeavesTheCloseButtonDoesNotClose) {
    OverlayFixture f(FullScreenAdsWait());
    f.Run(1.0);
    // An empty delegate is enough, since this test looks at the screen and not at the answer.
    f.ads.interstitial->ShowAd({});
    f.Frame();
    const glm::vec2 close = CloseButton(f);
    // Press on the close button in one frame, release far from it in the next. The ad may close
    // only when both happen on the button.
    f.pointer = {true, true, false, close};
    f.Frame();
    f.pointer = {false, false, true, {375.0f, 800.0f}};
    f.Frame();
    EXPECT_TRUE(f.ads.sdks->Screen().IsShowing());
    // Nor does a release on it after a press elsewhere.
    f.pointer = {true, true, false, {375.0f, 800.0f}};
    f.Frame();
    f.pointer = {false, false, true, close};
    f.Frame();
    EXPECT_TRUE(f.ads.sdks->Screen().IsShowing());
}

struct RewardedCase {
    double watched;
    const char* countdown;
    const char* closeLabel;
    AdFinishStatus outcome;
};

class RewardedOverlay : public ::testing::TestWithParam<RewardedCase> {};

TEST_P(RewardedOverlay, CountsDownAndClosesEarlyOrWithTheReward) {
    const RewardedCase c = GetParam();
    OverlayFixture f(FullScreenAdsWait(2.0));
    f.Run(1.0);
    Answers answers;
    f.ads.rewarded->ShowAd(answers.Delegate());
    f.Run(c.watched);
    const auto drawn = f.Drawn();
    EXPECT_TRUE(drawn.HasText("Test ad"));
    EXPECT_TRUE(drawn.HasText("Rewarded video"));
    // The message lists all texts drawn, so a mismatch shows what the countdown really said.
    EXPECT_TRUE(drawn.HasText(c.countdown)) << ::testing::PrintToString(drawn.Texts());
    EXPECT_TRUE(drawn.HasText(c.closeLabel));
    // Even in the 2.5 s case, where the reward is already earned, the answer waits for the ad to
    // close.
    EXPECT_TRUE(answers.got.empty());

    f.Tap(CloseButton(f));
    EXPECT_FALSE(f.ads.sdks->Screen().IsShowing());
    f.Frame();
    EXPECT_EQ(answers.got, std::vector<AdFinishStatus>{c.outcome});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedOverlay,
    ::testing::Values(RewardedCase{0.1, "Reward in 2 s", "Close early", AdFinishStatus::Skipped},
                      RewardedCase{1.1, "Reward in 1 s", "Close early", AdFinishStatus::Skipped},
                      RewardedCase{2.5, "Reward earned", "Close", AdFinishStatus::Finished}));

TEST(AdOverlay, FullScreenAdPausesTheGameAndRestoresItsTimeScale) {
    OverlayFixture f(FullScreenAdsWait());
    // A scale other than 1 tells restoring the earlier value apart from resetting it to the
    // default.
    f.ads.engine.GetTime().timeScale = 0.5f;
    auto& clock = f.ads.engine.CreateGameObject("Clock").AddComponent<Clockwork>();
    f.ads.interstitial->ShowAd({});  // nothing loaded yet: fails at once, starts the loads
    f.Run(0.6);                      // loads done; the routine has 0.3 s of its 0.5 behind it
    ASSERT_FALSE(clock.waited);

    f.ads.interstitial->ShowAd({});
    f.Frame();
    ASSERT_TRUE(f.overlay->IsPausingGame());
    const float before = clock.scaledSeconds;
    const double gameTime = f.ads.engine.GetTime().time;
    // Longer than the ad's 2 s, so the pause is shown to last until the ad closes and not just
    // until it has been watched.
    f.Run(3.0);
    EXPECT_FLOAT_EQ(clock.scaledSeconds, before);
    EXPECT_DOUBLE_EQ(f.ads.engine.GetTime().time, gameTime);
    EXPECT_FALSE(clock.waited);
    EXPECT_EQ(f.ads.engine.GetTime().timeScale, 0.0f);

    f.Tap(CloseButton(f));
    EXPECT_FALSE(f.overlay->IsPausingGame());
    EXPECT_EQ(f.ads.engine.GetTime().timeScale, 0.5f);
    // Half a second at scale 0.5 adds 0.25 s to the 0.3 s the routine already had, which takes it
    // past its 0.5 s.
    f.Run(0.5);
    EXPECT_TRUE(clock.waited);
}

TEST(AdOverlay, HeadlessOverlayOnlyDrawsAndTheScriptedPlayerEndsTheAd) {
    sdk::SdkSettings s = FullScreenAdsWait();
    // Without interaction nobody can press the button, so the script has to end the ad or the game
    // would stay paused.
    s.primaryInterstitial.player = sdk::PlayerChoice::WatchToEnd;
    OverlayFixture f(s, /*interactive=*/false);
    f.Run(1.0);
    Answers answers;
    f.ads.interstitial->ShowAd(answers.Delegate());
    f.Frame();
    f.Tap(CloseButton(f));
    EXPECT_TRUE(f.ads.sdks->Screen().IsShowing());
    EXPECT_TRUE(f.overlay->IsPausingGame());
    f.Run(2.0);
    EXPECT_EQ(answers.got, std::vector<AdFinishStatus>{AdFinishStatus::Finished});
    EXPECT_FALSE(f.overlay->IsPausingGame());
    EXPECT_EQ(f.ads.engine.GetTime().timeScale, 1.0f);
}

struct BannerCase {
    int screenWidth;
    bool large;
    // The corners follow from centring: a 320 wide banner on a 750 wide screen starts at (750 -
    // 320) / 2 = 215 and ends at 535; the 300 wide one runs from 225 to 525. At 1500 everything
    // doubles, so 640 by 100 starts at 430.
    glm::vec2 min, max;  // the banner's rectangle, bottom-left origin
};

class BannerOverlay : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerOverlay, DrawsAtTheBottomInItsScaledSizeAndBlocksOnlyThere) {
    const BannerCase c = GetParam();
    sdk::SdkSettings s = FullScreenAdsWait();
    s.primaryBanner = game::test::Fills(0.5);
    OverlayFixture f(s, true, c.screenWidth, 1664);
    f.Run(1.0);  // the banner facade's first frame asks for the standard banner
    if (c.large) {
        f.ads.banner->RefreshAd(true);
        f.Run(1.0);
    }
    const auto drawn = f.Drawn();
    EXPECT_TRUE(drawn.HasFilledRect(c.min, c.max));
    EXPECT_TRUE(drawn.HasText("Test ad"));
    EXPECT_FALSE(f.overlay->IsPausingGame());

    const glm::vec2 inside = (c.min + c.max) * 0.5f;
    EXPECT_TRUE(f.ui->IsPointerOverUI(inside));
    // Two units above the banner and two to its left must belong to the game again.
    EXPECT_FALSE(f.ui->IsPointerOverUI({inside.x, c.max.y + 2.0f}));
    EXPECT_FALSE(f.ui->IsPointerOverUI({c.min.x - 2.0f, inside.y}));
}

INSTANTIATE_TEST_SUITE_P(Cases, BannerOverlay,
                         ::testing::Values(BannerCase{750, false, {215.0f, 0.0f}, {535.0f, 50.0f}},
                                           BannerCase{750, true, {225.0f, 0.0f}, {525.0f, 250.0f}},
                                           BannerCase{1500, false, {430.0f, 0.0f}, {1070.0f, 100.0f}}));

TEST(AdOverlay, HiddenBannersAreNotDrawn) {
    sdk::SdkSettings s = FullScreenAdsWait();
    s.primaryBanner = game::test::Fills(0.5);
    OverlayFixture f(s);
    f.Run(1.0);
    // Makes sure that a banner was drawn before, since otherwise the empty drawing below would
    // prove nothing.
    ASSERT_FALSE(f.Drawn().calls.empty());
    f.ads.banner->Hide(false);
    f.Frame();
    EXPECT_TRUE(f.Drawn().calls.empty());
    EXPECT_FALSE(f.ui->IsPointerOverUI({375.0f, 25.0f}));
}

}  // namespace
