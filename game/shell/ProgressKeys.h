#pragma once
// Names of the per-level and per-hero progress kept in the preferences beside the SV_ keys.

#include <string>
#include <string_view>

namespace game {

struct ProgressKeys {
    // The level play continues at, the chosen hero role and the gold total.
    static constexpr std::string_view Level = "SV_Level";
    static constexpr std::string_view HeroId = "SV_heroId";
    static constexpr std::string_view Gold = "SV_Gold";
    // 1 once the player has bought level's full hint; it stays bought across retries and restarts.
    static std::string HintBought(int level) { return "SV_HintBought_" + std::to_string(level); }
    // The best grade won on a level, 1 to 3 stars; absent for a level never won.
    static std::string Stars(int level) { return "SV_Stars_" + std::to_string(level); }
    // The furthest level the player has reached; it stays when SV_Level comes round to 1 again.
    static std::string LevelReached() { return "SV_LevelReached"; }
    // 1 for a hero role the player owns (the default hero is owned without a key).
    static std::string HeroOwned(int roleId) { return "SV_HeroOwned_" + std::to_string(roleId); }
};

}  // namespace game
