/*
 * Sends both switches through one pair of helpers, so sound and vibration follow the same rules
 * for absent preferences, an unset key and the stored number.
 */
#include "screens/PlayerSwitches.h"

#include "engine/platform/Preferences.h"

namespace game {
namespace {

bool IsOn(const engine::Preferences* prefs, std::string_view key) {
    // The order matters: the pointer is tested before it is used, and the key before its value is
    // read.
    return !prefs || !prefs->HasKey(key) || prefs->GetInt(key) != 0;
}

void Keep(engine::Preferences* prefs, std::string_view key, bool on) {
    if (prefs) prefs->SetInt(key, on ? 1 : 0);
}

}  // namespace

bool PlayerSwitches::SoundOn(const engine::Preferences* prefs) {
    return IsOn(prefs, SV_Sound);
}
bool PlayerSwitches::ShockOn(const engine::Preferences* prefs) {
    return IsOn(prefs, SV_Shock);
}
void PlayerSwitches::KeepSound(engine::Preferences* prefs, bool on) {
    Keep(prefs, SV_Sound, on);
}
void PlayerSwitches::KeepShock(engine::Preferences* prefs, bool on) {
    Keep(prefs, SV_Shock, on);
}

}  // namespace game
