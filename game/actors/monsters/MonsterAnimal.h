#pragma once
// One step of a monster's schedule: the state played when it begins and how long it lasts.

#include <string>

namespace game {

struct MonsterAnimal {
    std::string anmatorName;
    float anmatorTime = 0.0f;
    // World x at which a walking step ends; 1000 means no x target.
    float moveX = 0.0f;
};

}  // namespace game
