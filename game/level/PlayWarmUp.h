#pragma once
// What a round may show or play for the first time in the middle of play, made and loaded at its
// set-up: every effect (a few hidden copies each), every sound, a few shots of each monster that
// shoots, and the body of each one that gets one when it comes into play. A first puff of dust, a first bang
// or a first shot then reads no file and allocates nothing. Effects and sounds are kept for the whole run and
// readied once; the monsters' shots and bodies at every set-up.

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Engine;
}

namespace game {

class Monster;

// Hidden copies of each effect made ahead (the dust of landing strokes gets LineImpact's own).
constexpr size_t kEffectsReady = 2;
// Shots of one monster that can be in flight together.
constexpr size_t kShotsReady = 3;

void ReadyEffectsAndSounds(engine::Engine& engine);
void ReadyMonsters(engine::Engine& engine, const std::vector<engine::Ref<Monster>>& monsters);

}  // namespace game
