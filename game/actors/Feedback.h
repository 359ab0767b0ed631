#pragma once
// Sounds and placed effects for the actors, through the shell's managers. Either manager may be
// missing (a test scene, a tool): then nothing is played or shown.

#include <glm/vec3.hpp>
#include <string_view>

namespace game {

// The sound effect "Sound/<name>"; the names are AppConst's (AppConst::boomSound, ...).
void PlaySoundEffect(std::string_view name);
// An effect template placed at `position` for `seconds`, without rotation. An empty path shows
// nothing. Returns the effect's id, 0 when none was made.
int PlaceEffect(const glm::vec3& position, std::string_view path, float seconds = 2.0f);

}  // namespace game
