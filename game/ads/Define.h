#pragma once
// Build settings. The build mode picks the ad units the primary network's banner asks for
// (production or test), so it lives with the ads, its only reader, below the shell.

#include <cstdint>

namespace game {

enum class GameMode : int32_t { Test = 0, Local_Test = 1, Release = 2 };

class Define {
public:
    // Production ad units in Release, the test units otherwise.
    static inline game::GameMode GameMode = game::GameMode::Release;
};

}  // namespace game
