#pragma once
// The command line of `inkguard`.

#include <optional>
#include <string>

namespace app {

struct Options {
    // The shortest headless frame time: 10,000 frames a second of game time.
    static constexpr double kMinFrameDt = 1e-4;

    bool headless = false;
    std::optional<double> seconds;  // stop after this much game time
    std::optional<int> level;
    std::string dataDir;
    std::string assetsDir;
    std::string screenshot;
    std::string checkContent;
    std::string replay;  // pointer input from this file
    std::string record;  // write the player's pointer input here
    bool debugPhysics = false;
    std::string panel;             // "ads" or "animation": opens that developer panel instead of the game
    float frameDt = 1.0f / 60.0f;  // headless frame time
    unsigned long long seed = 20261223;
    // --rate-levels: simulated attempts a level, which levels ("A-B"), where the results go
    bool rateLevels = false;
    int attempts = 200;
    std::string levels;
    std::string out;
    bool keepWins = false;  // copy the replays of won attempts into <out>/wins
    int jobs = 0;           // runs at once; 0: one per core
    int searchGames = 32;   // the local search's games a level
    int shifts = 20;        // plays of the bundled solution with every stroke shifted up to 5 cm
    std::string solutions;  // the bundled solutions' folder (default: tests/e2e/solutions beside the assets)
    // --montage FILE: one picture of every level's start frame
    std::string montage;
};

// Parses argv; on --help or a bad flag prints and returns the exit status to end with.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

}  // namespace app
