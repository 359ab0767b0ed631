/*
 * Checks that SdkInitialize starts the services as simulated time passes, carries on when a
 * dependency is unavailable, and ignores a second Initialize.
 */
#include "AdFixture.h"

#include "ads/SdkInitialize.h"

namespace {

TEST(SdkInitialize, StartsEveryServiceOnceAndLogsAMissingDependency) {
    // Whether start-up has run is static state, so it is cleared here and again at the end to keep
    // tests independent.
    game::SdkInitialize::ResetForTests();
    sdk::SdkSettings settings;
    settings.dependencyStatus = "UnavailableUpdating";
    game::test::AdFixture f(settings, false);
    auto& go = f.engine.CreateGameObject("Sdk");
    auto& init = go.AddComponent<game::SdkInitialize>();
    EXPECT_TRUE(f.sdks->GetAnalytics().IsInitialized());  // at creation
    f.Run(1.0);
    EXPECT_TRUE(game::SdkInitialize::IsInitialized());
    EXPECT_TRUE(f.sdks->Primary().IsInitialized());
    EXPECT_EQ(f.sdks->Secondary().GameId(), f.params->SecondaryGameId);
    EXPECT_TRUE(f.sdks->GetSocial().IsInitialized());
    EXPECT_EQ(f.log.Count("Could not resolve all app-services dependencies: UnavailableUpdating"), 1u);
    EXPECT_TRUE(f.log.Contains("-------------====-------"));
    init.Initialize();
    f.Run(1.0);
    // The count stays at one after the second call, so the start-up sequence did not run again.
    EXPECT_EQ(f.log.Count("-------------====-------"), 1u);
    game::SdkInitialize::ResetForTests();
}

}  // namespace
