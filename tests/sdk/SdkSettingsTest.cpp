/*
 * Checks how sdk::SdkSettings turns JSON into ad behaviour, first from the packaged asset through
 * Resources, then from literal text through Parse. Good input must fill the fields and leave the
 * rest at their defaults; bad input must throw an error that tells where the mistake is.
 */
#include "sdk/SdkSettings.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace {

TEST(SdkSettings, ThePackagedBehaviourLoads) {
    engine::LogCapture log;
    engine::Resources resources(INKGUARD_ASSETS_DIR);
    const auto s = sdk::SdkSettings::Load(resources, "Settings/SdkBehaviour");
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(s.secondaryRewardedPlacements.size(), 2u);
    EXPECT_DOUBLE_EQ(s.primaryRewarded.watchSeconds, 5.0);
}

TEST(SdkSettings, ScriptsAndChoicesAreRead) {
    const auto s = sdk::SdkSettings::Parse(
        R"({"primaryRewarded": {"loads": ["fail", "fill"], "shows": ["fail"], "player": "CloseEarly",
            "duplicateReward": true}})",
        "test");
    // The two scripts have opposite senses: "fail" reads as false in loadScript, where true means
    // a fill, but as true in showFailScript.
    EXPECT_EQ(s.primaryRewarded.loadScript, (std::vector<bool>{false, true}));
    EXPECT_EQ(s.primaryRewarded.showFailScript, (std::vector<bool>{true}));
    EXPECT_EQ(s.primaryRewarded.player, sdk::PlayerChoice::CloseEarly);
    EXPECT_TRUE(s.primaryRewarded.duplicateReward);
    // primaryBanner is absent from the text, so it must keep the value of a default-built
    // AdBehaviour.
    EXPECT_DOUBLE_EQ(s.primaryBanner.loadLatency, sdk::AdBehaviour{}.loadLatency);
}

TEST(SdkSettings, BadValuesNameTheKey) {
    struct Case {
        const char* text;
        const char* mentions;
    } cases[] = {
        {R"({"primaryBanner": {"fillRate": 2}})", "primaryBanner.fillRate"},
        {R"({"secondaryRewarded": {"player": "Dance"}})", "secondaryRewarded.player"},
        {R"({"primaryInterstitial": {"loads": ["maybe"]}})", "primaryInterstitial.loads"},
        {R"({"eventsFileName": "../outside.jsonl"})", "eventsFileName"},
        {R"({"seed": -1})", "seed"},
        {R"({)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        try {
            // Reaching the next line means that Parse accepted bad text. The second argument is
            // the source name, which each message must carry beside the key.
            sdk::SdkSettings::Parse(c.text, "behaviour.json");
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("behaviour.json"), std::string::npos);
        }
    }
}

}  // namespace
