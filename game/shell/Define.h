#pragma once
// Build settings.

#include <cstdint>

namespace game {

enum class GameMode : int32_t { Test = 0, Local_Test = 1, Release = 2 };

class Define {
public:
    // Production ad units in Release, the test units otherwise.
    static inline game::GameMode GameMode = game::GameMode::Release;
};

}  // namespace game
