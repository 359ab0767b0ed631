#include "Options.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Inkguard: draw lines, guard the hero."};
    cli.add_flag("--headless", out.headless, "Run without a window (fixed frame time)");
    cli.add_option("--seconds", out.seconds, "Stop after this many seconds of game time")
        ->check(CLI::PositiveNumber);
    cli.add_option("--level", out.level,
                   "Play this level; prints \"result: won|lost level=N time=T [death=NAME]\" when its first "
                   "round ends (headless: and exits)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--data-dir", out.dataDir, "Folder for preferences and the device id");
    cli.add_option("--assets", out.assetsDir, "Folder holding Resources/ (default: beside the executable)");
    cli.add_option("--screenshot", out.screenshot, "Save the last frame as PNG");
    cli.add_option("--check-content", out.checkContent,
                   "Check the Level and Role tables under DIR (a Resources folder), list every fault");
    cli.add_option("--replay", out.replay,
                   "Pointer input from a replay file (one event a line: T down|move|up X Y)")
        ->check(CLI::ExistingFile);
    cli.add_option("--record", out.record, "Write what the player does to a replay file");
    cli.add_flag("--debug-physics", out.debugPhysics, "Draw every collider's outline over the scene");
    cli.add_option("--panel", out.panel, "Open a developer panel instead of the game: ads or animation")
        ->check(CLI::IsMember({"ads", "animation"}));
    cli.add_option("--frame-dt", out.frameDt, "Headless frame time in seconds")->check(CLI::PositiveNumber);
    cli.add_option("--seed", out.seed, "Seed of the random generator");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    return std::nullopt;
}

}  // namespace app
