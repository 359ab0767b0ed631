#pragma once
// The sound switch: any sound on (music or effects) mutes both; all silent turns both fully on.
// Returns whether the sound is now muted.

namespace game {

inline bool ToggleSound(float& musicVolume, float& effectsVolume) {
    const bool anyOn = musicVolume != 0.0f || effectsVolume != 0.0f;
    musicVolume = effectsVolume = anyOn ? 0.0f : 1.0f;
    return anyOn;
}

}  // namespace game
