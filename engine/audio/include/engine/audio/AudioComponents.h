#pragma once
// Template types of the audio module:
//   "AudioSource": clip (resource path, "Sound/bgm"), loop, volume, mute, playOnAwake
//   "AudioListener": volume, pause

namespace engine {

class ComponentRegistry;

void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
