#pragma once
// Sounds and placed effects for the actors, through the shell's managers. Either manager may be
// missing (a test scene, a tool): then nothing is played or shown.

#include <cstddef>
#include <glm/vec3.hpp>
#include <string_view>

namespace game {

// The sound effect "Sound/<name>"; the names are AppConst's (AppConst::boomSound, ...).
void PlaySoundEffect(std::string_view name);
// Loads the sound ahead of its first play, so that playing it in a round reads no file.
void ReadySoundEffect(std::string_view name);
// An effect template placed at `position` for `seconds`, without rotation. An empty path shows
// nothing. Returns the effect's id, 0 when none was made.
int PlaceEffect(const glm::vec3& position, std::string_view path, float seconds = 2.0f);
// Makes `count` hidden copies of the effect ahead of their first showing.
void ReadyEffect(std::string_view path, size_t count);

}  // namespace game
