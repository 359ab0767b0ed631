#include <gtest/gtest.h>

#include "ads/AdBanner.h"
#include "ads/AdInterstitial.h"
#include "ads/AdRewarded.h"
#include "ads/SdkInitialize.h"
#include "devtools/SdkTest.h"
#include "game/devtools/PanelFixture.h"

namespace {

using game::test::PanelFixture;

// Centres of the three laid-out buttons (full width, 120 high, 4 apart), GUI coordinates.
constexpr glm::vec2 kBanner{375.0f, 60.0f};
// Each button starts 120 + 4 = 124 below the one before, so the centres are at 60, 184 and 308.
constexpr glm::vec2 kInterstitial{375.0f, 184.0f};
constexpr glm::vec2 kRewarded{375.0f, 308.0f};

// The panel adds its interstitial and rewarded facades itself but not the banner, so that one is
// added here unless a test wants it absent. The returned reference belongs to the fixture's
// engine.
game::SdkTest& PanelObject(PanelFixture& f, bool withBanner = true) {
    auto& go = f.ads.engine.CreateGameObject("SdkTest");
    if (withBanner) go.AddComponent<game::AdBanner>();
    return go.AddComponent<game::SdkTest>();
}

TEST(SdkTestPanel, AddsItsFullScreenFacadesAndDrawsThreeButtonsAtFontSize30) {
    PanelFixture f;
    auto& panel = PanelObject(f);
    EXPECT_NE(panel.GetComponent<game::AdInterstitial>(), nullptr);
    EXPECT_NE(panel.GetComponent<game::AdRewarded>(), nullptr);
    f.Frame();
    for (const char* label : {" Banner ", " Interstitial ", " Rewarded "}) {
        EXPECT_TRUE(f.gui.HasText(label)) << label;
        for (const auto& c : f.gui.calls)
            if (c.kind == engine::test::Painted::Text && c.text == label) {
                EXPECT_EQ(c.size, 30.0f);
            }
    }
    // Bottom-left origin: the first button fills the top 120 pixels of the screen.
    EXPECT_TRUE(f.gui.HasFilledRect({0.0f, 1664.0f - 120.0f}, {750.0f, 1664.0f}));
    // The second button spans 124 to 124 + 120 = 244 from the top, the third 248 to 368.
    EXPECT_TRUE(f.gui.HasFilledRect({0.0f, 1664.0f - 244.0f}, {750.0f, 1664.0f - 124.0f}));
    EXPECT_TRUE(f.gui.HasFilledRect({0.0f, 1664.0f - 368.0f}, {750.0f, 1664.0f - 248.0f}));
}

// The name becomes part of the GoogleTest name, so it must be unique and free of spaces and
// punctuation.
struct StatusCase {
    const char* name;
    glm::vec2 button;
    sdk::SdkSettings settings;
    const char* line;
};

// All four full-screen slots are filled first and edit runs last, so a case states only what
// differs from success.
sdk::SdkSettings Scripted(void (*edit)(sdk::SdkSettings&)) {
    sdk::SdkSettings s;
    s.primaryInterstitial = s.primaryRewarded = game::test::Fills(0.3);
    s.secondaryInterstitial = s.secondaryRewarded = game::test::Fills(0.3);
    edit(s);
    return s;
}

class SdkTestStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(SdkTestStatus, EachPressLogsTheStatusOncePerRequest) {
    const StatusCase& c = GetParam();
    PanelFixture f(c.settings);
    PanelObject(f);
    f.Run(1.0);  // both networks have loaded
    f.TapGui(c.button);
    f.Run(4.0);
    EXPECT_EQ(f.ads.log.Count(c.line), 1u) << ::testing::PrintToString(f.ads.log.Texts());
    f.TapGui(c.button);
    f.Run(4.0);
    // The count is cumulative: 2 means that the second press logged once more, neither repeating
    // the first result nor staying silent.
    EXPECT_EQ(f.ads.log.Count(c.line), 2u) << ::testing::PrintToString(f.ads.log.Texts());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SdkTestStatus,
    ::testing::Values(StatusCase{"InterstitialFinished", kInterstitial, Scripted([](sdk::SdkSettings&) {}),
                                 "Interstitial Ad Status: Finished"},
                      StatusCase{"RewardedFinished", kRewarded, Scripted([](sdk::SdkSettings&) {}),
                                 "Rewarded Ad Status: Finished"},
                      StatusCase{"RewardedSkipped", kRewarded, Scripted([](sdk::SdkSettings& s) {
                                     s.primaryRewarded.player = sdk::PlayerChoice::CloseEarly;
                                 }),
                                 "Rewarded Ad Status: Skipped"},
                      StatusCase{"InterstitialFailed", kInterstitial, Scripted([](sdk::SdkSettings& s) {
                                     // The primary network doesn't load, which leaves the
                                     // secondary, and that one is scripted to fail when shown. The
                                     // script has two entries and the test presses twice.
                                     s.primaryInterstitial = game::test::FailsToLoad(0.3);
                                     s.secondaryInterstitial.showFailScript = {true, true};
                                 }),
                                 "Interstitial Ad Status: Failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdkTestPanel, BannerButtonRefreshesTheStandardBanner) {
    sdk::SdkSettings s;
    s.primaryBanner = game::test::Fills(0.3);
    PanelFixture f(s);
    auto& panel = PanelObject(f);
    f.Run(1.0);
    // No standard banner may be visible before the tap, or the final check would prove nothing
    // about the button.
    panel.GetComponent<game::AdBanner>()->Hide(false);
    auto visibleStandard = [&f] {
        for (const auto& b : f.ads.sdks->Banners())
            if (b.visible && b.width == 320 && b.height == 50) return true;
        return false;
    };
    ASSERT_FALSE(visibleStandard());
    f.TapGui(kBanner);
    f.Run(1.0);
    EXPECT_TRUE(visibleStandard());
}

TEST(SdkTestPanel, BannerButtonWithoutABannerFacadeSaysSo) {
    PanelFixture f;
    // The button is still there without the facade, so the press has to end in a message.
    PanelObject(f, /*withBanner=*/false);
    f.Frame();
    f.TapGui(kBanner);
    EXPECT_EQ(f.ads.log.Count("SdkTest on 'SdkTest': the object has no AdBanner"), 1u);
}

TEST(SdkTestPanel, PanelSceneHoldsThePanelWithEveryFacade) {
    // The initialized state is static and outlives any one fixture. Clearing it first keeps an
    // earlier test from satisfying the check below; clearing it at the end keeps this test from
    // affecting later ones.
    game::SdkInitialize::ResetForTests();
    PanelFixture f;
    ASSERT_TRUE(engine::BuildSceneFromAsset(f.ads.engine, "PanelAds"))
        << ::testing::PrintToString(f.ads.log.Texts());
    engine::GameObject* go = f.ads.engine.Find("SdkTest");
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go->GetComponent<game::SdkTest>(), nullptr);
    EXPECT_NE(go->GetComponent<game::AdBanner>(), nullptr);
    EXPECT_NE(go->GetComponent<game::AdInterstitial>(), nullptr);
    EXPECT_NE(go->GetComponent<game::AdRewarded>(), nullptr);
    f.Run(1.0);
    EXPECT_TRUE(game::SdkInitialize::IsInitialized());
    EXPECT_TRUE(f.gui.HasText(" Interstitial "));
    game::SdkInitialize::ResetForTests();
}

}  // namespace
