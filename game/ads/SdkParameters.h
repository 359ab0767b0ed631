#pragma once
// The settings asset of ad unit and placement identifiers ("SdkPreferences", a JSON resource).
// Only the Android fields are read by the game; the `_test` fields hold the primary network's
// test units and are used in non-release builds.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Resources;
}

namespace game {

class SdkParameters {
public:
    static constexpr const char* kResourceName = "SdkPreferences";

    std::string BannerAndroidUnitId;
    std::string BannerIosUnitId;
    std::string InterstitialAndroidUnitId;
    std::string InterstitialIosUnitId;
    std::string ReeardedAndroidUnitId;
    std::string ReeardedIosUnitId;
    std::string SecondaryGameId;
    bool SecondaryTestMode = false;
    std::string SecondaryAndroidBannerId;
    std::string SecondaryAndroidRewardedId;
    std::string SecondaryAndroidInterstitialId;
    std::string SecondaryIosBannerId;
    std::string SecondaryIosRewardedId;
    std::string SecondaryIosInterstitialId;
    // Set on construction; an asset cannot change them.
    std::string BannerAndroidUnitId_test;
    std::string InterstitialAndroidUnitId_test;
    std::string ReeardedAndroidUnitId_test;
    std::string BannerIosUnitId_test;
    std::string InterstitialIosUnitId_test;
    std::string ReeardedIosUnitId_test;

    SdkParameters();

    // Reads the authored fields; throws std::runtime_error naming a field of the wrong kind.
    static SdkParameters FromJson(const nlohmann::json& json);

    // The cached asset, loaded from "SdkPreferences" on first use; empty (and reported) when
    // it is missing or damaged, and tried again on the next call.
    static std::shared_ptr<const SdkParameters> Instance(const engine::Resources* resources);
    // Drops the cached asset (tests, and a reload of the settings).
    static void ClearCache();
};

}  // namespace game
