#pragma once
// One step of a monster's schedule: the state played when it begins and how long it lasts.

#include <string>
#include <vector>

namespace game {

struct MonsterAnimal {
    std::string anmatorName;
    float anmatorTime = 0.0f;
    // World x at which a walking step ends; 1000 means no x target.
    float moveX = 0.0f;
};

// The step names of a role's nextAnimatorName, split at every "|" (empty names kept).
std::vector<std::string> SplitStepNames(const std::string& text);

}  // namespace game
