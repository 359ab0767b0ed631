#pragma once
// What the designer tools take on the command line, beside the game host's own options.

#include <string>

namespace CLI {
class App;
}

namespace tools {

struct ToolOptions {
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

// The tools' flags, bound to `out`.
void AddToolFlags(CLI::App& cli, ToolOptions& out);

}  // namespace tools
