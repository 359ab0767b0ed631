/*
 * Loads the ad settings from a JSON resource into one shared, immutable object. Instance looks in
 * the cache first, then loads the text asset, parses it and passes it to FromJson. A failure on
 * that path is logged and returns null without touching the cache, which is why a later call tries
 * again.
 */
#include "ads/SdkParameters.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TextAsset.h"

namespace game {
namespace {

// The asset is process-wide: read once, then shared by every adapter.
std::shared_ptr<const SdkParameters> g_cached;

// An absent key leaves the field at its default. A present value of another type throws, and that
// includes null: {"SecondaryGameId": 42} gives "SecondaryGameId" must be a string.
void ReadString(const nlohmann::json& j, const char* key, std::string& out) {
    if (!j.contains(key)) return;
    if (!j.at(key).is_string()) throw std::runtime_error(std::string("\"") + key + "\" must be a string");
    out = j.at(key).get<std::string>();
}

}  // namespace

// Made-up identifiers in the primary network's format; they name no real account.
SdkParameters::SdkParameters()
    : BannerAndroidUnitId_test("ca-app-pub-0000000000000000/1000000001"),
      InterstitialAndroidUnitId_test("ca-app-pub-0000000000000000/1000000002"),
      ReeardedAndroidUnitId_test("ca-app-pub-0000000000000000/1000000003"),
      BannerIosUnitId_test("ca-app-pub-0000000000000000/2000000001"),
      InterstitialIosUnitId_test("ca-app-pub-0000000000000000/2000000002"),
      ReeardedIosUnitId_test("ca-app-pub-0000000000000000/2000000003") {}

SdkParameters SdkParameters::FromJson(const nlohmann::json& j) {
    // contains() is false on anything but an object, so without this check a file holding just []
    // would pass as settings with every field at its default.
    if (!j.is_object()) throw std::runtime_error("the settings must be a JSON object");
    SdkParameters p;
    ReadString(j, "BannerAndroidUnitId", p.BannerAndroidUnitId);
    ReadString(j, "BannerIosUnitId", p.BannerIosUnitId);
    ReadString(j, "InterstitialAndroidUnitId", p.InterstitialAndroidUnitId);
    ReadString(j, "InterstitialIosUnitId", p.InterstitialIosUnitId);
    ReadString(j, "ReeardedAndroidUnitId", p.ReeardedAndroidUnitId);
    ReadString(j, "ReeardedIosUnitId", p.ReeardedIosUnitId);
    ReadString(j, "SecondaryGameId", p.SecondaryGameId);
    if (j.contains("SecondaryTestMode")) {
        // Only a JSON boolean is accepted: 1 or "true" throws. When the key is absent the mode
        // stays false.
        if (!j.at("SecondaryTestMode").is_boolean())
            throw std::runtime_error("\"SecondaryTestMode\" must be true or false");
        p.SecondaryTestMode = j.at("SecondaryTestMode").get<bool>();
    }
    ReadString(j, "SecondaryAndroidBannerId", p.SecondaryAndroidBannerId);
    ReadString(j, "SecondaryAndroidRewardedId", p.SecondaryAndroidRewardedId);
    ReadString(j, "SecondaryAndroidInterstitialId", p.SecondaryAndroidInterstitialId);
    ReadString(j, "SecondaryIosBannerId", p.SecondaryIosBannerId);
    ReadString(j, "SecondaryIosRewardedId", p.SecondaryIosRewardedId);
    ReadString(j, "SecondaryIosInterstitialId", p.SecondaryIosInterstitialId);
    return p;
}

std::shared_ptr<const SdkParameters> SdkParameters::Instance(const engine::Resources* resources) {
    // Once the cache is filled the resources argument is not looked at, so it may then be null.
    if (g_cached) return g_cached;
    if (!resources) {
        engine::Log::Error("SdkPreferences: no resources to load the ad settings from");
        return nullptr;
    }
    const auto asset = resources->Load<engine::TextAsset>(kResourceName);
    if (!asset) {
        engine::Log::ErrorF("SdkPreferences: the settings resource \"{}\" is missing from {}", kResourceName,
                            resources->ResourcesDir().string());
        return nullptr;
    }
    try {
        // The cache is assigned after both parsing and FromJson have succeeded, so it cannot hold
        // half-read settings. Syntax errors from the JSON library and wrong field types both end
        // in the handler below.
        g_cached = std::make_shared<const SdkParameters>(FromJson(nlohmann::json::parse(asset->text)));
    } catch (const std::exception& e) {
        engine::Log::ErrorF("SdkPreferences: {} cannot be read: {}", asset->path.string(), e.what());
        return nullptr;
    }
    return g_cached;
}

// Callers that still hold the pointer keep their old settings alive; the next Instance call reads
// the asset afresh.
void SdkParameters::ClearCache() {
    g_cached.reset();
}

}  // namespace game
