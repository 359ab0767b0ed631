/*
 * Drives the ad facades, and in some tests a single network adapter, through timings and failures
 * where an answer could go missing, come twice or reach the wrong request. A test scripts the
 * networks in SdkSettings, builds an AdFixture from them and moves time with Run. The statuses a
 * request hears collect in Answers and are compared as a whole vector, so an extra status fails a
 * test just as a missing one does. Tests that pass false to the fixture get no facades and build
 * the adapter themselves, so no facade adds requests of its own.
 */
#include "AdFixture.h"

#include "sdk/BannerView.h"

using game::AdFinishStatus;

namespace {

TEST(AdEdgeCases, NoAnswerWhileThePrimaryLoadRunsThenShownAtOnce) {
    sdk::SdkSettings settings;
    // The fixture takes the settings by value, so the script has to be complete before the fixture
    // is built.
    settings.primaryRewarded = game::test::Fills(3.0);
    game::test::AdFixture f(settings);
    f.Run(0.5);
    game::test::Answers answers;
    f.rewarded->ShowAd(answers.Delegate());
    // This brings the clock to 2.5 s, short of the 3 s load: the request has to wait for the
    // primary instead of failing or going to the secondary.
    f.Run(2.0);
    EXPECT_TRUE(answers.got.empty());
    EXPECT_FALSE(f.sdks->Screen().IsShowing());
    f.Run(0.7);  // the load ends
    ASSERT_TRUE(f.sdks->Screen().IsShowing());
    EXPECT_EQ(f.sdks->Screen().Showing()->network, "primary");
    f.Run(3.0);
    EXPECT_EQ(answers.got, std::vector<AdFinishStatus>{AdFinishStatus::Finished});
}

TEST(AdEdgeCases, AFailedPrimaryLoadStartsNoNewLoadUntilTheNextRequest) {
    sdk::SdkSettings settings;
    settings.primaryRewarded = game::test::Fills(2.0);
    // One entry per load: the first fails and the second succeeds.
    settings.primaryRewarded.loadScript = {false, true};
    game::test::AdFixture f(settings);
    f.Run(0.5);
    game::test::Answers answers;
    f.rewarded->ShowAd(answers.Delegate());
    f.Run(2.0);  // the primary load fails: the secondary serves the request
    auto* primary = f.rewarded->Primary();
    EXPECT_TRUE(primary->IsLoadFailed());
    EXPECT_FALSE(primary->IsLoading());
    // Ten idle seconds let the secondary's ad play out and would reveal a primary that reloads by
    // itself.
    f.Run(10.0);
    EXPECT_EQ(answers.got, std::vector<AdFinishStatus>{AdFinishStatus::Finished});
    EXPECT_FALSE(primary->IsLoading());
    game::test::Answers second;
    f.rewarded->ShowAd(second.Delegate());
    EXPECT_TRUE(primary->IsLoading());  // the request started the new load
}

TEST(AdEdgeCases, BothNetworksFailedBeforeTheRequestIsFailedAtOnceAndBothReload) {
    sdk::SdkSettings settings;
    settings.primaryInterstitial = game::test::FailsToLoad();
    settings.secondaryInterstitial = game::test::Fills();
    // The secondary loads its ad but fails to show it, so the first request has no network left
    // and ends as Failed.
    settings.secondaryInterstitial.showFailScript = {true};
    game::test::AdFixture f(settings);
    f.Run(1.0);
    game::test::Answers first;
    f.interstitial->ShowAd(first.Delegate());
    f.Run(2.0);
    ASSERT_EQ(first.got, std::vector<AdFinishStatus>{AdFinishStatus::Failed});
    // No Run follows this request, so both the Failed answer and the two new loads must come from
    // inside ShowAd itself.
    game::test::Answers second;
    f.interstitial->ShowAd(second.Delegate());
    EXPECT_EQ(second.got, std::vector<AdFinishStatus>{AdFinishStatus::Failed});  // before any frame
    EXPECT_TRUE(f.interstitial->Primary()->IsLoading());
    EXPECT_TRUE(f.interstitial->Secondary()->IsLoading());
}

TEST(AdEdgeCases, APrimaryInterstitialThatFailsToShowLoadsAgainAndServesTheNextRequest) {
    sdk::SdkSettings settings;
    settings.primaryInterstitial = game::test::Fills();
    settings.primaryInterstitial.showFailScript = {true};
    game::test::AdFixture f(settings);
    f.Run(1.0);
    game::test::Answers first;
    f.interstitial->ShowAd(first.Delegate());
    // Two frames are enough for the failed show and the switch to the secondary, yet shorter than
    // the 0.5 s load, so the primary can still be seen loading.
    f.Run(0.2);
    EXPECT_TRUE(f.log.Contains("Show InterstitialAd Is Failed: The ad failed to show."));
    auto* primary = f.interstitial->Primary();
    EXPECT_FALSE(primary->HasPendingRequest()) << "answered Failed, so the secondary took it";
    EXPECT_TRUE(primary->IsLoading()) << "a new ad is on its way";
    ASSERT_TRUE(f.sdks->Screen().IsShowing());
    EXPECT_EQ(f.sdks->Screen().Showing()->network, "secondary");
    // Covers the primary's 0.5 s reload, so the next request finds its ad ready.
    f.Run(3.0);
    EXPECT_EQ(first.got, std::vector<AdFinishStatus>{AdFinishStatus::Finished});
    EXPECT_FALSE(primary->IsLoading());
    game::test::Answers second;
    f.interstitial->ShowAd(second.Delegate());
    f.Run(0.2);
    ASSERT_TRUE(f.sdks->Screen().IsShowing());
    EXPECT_EQ(f.sdks->Screen().Showing()->network, "primary");
    f.Run(3.0);
    EXPECT_EQ(second.got, std::vector<AdFinishStatus>{AdFinishStatus::Finished});
}

TEST(AdEdgeCases, TheSecondStandardBannerRequestWhileLoadingIsDropped) {
    // Without the banner facade, the banner count at the end covers this adapter's requests alone.
    game::test::AdFixture f(sdk::SdkSettings{}, false);
    game::PrimaryBannerAd banner(f.sdks->Primary(), *f.params);
    game::test::Answers first, second;
    banner.ShowAd(first.Delegate());
    banner.ShowAd(second.Delegate());
    f.Run(2.0);
    EXPECT_EQ(first.got, std::vector<AdFinishStatus>{AdFinishStatus::Finished});
    // A dropped request hears nothing at all, not even Failed, so a caller must not wait on its
    // answer.
    EXPECT_TRUE(second.got.empty());
    EXPECT_EQ(f.sdks->Primary().Banners().size(), 1u);
}

TEST(AdEdgeCases, OpeningAWindowTwiceWhileTheLargeBannerLoadsKeepsOneLargeBanner) {
    sdk::SdkSettings settings;
    settings.primaryBanner = game::test::Fills(1.0);
    game::test::AdFixture f(settings);
    f.Run(1.5);
    f.banner->RefreshAd(true);
    f.Run(0.3);
    // The second request comes 0.3 s into the large banner's 1 s load, before there is a banner to
    // find on screen.
    f.banner->RefreshAd(true);
    f.Run(2.0);
    int large = 0;
    for (const auto& b : f.sdks->Primary().Banners())
        if (b.width == 300 && b.height == 250 && b.visible) ++large;
    EXPECT_EQ(large, 1);
    EXPECT_TRUE(f.log.Contains("显示Banner"));
}

TEST(AdEdgeCases, APrimaryBannerThatFailsFallsBackToTheSecondaryBanner) {
    sdk::SdkSettings settings;
    settings.primaryBanner = game::test::FailsToLoad();
    game::test::AdFixture f(settings);
    f.Run(2.0);
    const auto s = f.sdks->Secondary().Banner();
    EXPECT_TRUE(s.visible);
    EXPECT_EQ(s.unit, f.params->SecondaryAndroidBannerId);
    EXPECT_TRUE(s.bottom);
}

TEST(AdEdgeCases, AFinishForAnotherPlacementChangesNothing) {
    game::test::AdFixture f(sdk::SdkSettings{}, false);
    game::SecondaryRewardedAd ad(f.sdks->Secondary(), *f.params);
    game::test::Answers answers;
    ad.LoadAd();
    f.Run(2.0);
    ad.ShowAd(answers.Delegate());
    // Called by hand while the adapter's own ad is pending: a Failed for a foreign placement must
    // neither answer the request nor mark the load as failed.
    ad.OnAdsFinish("Some_Other_Placement", sdk::ShowResult::Failed);
    EXPECT_TRUE(answers.got.empty());
    EXPECT_FALSE(ad.IsLoadFailed());
    f.Run(4.0);
    EXPECT_EQ(answers.got, std::vector<AdFinishStatus>{AdFinishStatus::Finished});
}

TEST(AdEdgeCases, ALateEventAfterTheAdapterMovedOnReachesNoNewRequest) {
    // The old ad's repeated close arrives after the caller, in its callback, asked again.
    sdk::SdkSettings settings;
    settings.primaryRewarded = game::test::Fills(1.0, sdk::PlayerChoice::WatchToEnd);
    settings.primaryRewarded.duplicateClosed = true;
    game::test::AdFixture f(settings);
    f.Run(1.5);
    game::test::Answers first, second;
    // The second request is made from inside the first one's callback, so the adapter is
    // re-entered while it is still delivering an answer. The repeated close then arrives with a
    // new request in place and must not answer it.
    f.rewarded->ShowAd(game::AdFinishDelegate::FromCallable([&](AdFinishStatus s) {
        first.got.push_back(s);
        f.rewarded->ShowAd(second.Delegate());
    }));
    // Long enough for a 2 s watch, a 1 s load and another 2 s watch, 5 s in all.
    f.Run(8.0);
    EXPECT_EQ(first.got, std::vector<AdFinishStatus>{AdFinishStatus::Finished});
    EXPECT_EQ(second.got, std::vector<AdFinishStatus>{AdFinishStatus::Finished});
}

TEST(AdEdgeCases, ALateSecondaryFinishAfterCleanIsIgnored) {
    game::test::AdFixture f(sdk::SdkSettings{}, false);
    game::SecondaryInterstitialAd ad(f.sdks->Secondary(), *f.params);
    ad.LoadAd();
    f.Run(2.0);
    game::test::Answers answers;
    ad.ShowAd(answers.Delegate());
    ad.Clean();  // the adapter moves on before the network answers
    f.Run(4.0);
    EXPECT_TRUE(answers.got.empty());
    // Clean must also unregister the adapter, or the network would keep a pointer to an object
    // that is about to be destroyed.
    EXPECT_FALSE(f.sdks->Secondary().HasListener(&ad));
}

}  // namespace
