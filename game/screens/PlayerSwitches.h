#pragma once
// The player's sound and vibration switches, kept in the preferences so that a game started
// again comes back as it was left: "SV_Sound" and "SV_Shock", 1 on, 0 off. A switch never set
// is on; any stored value but 0 reads as on, so a damaged value never silences the game.

#include <string_view>

namespace engine {
class Preferences;
}

namespace game {

struct PlayerSwitches {
    static constexpr std::string_view SV_Sound = "SV_Sound";
    static constexpr std::string_view SV_Shock = "SV_Shock";

    // Without preferences (a tool, a bare test scene) both switches are on and nothing is kept.
    static bool SoundOn(const engine::Preferences* prefs);
    static bool ShockOn(const engine::Preferences* prefs);
    static void KeepSound(engine::Preferences* prefs, bool on);
    static void KeepShock(engine::Preferences* prefs, bool on);
};

}  // namespace game
