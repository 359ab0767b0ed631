#pragma once
// How the game host runs: a window or headless, which level, where its data and assets are, what
// it reads and writes on the side.

#include <optional>
#include <string>

namespace host {

struct HostOptions {
    // The shortest headless frame time: 10,000 frames a second of game time.
    static constexpr double kMinFrameDt = 1e-4;

    bool headless = false;
    std::optional<double> seconds;  // stop after this much game time
    std::optional<int> level;
    std::string dataDir;
    std::string assetsDir;
    std::string screenshot;
    std::string replay;  // pointer input from this file
    std::string record;  // write the player's pointer input here
    bool debugPhysics = false;
    std::string panel;             // "ads" or "animation": opens that developer panel instead of the game
    float frameDt = 1.0f / 60.0f;  // headless frame time
    unsigned long long seed = 20261223;
};

}  // namespace host
