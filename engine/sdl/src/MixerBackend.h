#pragma once
// Sound through SDL_mixer.

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Empty, with the reason in `whyNot`, when the audio device does not open.
std::unique_ptr<AudioBackend> OpenMixerBackend(std::string& whyNot);

}  // namespace engine
