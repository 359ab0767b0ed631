#pragma once
// One entry of the audio manager's clip cache: a sound name and its clip (empty when the sound
// was missing, so a missing name is not looked up again while the entry lives).

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace game {

struct MyAudio {
    std::string name;
    std::shared_ptr<const engine::AudioClip> audio;
};

}  // namespace game
