// A request its caller withdraws: while its ad still loads it is dropped and the ad is kept for
// the next request; once its ad is on screen it plays on and still answers.
#include "AdFixture.h"

using game::AdFinishStatus;

namespace {

enum class Kind { Interstitial, Rewarded };

struct Row {
    const char* name;
    Kind kind;
    // Apply to the row's ad kind only; the other kind keeps its default settings.
    sdk::AdBehaviour primary, secondary;
    bool withdrawn;  // what Withdraw reports
    std::vector<AdFinishStatus> answers;
    const char* shownBy;      // network whose ad was on screen for the withdrawn request, "" for none
    const char* nextShownBy;  // network that serves the next request at once, "" for none
};

// Has to stay in Row's namespace, where GoogleTest looks for it when it prints a failing row.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class AdWithdraw : public testing::TestWithParam<Row> {};

// Withdraws at about 1.5 s. By then a 3 s load is still running, so the request can be dropped,
// while an ad loaded in 0.5 s has been on screen for about half a second of its 2 s and plays on.
TEST_P(AdWithdraw, AWithdrawnRequestIsNeverShownAndItsAdServesTheNextOne) {
    const Row& row = GetParam();
    sdk::SdkSettings settings;
    (row.kind == Kind::Interstitial ? settings.primaryInterstitial : settings.primaryRewarded) = row.primary;
    (row.kind == Kind::Interstitial ? settings.secondaryInterstitial : settings.secondaryRewarded) =
        row.secondary;
    game::test::AdFixture f(settings);
    auto show = [&](game::AdFinishDelegate d) {
        if (row.kind == Kind::Interstitial)
            f.interstitial->ShowAd(std::move(d));
        else
            f.rewarded->ShowAd(std::move(d));
    };
    auto shownBy = [&] {
        const auto showing = f.sdks->Screen().Showing();
        return showing ? showing->network : std::string();
    };
    f.Run(1.0);
    game::test::Answers answers;
    // Kept in a variable because the facade recognises the request to withdraw by its delegate.
    const game::AdFinishDelegate request = answers.Delegate();
    show(request);
    f.Run(0.5);
    const std::string shownAtWithdrawal = shownBy();
    const bool withdrawn =
        row.kind == Kind::Interstitial ? f.interstitial->Withdraw(request) : f.rewarded->Withdraw(request);
    EXPECT_EQ(withdrawn, row.withdrawn);
    std::string shown = shownAtWithdrawal;
    // Ten seconds let the 3 s load end with no request waiting. An ad that appeared then would be
    // recorded in shown and fail the rows that expect "".
    for (int i = 0; i < 100; ++i) {
        f.Run(0.1);
        if (shown.empty()) shown = shownBy();
    }
    EXPECT_EQ(answers.got, row.answers);
    EXPECT_EQ(shown, row.shownBy);

    game::test::Answers next;
    show(next.Delegate());
    // One frame is shorter than any load scripted here, so the ad has to be loaded already. After
    // an ad that played on, this also shows that the primary loaded a new one.
    f.Run(0.1);
    EXPECT_EQ(shownBy(), row.nextShownBy) << "the ad loaded meanwhile is there at once";
}

std::vector<Row> Rows() {
    using F = AdFinishStatus;
    // Used for whichever network the row wants to catch loading; in the secondary rows the primary
    // has failed at 0.5 s, so the request already waits for the secondary.
    const auto slow = game::test::Fills(3.0);
    const auto fills = game::test::Fills(0.5);
    const auto fails = game::test::FailsToLoad();
    return {
        {"InterWhilePrimaryLoads", Kind::Interstitial, slow, fails, true, {}, "", "primary"},
        {"InterWhileSecondaryLoads", Kind::Interstitial, fails, slow, true, {}, "", "secondary"},
        {"InterOnScreenPlaysOn",
         Kind::Interstitial,
         fills,
         fails,
         false,
         {F::Finished},
         "primary",
         "primary"},
        {"RewardWhilePrimaryLoads", Kind::Rewarded, slow, fails, true, {}, "", "primary"},
        {"RewardWhileSecondaryLoads", Kind::Rewarded, fails, slow, true, {}, "", "secondary"},
        {"RewardOnScreenPlaysOn", Kind::Rewarded, fills, fails, false, {F::Finished}, "primary", "primary"},
    };
}

INSTANTIATE_TEST_SUITE_P(Timings, AdWithdraw, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

TEST(AdWithdrawOnce, OnlyTheNamedRequestIsWithdrawn) {
    sdk::SdkSettings settings;
    settings.primaryRewarded = game::test::Fills(3.0);
    game::test::AdFixture f(settings);
    game::test::Answers kept, dropped;
    f.rewarded->ShowAd(kept.Delegate());
    // Withdraw has to compare delegates: dropping whatever is pending would lose the request of
    // another caller.
    EXPECT_FALSE(f.rewarded->Withdraw(dropped.Delegate())) << "a delegate that made no request";
    EXPECT_FALSE(f.log.Contains("AdRewarded: a request nobody waits for is withdrawn"));
    // Covers the 3 s load and the 2 s watch, so the untouched request still gets its answer.
    f.Run(6.0);
    EXPECT_EQ(kept.got, std::vector<AdFinishStatus>{AdFinishStatus::Finished});
}

// Opening and closing a window while the standard banner loads: a banner stays on screen.
struct BannerRow {
    const char* name;
    double openAt, closeAt;  // seconds from the facade's first frame; the standard banner lands at 1 s
};
void PrintTo(const BannerRow& row, std::ostream* os) {
    *os << row.name;
}

class BannerWindows : public testing::TestWithParam<BannerRow> {};

// The window asks for the large banner on opening and for the standard one on closing, and the
// rows put these two calls before, around and after the moment the standard banner lands. Whatever
// the order, exactly one standard banner may remain.
TEST_P(BannerWindows, AfterTheWindowClosesTheStandardBannerIsOnScreen) {
    const BannerRow& row = GetParam();
    sdk::SdkSettings settings;
    settings.primaryBanner = game::test::Fills(1.0);
    game::test::AdFixture f(settings);
    f.Run(row.openAt);
    f.banner->RefreshAd(true);
    f.Run(row.closeAt - row.openAt);
    f.banner->RefreshAd(false);
    // Outlasts any 1 s banner load still running when the window closes, such as a large one
    // requested at 1.5 s and abandoned at 1.8 s, so a late arrival would be counted.
    f.Run(3.0);
    int standard = 0, large = 0;
    for (const auto& b : f.sdks->Primary().Banners()) {
        // The SDK's list can hold hidden banners too; only what the player sees counts.
        if (!b.visible) continue;
        // Width alone separates the two sizes, so any visible banner that is not 300 wide counts
        // as standard.
        ++(b.width == 300 ? large : standard);
    }
    EXPECT_EQ(standard, 1);
    EXPECT_EQ(large, 0);
}

INSTANTIATE_TEST_SUITE_P(Timings, BannerWindows,
                         testing::Values(BannerRow{"OpenAndCloseWhileItLoads", 0.3, 0.6},
                                         BannerRow{"OpenWhileItLoadsCloseAfter", 0.3, 1.5},
                                         BannerRow{"OpenAndCloseAfterItLoaded", 1.5, 1.8}),
                         [](const testing::TestParamInfo<BannerRow>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
