// One request per row, against scripted networks: the one status the caller hears.
#include "AdFixture.h"

using game::AdFinishStatus;
using sdk::PlayerChoice;

namespace {

enum class Kind { Interstitial, Rewarded };

struct Row {
    const char* name;
    Kind kind;
    sdk::AdBehaviour primary;
    sdk::AdBehaviour secondary;
    // Compared whole; an empty list means that the request is still unanswered when the test ends.
    std::vector<AdFinishStatus> expected;
    const char* shownBy;  // network whose ad was on screen, or "" for none
};

// GoogleTest finds this overload through Row's namespace and prints the name instead of the row's
// raw bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// Works on a copy, so the behaviour passed in can serve other rows unchanged. The plain function
// pointer accepts only lambdas without captures.
sdk::AdBehaviour With(sdk::AdBehaviour b, void (*edit)(sdk::AdBehaviour&)) {
    edit(b);
    return b;
}

// Interstitial rows expect Finished even when the ad is closed early or skipped, while rewarded
// rows expect Skipped for the same player choice. A primary that fails to load or show hands over
// to the secondary; Failed appears where the secondary cannot show its ad either. The rows with
// duplicated events expect the same single status as their plain counterparts.
std::vector<Row> Rows() {
    using F = AdFinishStatus;
    const auto fills = game::test::Fills();
    const auto closesEarly = game::test::Fills(0.5, PlayerChoice::CloseEarly);
    const auto skips = game::test::Fills(0.5, PlayerChoice::Skip);
    const auto fails = game::test::FailsToLoad();
    // The script has one entry, so it is the first show that fails.
    const auto showFails = With(fills, [](sdk::AdBehaviour& b) { b.showFailScript = {true}; });
    const auto twiceClosed = With(fills, [](sdk::AdBehaviour& b) { b.duplicateClosed = true; });
    const auto twiceRewarded = With(fills, [](sdk::AdBehaviour& b) {
        b.duplicateClosed = true;
        b.duplicateReward = true;
    });
    const auto skipsTwice = With(skips, [](sdk::AdBehaviour& b) { b.duplicateClosed = true; });
    return {
        {"InterPrimaryWatched", Kind::Interstitial, fills, fills, {F::Finished}, "primary"},
        {"InterPrimaryClosedEarly", Kind::Interstitial, closesEarly, fills, {F::Finished}, "primary"},
        {"RewardPrimaryEarned", Kind::Rewarded, fills, fills, {F::Finished}, "primary"},
        {"RewardPrimaryClosedEarly", Kind::Rewarded, closesEarly, fills, {F::Skipped}, "primary"},
        {"RewardPrimaryShowFailsSecondaryWatched",
         Kind::Rewarded,
         showFails,
         fills,
         {F::Finished},
         "secondary"},
        {"InterPrimaryShowFailsSecondaryWatched",
         Kind::Interstitial,
         showFails,
         fills,
         {F::Finished},
         "secondary"},
        {"InterPrimaryNoFillSecondaryWatched", Kind::Interstitial, fails, fills, {F::Finished}, "secondary"},
        {"InterPrimaryNoFillSecondarySkipped", Kind::Interstitial, fails, skips, {F::Finished}, "secondary"},
        {"RewardPrimaryNoFillSecondaryWatched", Kind::Rewarded, fails, fills, {F::Finished}, "secondary"},
        {"RewardPrimaryNoFillSecondarySkipped", Kind::Rewarded, fails, skips, {F::Skipped}, "secondary"},
        {"InterSecondaryFailsToShow", Kind::Interstitial, fails, showFails, {F::Failed}, ""},
        {"RewardSecondaryFailsToShow", Kind::Rewarded, fails, showFails, {F::Failed}, ""},
        {"InterSecondaryNoFillWaits", Kind::Interstitial, fails, fails, {}, ""},
        {"RewardSecondaryNoFillWaits", Kind::Rewarded, fails, fails, {}, ""},
        {"InterPrimaryClosedTwice", Kind::Interstitial, twiceClosed, fills, {F::Finished}, "primary"},
        {"RewardPrimaryRewardAndCloseTwice", Kind::Rewarded, twiceRewarded, fills, {F::Finished}, "primary"},
        {"RewardPrimaryClosedEarlyTwice",
         Kind::Rewarded,
         With(closesEarly, [](sdk::AdBehaviour& b) { b.duplicateClosed = true; }),
         fills,
         {F::Skipped},
         "primary"},
        {"RewardSecondarySkippedTwice", Kind::Rewarded, fails, skipsTwice, {F::Skipped}, "secondary"},
        {"InterSecondaryFinishedTwice",
         Kind::Interstitial,
         fails,
         With(fills, [](sdk::AdBehaviour& b) { b.duplicateClosed = true; }),
         {F::Finished},
         "secondary"},
    };
}

class AdOutcomeTable : public testing::TestWithParam<Row> {};

// Scripts only the two networks of the row's ad kind; the other kind keeps its default settings.
TEST_P(AdOutcomeTable, EachRequestHearsTheExpectedStatusOnce) {
    const Row& row = GetParam();
    sdk::SdkSettings settings;
    if (row.kind == Kind::Interstitial) {
        settings.primaryInterstitial = row.primary;
        settings.secondaryInterstitial = row.secondary;
    } else {
        settings.primaryRewarded = row.primary;
        settings.secondaryRewarded = row.secondary;
    }
    game::test::AdFixture f(settings);
    f.Run(1.0);  // both networks have loaded (or failed) their first ad

    std::string shownBy;
    game::test::Answers answers;
    if (row.kind == Kind::Interstitial)
        f.interstitial->ShowAd(answers.Delegate());
    else
        f.rewarded->ShowAd(answers.Delegate());
    // Ten seconds in steps of one frame. A 2 s ad spans about twenty of them, so looking at the
    // screen after each step cannot miss it, and shownBy keeps the last network seen. For
    // InterPrimaryShowFailsSecondaryWatched that is "secondary", as the primary's ad never gets on
    // screen.
    for (int i = 0; i < 100; ++i) {
        f.Run(0.1);
        if (auto showing = f.sdks->Screen().Showing()) shownBy = showing->network;
    }
    // Looking at the answers only after the full ten seconds lets a late second status show up as
    // a longer vector.
    EXPECT_EQ(answers.got, row.expected);
    EXPECT_EQ(shownBy, row.shownBy);
    // Whatever was shown must also have left the screen by now, including after repeated close
    // events.
    EXPECT_FALSE(f.sdks->Screen().IsShowing());
}

INSTANTIATE_TEST_SUITE_P(Scripted, AdOutcomeTable, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Row>& info) {
                             // GoogleTest needs unique names of letters, digits and underscores
                             // here, so row names hold no spaces or punctuation.
                             return std::string(info.param.name);
                         });

}  // namespace
