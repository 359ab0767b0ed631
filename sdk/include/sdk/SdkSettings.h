#pragma once
// How the SDK stand-ins behave: whether loads fill, how long things take, what the player does
// with a shown ad, and the robustness faults (duplicate events). Read from a JSON settings file
// so that tests and designers can script every path; the defaults make a pleasant desktop game
// (ads fill after a short delay and are watched to the end).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Resources;
}

namespace sdk {

// What the scripted player does with a full-screen ad once it is shown.
enum class PlayerChoice {
    WatchToEnd,  // watches it through, then closes it (the reward, if any, is earned)
    Skip,        // presses skip after `watchSeconds`
    CloseEarly,  // closes it after `watchSeconds` without finishing
    Wait,        // does nothing: only the overlay's Close / WatchComplete end the ad
};

struct AdBehaviour {
    // Outcomes of the next loads in order (true: fills); once used up, `fillRate` decides.
    std::vector<bool> loadScript;
    double fillRate = 1.0;
    double loadLatency = 0.8;  // seconds from load to loaded / failed
    std::string failMessage = "No fill";
    // The next shows in order (true: fails to show); once used up, shows succeed.
    std::vector<bool> showFailScript;
    PlayerChoice player = PlayerChoice::WatchToEnd;
    double watchSeconds = 3.0;  // how long the ad runs before the scripted player acts
    bool duplicateClosed = false;
    bool duplicateReward = false;
};

struct SdkSettings {
    uint64_t seed = 7;
    // Primary network
    double primaryInitLatency = 0.2;
    AdBehaviour primaryBanner;
    AdBehaviour primaryInterstitial;
    AdBehaviour primaryRewarded;
    // Secondary network
    double secondaryInitLatency = 0.5;
    AdBehaviour secondaryBanner;
    AdBehaviour secondaryInterstitial;
    AdBehaviour secondaryRewarded;
    // Placements the secondary network serves as rewarded videos; the others are interstitials.
    std::vector<std::string> secondaryRewardedPlacements;
    // App services: the status name the dependency check reports ("Available", ...)
    std::string dependencyStatus = "Available";
    double dependencyLatency = 0.3;
    // Attribution: what the deep-link session reports
    double sessionLatency = 0.3;
    std::string deepLinkError;
    std::map<std::string, std::string> deepLinkContent;
    std::map<std::string, std::string> deepLinkControlParams;
    // Events file name inside the data folder
    std::string eventsFileName = "sdk-events.jsonl";

    // Missing keys keep their defaults. Throws std::runtime_error naming the key that is wrong.
    static SdkSettings FromJson(const nlohmann::json& json);
    // Parses text; `where` names the source in error messages.
    static SdkSettings Parse(const std::string& text, const std::string& where);
    // Loads the resource (e.g. "Settings/SdkBehaviour"). A missing resource yields the defaults;
    // a damaged one is logged with its path and also yields the defaults.
    static SdkSettings Load(const engine::Resources& resources, const std::string& path);
};

const char* PlayerChoiceName(PlayerChoice choice);

}  // namespace sdk
