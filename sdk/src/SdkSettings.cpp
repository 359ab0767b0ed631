/*
 * Turns JSON text into an SdkSettings, starting from the defaults and replacing what the text
 * names. Load fetches the text asset and hands it to Parse, which builds the JSON tree and passes
 * it to FromJson; the Read helpers then check one key each. A missing key is accepted, while a
 * wrong type or range throws. Parse puts the source's name before the message, and Load logs it
 * and returns plain defaults, so one bad value discards the whole asset.
 */
#include "sdk/SdkSettings.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TextAsset.h"

namespace sdk {
namespace {

using nlohmann::json;

// Being noreturn lets callers end on this call without returning a value, as ReadChoice does.
[[noreturn]] void Bad(const std::string& key, const std::string& why) {
    throw std::runtime_error("SDK settings: \"" + key + "\" " + why);
}

// "where" is the prefix of the enclosing object, "" at the root. A loadLatency of -1 inside
// primaryBanner is thus reported as "primaryBanner.loadLatency". Zero is accepted, and an explicit
// null counts as present and is rejected.
double ReadSeconds(const json& j, const char* key, double fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_number()) Bad(where + key, "must be a number");
    const double s = v.get<double>();
    if (s < 0.0) Bad(where + key, "must not be negative");
    return s;
}

bool ReadBool(const json& j, const char* key, bool fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j.at(key).is_boolean()) Bad(where + key, "must be true or false");
    return j.at(key).get<bool>();
}

std::string ReadString(const json& j, const char* key, const std::string& fallback,
                       const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j.at(key).is_string()) Bad(where + key, "must be a string");
    return j.at(key).get<std::string>();
}

// Maps each word to a bool, keeping order: with "fill" as yes, ["fill", "fail"] becomes {true,
// false}. A missing key and an empty array both give an empty script. Matching is exact, so "Fill"
// is rejected.
std::vector<bool> ReadScript(const json& j, const char* key, const char* yes, const char* no,
                             const std::string& where) {
    std::vector<bool> out;
    if (!j.contains(key)) return out;
    const json& v = j.at(key);
    if (!v.is_array()) Bad(where + key, "must be an array");
    for (const json& e : v) {
        if (e.is_string() && e.get<std::string>() == yes)
            out.push_back(true);
        else if (e.is_string() && e.get<std::string>() == no)
            out.push_back(false);
        else
            Bad(where + key, std::string("may hold only \"") + yes + "\" and \"" + no + "\"");
    }
    return out;
}

PlayerChoice ReadChoice(const json& j, const std::string& where) {
    const std::string name = ReadString(j, "player", "WatchToEnd", where);
    // Compares against PlayerChoiceName, so the accepted spellings and the printed ones can't
    // drift apart. A new choice has to be added to this list as well as to that switch, or its
    // name is refused here.
    for (PlayerChoice c :
         {PlayerChoice::WatchToEnd, PlayerChoice::Skip, PlayerChoice::CloseEarly, PlayerChoice::Wait})
        if (name == PlayerChoiceName(c)) return c;
    Bad(where + "player", "must be WatchToEnd, Skip, CloseEarly or Wait, not \"" + name + "\"");
}

AdBehaviour ReadAd(const json& root, const char* key, const AdBehaviour& fallback) {
    if (!root.contains(key)) return fallback;
    const json& j = root.at(key);
    const std::string where = std::string(key) + ".";
    if (!j.is_object()) Bad(key, "must be an object");
    // Starting from a copy lets a partial object override single numbers, messages and flags while
    // the others keep the fallback's values.
    AdBehaviour b = fallback;
    b.loadScript = ReadScript(j, "loads", "fill", "fail", where);
    if (j.contains("fillRate")) {
        if (!j.at("fillRate").is_number()) Bad(where + "fillRate", "must be a number");
        b.fillRate = j.at("fillRate").get<double>();
        // Both ends are allowed: 0 and 1 are valid rates.
        if (b.fillRate < 0.0 || b.fillRate > 1.0) Bad(where + "fillRate", "must lie between 0 and 1");
    }
    b.loadLatency = ReadSeconds(j, "loadLatency", b.loadLatency, where);
    b.failMessage = ReadString(j, "failMessage", b.failMessage, where);
    // Here the "yes" word is "fail", so true means a failing show: ["ok", "fail"] becomes {false,
    // true}. In loadScript true means the opposite, a success.
    b.showFailScript = ReadScript(j, "shows", "fail", "ok", where);
    b.player = ReadChoice(j, where);
    b.watchSeconds = ReadSeconds(j, "watchSeconds", b.watchSeconds, where);
    b.duplicateClosed = ReadBool(j, "duplicateClosed", b.duplicateClosed, where);
    b.duplicateReward = ReadBool(j, "duplicateReward", b.duplicateReward, where);
    return b;
}

// A missing key gives an empty map. One value that isn't a string rejects the whole map, and the
// message names the entry, such as "deepLinkContent.id".
std::map<std::string, std::string> ReadStringMap(const json& j, const char* key) {
    std::map<std::string, std::string> out;
    if (!j.contains(key)) return out;
    if (!j.at(key).is_object()) Bad(key, "must be an object of strings");
    for (const auto& [k, v] : j.at(key).items()) {
        if (!v.is_string()) Bad(std::string(key) + "." + k, "must be a string");
        out[k] = v.get<std::string>();
    }
    return out;
}

}  // namespace

// These names are also the spellings ReadChoice accepts, so changing one changes which settings
// are valid.
const char* PlayerChoiceName(PlayerChoice choice) {
    switch (choice) {
        case PlayerChoice::WatchToEnd:
            return "WatchToEnd";
        case PlayerChoice::Skip:
            return "Skip";
        case PlayerChoice::CloseEarly:
            return "CloseEarly";
        case PlayerChoice::Wait:
            return "Wait";
    }
    return "?";
}

SdkSettings SdkSettings::FromJson(const json& j) {
    if (!j.is_object()) Bad("(root)", "must be an object");
    SdkSettings s;
    if (j.contains("seed")) {
        // The JSON library stores a parsed 7 as unsigned but -7 as signed and 7.0 as floating
        // point, so the last two are refused. A tree built in code from a signed int is refused
        // too.
        if (!j.at("seed").is_number_unsigned()) Bad("seed", "must be a non-negative integer");
        s.seed = j.at("seed").get<uint64_t>();
    }
    s.primaryInitLatency = ReadSeconds(j, "primaryInitLatency", s.primaryInitLatency, "");
    s.primaryBanner = ReadAd(j, "primaryBanner", s.primaryBanner);
    s.primaryInterstitial = ReadAd(j, "primaryInterstitial", s.primaryInterstitial);
    s.primaryRewarded = ReadAd(j, "primaryRewarded", s.primaryRewarded);
    s.secondaryInitLatency = ReadSeconds(j, "secondaryInitLatency", s.secondaryInitLatency, "");
    s.secondaryBanner = ReadAd(j, "secondaryBanner", s.secondaryBanner);
    s.secondaryInterstitial = ReadAd(j, "secondaryInterstitial", s.secondaryInterstitial);
    s.secondaryRewarded = ReadAd(j, "secondaryRewarded", s.secondaryRewarded);
    if (j.contains("secondaryRewardedPlacements")) {
        const json& list = j.at("secondaryRewardedPlacements");
        if (!list.is_array()) Bad("secondaryRewardedPlacements", "must be an array of strings");
        for (const json& e : list) {
            if (!e.is_string()) Bad("secondaryRewardedPlacements", "must be an array of strings");
            // Order and repeats are kept; SecondaryAdNetwork only asks whether a placement is in
            // the list.
            s.secondaryRewardedPlacements.push_back(e.get<std::string>());
        }
    }
    s.dependencyStatus = ReadString(j, "dependencyStatus", s.dependencyStatus, "");
    s.dependencyLatency = ReadSeconds(j, "dependencyLatency", s.dependencyLatency, "");
    s.sessionLatency = ReadSeconds(j, "sessionLatency", s.sessionLatency, "");
    s.deepLinkError = ReadString(j, "deepLinkError", s.deepLinkError, "");
    s.deepLinkContent = ReadStringMap(j, "deepLinkContent");
    s.deepLinkControlParams = ReadStringMap(j, "deepLinkControlParams");
    s.eventsFileName = ReadString(j, "eventsFileName", s.eventsFileName, "");
    // SdkSuite joins this name to its data folder. An empty name or "." would mean the folder
    // itself, and "../x" or "a/b" a place outside or below it. The check runs on the default as
    // well as on a name that was read.
    if (s.eventsFileName.empty() || s.eventsFileName.find('/') != std::string::npos ||
        s.eventsFileName.find('\\') != std::string::npos || s.eventsFileName == "." ||
        s.eventsFileName == "..")
        Bad("eventsFileName", "must be a plain file name inside the data folder");
    return s;
}

SdkSettings SdkSettings::Parse(const std::string& text, const std::string& where) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        // The library's parse error doesn't derive from runtime_error, so without this conversion
        // it would pass straight through the catch in Load.
        throw std::runtime_error(where + ": not valid JSON: " + e.what());
    }
    try {
        return FromJson(j);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(where + ": " + e.what());
    }
}

SdkSettings SdkSettings::Load(const engine::Resources& resources, const std::string& path) {
    const auto asset = resources.Load<engine::TextAsset>(path);
    // A null asset is not treated as an error here: defaults are returned and nothing is logged.
    if (!asset) return SdkSettings{};
    try {
        return Parse(asset->text, asset->path.string());
    } catch (const std::runtime_error& e) {
        engine::Log::ErrorF("{}; using the default SDK behaviour", e.what());
        // A fresh object, so values read before the failing key don't survive.
        return SdkSettings{};
    }
}

}  // namespace sdk
