/*
 * Drives an sdk::SdkSuite through its analytics, attribution, app services and rewarded ad
 * interfaces with no real waiting. The suite runs on a manual clock: advancing the scheduler hands
 * due work to the main thread queue, and callbacks run when that queue is drained. The tests use
 * the gap between those two steps to check that answers do not arrive early, and read recorded
 * events back from the suite's event file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "sdk/RewardedAd.h"
#include "sdk/SdkSuite.h"

namespace {

// A line that is not valid JSON, an empty one included, makes parse throw and so fails the test. A
// file that cannot be opened gives an empty list, which the caller's size check catches.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// Members are built in declaration order, so queue and dir must stay above sdks, whose constructor
// takes both. The process id in the folder name keeps test programs running side by side apart.
struct Suite {
    explicit Suite(sdk::SdkSettings settings = {})
        : dir(std::filesystem::temp_directory_path() / ("inkguard-sdk-" + std::to_string(::getpid()))),
          sdks(queue, settings, dir, sdk::SchedulerMode::Manual) {
        std::filesystem::remove_all(dir);
    }
    ~Suite() { std::filesystem::remove_all(dir); }
    // Advance only posts what has fallen due. The second drain is for work that callbacks of the
    // first one post in their turn.
    void Settle(double seconds) {
        sdks.Scheduler().Advance(seconds);
        queue.Drain();
        queue.Drain();
    }
    engine::LogCapture log;
    engine::MainThreadQueue queue;
    std::filesystem::path dir;
    sdk::SdkSuite sdks;
};

TEST(OutsideServices, ProgressionAndAttributionEventsAreRecordedAsJsonLines) {
    Suite s;
    s.sdks.GetAnalytics().NewProgressionEvent(sdk::ProgressionStatus::Complete, "1", "2", "0", 0);
    EXPECT_EQ(s.log.Errors().size(), 1u);  // before initialisation: dropped
    s.sdks.GetAnalytics().Initialize();
    s.sdks.GetAnalytics().NewProgressionEvent(sdk::ProgressionStatus::Complete, "1", "2", "5", 5);
    s.sdks.GetAttribution().SendEvent(sdk::StandardEvent::Login, {{"ID", "abc"}, {"TIME", "now"}});
    const auto lines = ReadLines(s.sdks.Events().File());
    // Initialize accounts for the line at index 0, so the two events sent after it are at 1 and 2.
    // The dropped call used "0" and 0, so finding "5" and 5 below shows which call was recorded.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["event"], "progression");
    EXPECT_EQ(lines[1]["status"], "Complete");
    EXPECT_EQ(lines[1]["progression03"], "5");
    EXPECT_EQ(lines[1]["score"], 5);
    EXPECT_EQ(lines[2]["sdk"], "attribution");
    EXPECT_EQ(lines[2]["event"], "LOGIN");
    EXPECT_EQ(lines[2]["customData"]["ID"], "abc");
}

TEST(OutsideServices, AsynchronousAnswersArriveOnlyThroughTheQueue) {
    sdk::SdkSettings settings;
    settings.dependencyStatus = "UnavailableMissing";
    settings.deepLinkError = "link expired";
    Suite s(settings);
    std::optional<sdk::DependencyStatus> status;
    std::string error;
    s.sdks.GetAppServices().CheckAndFixDependenciesAsync([&](sdk::DependencyStatus st) { status = st; });
    s.sdks.GetAttribution().InitSession(
        [&](const nlohmann::json&, const sdk::LinkProperties&, const std::string& e) { error = e; });
    // Advance is called without Settle here, because Settle would also drain and hide the moment
    // when both answers are due but not delivered.
    s.sdks.Scheduler().Advance(5.0);
    EXPECT_FALSE(status.has_value());
    s.queue.Drain();
    EXPECT_EQ(status, sdk::DependencyStatus::UnavailableMissing);
    EXPECT_EQ(error, "link expired");
}

TEST(OutsideServices, OverlayCanEndAWaitingAdAndTheCountdownRuns) {
    sdk::SdkSettings settings;
    settings.primaryRewarded.player = sdk::PlayerChoice::Wait;
    settings.primaryRewarded.watchSeconds = 5.0;
    settings.primaryRewarded.loadLatency = 0.5;
    Suite s(settings);
    auto ad = s.sdks.Primary().CreateRewardedAd("unit");
    int rewards = 0, closes = 0;
    ad->OnUserEarnedReward +=
        engine::Delegate<void(sdk::Reward)>::FromCallable([&](sdk::Reward) { ++rewards; });
    ad->OnAdClosed += engine::Delegate<void()>::FromCallable([&] { ++closes; });
    ad->LoadAd({});
    s.Settle(0.5);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    s.Settle(2.0);
    auto showing = s.sdks.Screen().Showing();
    ASSERT_TRUE(showing);
    EXPECT_EQ(showing->format, sdk::AdFormat::Rewarded);
    // 5 s to watch less the 2 s settled since Show leaves 3; the 0.5 s spent loading does not
    // count.
    EXPECT_DOUBLE_EQ(showing->remaining, 3.0);
    s.Settle(100.0);  // the waiting player never ends it alone
    EXPECT_TRUE(s.sdks.Screen().IsShowing());
    EXPECT_TRUE(s.sdks.Screen().WatchComplete());
    EXPECT_EQ(closes, 0);  // the events come in the next drain
    // No time passes here; only the queue is drained, which delivers the reward and the close.
    s.Settle(0.0);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(s.sdks.Screen().IsShowing());
}

}  // namespace
