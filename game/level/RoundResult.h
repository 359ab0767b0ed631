#pragma once
// How a round ended, for whoever watches the game from outside (the headless runner).

#include "actors/HeroAnimEnum.h"

namespace game {

struct RoundResult {
    bool won = false;
    int level = 0;
    // Seconds since the level was set up (the clock replays are timed by).
    double time = 0.0;
    // The death the hero shows (lost rounds only).
    HeroAnimEnum death = HeroAnimEnum::Stand;
};

}  // namespace game
