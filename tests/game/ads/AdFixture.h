/*
 * Supplies the scripted ad behaviours, the recorder for answers and the wired-up engine that the
 * ad tests share. A test shapes an AdBehaviour with Fills or FailsToLoad, puts it into SdkSettings
 * and passes that to AdFixture, whose constructor adds the systems in the order they depend on
 * each other. After that the test calls a facade and then Run, which moves the SDK clock and the
 * engine together in fixed steps.
 */
#pragma once
// An engine with the main-thread queue, the packaged resources and the SDK stand-ins on a
// manual clock, plus an entry object carrying the three ad facades. Time moves only in Run.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "ads/AdBanner.h"
#include "ads/AdInterstitial.h"
#include "ads/AdRewarded.h"
#include "ads/SdkParameters.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Resources.h"
#include "sdk/SdkSuite.h"

namespace game::test {

inline sdk::AdBehaviour Fills(double latency = 0.5,
                              sdk::PlayerChoice player = sdk::PlayerChoice::WatchToEnd) {
    sdk::AdBehaviour b;
    b.loadLatency = latency;
    b.player = player;
    b.watchSeconds = 2.0;
    return b;
}
inline sdk::AdBehaviour FailsToLoad(double latency = 0.5) {
    sdk::AdBehaviour b = Fills(latency);
    b.fillRate = 0.0;
    b.failMessage = "scripted no fill";
    return b;
}

// Statuses one request received, in order.
struct Answers {
    std::vector<game::AdFinishStatus> got;
    // The delegate captures this object's address, so an Answers must stay in place and outlive
    // any call its request can still receive.
    game::AdFinishDelegate Delegate() {
        return game::AdFinishDelegate::FromCallable([this](game::AdFinishStatus s) { got.push_back(s); });
    }
};

class AdFixture {
public:
    explicit AdFixture(sdk::SdkSettings settings, bool withFacades = true) {
        // Comes before Instance below, so that parameters cached by an earlier test are not
        // reused.
        game::SdkParameters::ClearCache();
        dataDir = std::filesystem::temp_directory_path() /
                  ("inkguard-ads-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        queue = &engine.EmplaceSystem<engine::MainThreadQueue>();
        engine.EmplaceSystem<engine::Resources>(INKGUARD_ASSETS_DIR);
        params = game::SdkParameters::Instance(engine.GetSystem<engine::Resources>());
        // This and the placement list below replace whatever the test put into its settings.
        settings.secondaryInitLatency = 0.0;
        settings.secondaryRewardedPlacements = {params->SecondaryAndroidRewardedId};
        sdks = &engine.AddSystem(
            std::make_unique<sdk::SdkSuite>(*queue, settings, dataDir, sdk::SchedulerMode::Manual));
        sdks->Secondary().Initialize(params->SecondaryGameId, params->SecondaryTestMode);
        // The three facade pointers stay null in this case.
        if (!withFacades) return;
        auto& entry = engine.CreateGameObject("Main");
        banner = &entry.AddComponent<game::AdBanner>();
        interstitial = &entry.AddComponent<game::AdInterstitial>();
        rewarded = &entry.AddComponent<game::AdRewarded>();
    }
    ~AdFixture() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Frames of 0.1 s with the SDK clock moving along.
    void Run(double seconds) {
        // The small margin absorbs rounding: ten additions of 0.1 give slightly less than 1.0, and
        // without it Run(1.0) would take an eleventh step. A length between steps rounds up, so
        // Run(0.25) takes three.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.1) {
            sdks->Scheduler().Advance(0.1);
            engine.Frame(0.1f);
        }
    }

    // Declared before the engine, so it is constructed first and destroyed last and can capture
    // what the engine logs in between.
    engine::LogCapture log;
    engine::Engine engine;
    std::filesystem::path dataDir;
    engine::MainThreadQueue* queue = nullptr;
    sdk::SdkSuite* sdks = nullptr;
    std::shared_ptr<const game::SdkParameters> params;
    game::AdBanner* banner = nullptr;
    game::AdInterstitial* interstitial = nullptr;
    game::AdRewarded* rewarded = nullptr;
};

}  // namespace game::test
