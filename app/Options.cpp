#include "Options.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cmath>
#include <string>

namespace app {
namespace {

// CLI11's PositiveNumber lets "nan" through (and names a 309-digit bound when it refuses).
// `above`: the number must exceed `bound`; else it must be at least `bound`.
CLI::Validator FiniteNumber(const char* what, double bound, bool above) {
    return CLI::Validator(
        [what, bound, above](std::string& text) -> std::string {
            double value = 0.0;
            size_t used = 0;
            try {
                value = std::stod(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used == 0 || used != text.size())
                return fmt::format("{}: \"{}\" is not a number", what, text);
            if (!std::isfinite(value)) return fmt::format("{} must be a finite number, not {}", what, text);
            if (above ? value <= bound : value < bound)
                return fmt::format("{} must be {} {} (got {})", what, above ? "above" : "at least", bound,
                                   text);
            return {};
        },
        above ? fmt::format("NUMBER > {}", bound) : fmt::format("NUMBER >= {}", bound));
}

CLI::Validator LevelNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            long long value = 0;
            try {
                size_t used = 0;
                value = std::stoll(text, &used);
                if (used != text.size()) return fmt::format("\"{}\" is not a level number", text);
            } catch (const std::exception&) {
                return fmt::format("\"{}\" is not a level number", text);
            }
            if (value < 1) return fmt::format("level {} does not exist: levels are numbered from 1", text);
            return {};
        },
        "LEVEL");
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Inkguard: draw lines, guard the hero."};
    cli.add_flag("--headless", out.headless, "Run without a window (fixed frame time)");
    cli.add_option("--seconds", out.seconds, "Stop after this many seconds of game time")
        ->check(FiniteNumber("--seconds", 0.0, true));
    cli.add_option("--level", out.level,
                   "Play this level; prints \"result: won|lost level=N time=T [death=NAME]\" when its first "
                   "round ends (headless: and exits). A level outside the Level table is refused.")
        ->check(LevelNumber());
    cli.add_option("--data-dir", out.dataDir,
                   "Folder for preferences and the device id (a headless run without it uses a fresh "
                   "temporary folder, never the player's own)");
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
    // Below this a frame adds nothing the clock can hold, and a run would never reach its end.
    cli.add_option("--frame-dt", out.frameDt, "Headless frame time in seconds")
        ->check(FiniteNumber("--frame-dt", Options::kMinFrameDt, false));
    cli.add_option("--seed", out.seed, "Seed of the random generator (with --rate-levels: of the attempts)");
    cli.add_flag(
        "--rate-levels", out.rateLevels,
        "Play simulated attempts of every attempt family (box, ring, spiral, arch, dome, tent, roof, "
        "bridge, walloff, blob, pair, scribble), a local search and the bundled solution shifted "
        "by up to 5 cm on each level headless; print the table and the rules, write "
        "level-ratings.csv and level-ratings.png into --out");
    cli.add_option("--attempts", out.attempts,
                   "With --rate-levels: attempts a level, shared among the families")
        ->check(CLI::Range(1, 100000));
    cli.add_option("--levels", out.levels,
                   "With --rate-levels or --montage: the levels A-B (or one level A)");
    cli.add_option("--out", out.out, "With --rate-levels: the folder for the CSV and the plot (default: .)");
    cli.add_flag(
        "--keep-wins", out.keepWins,
        "With --rate-levels: copy every won attempt's replay into <out>/wins (level-N-I-FAMILY.replay)");
    cli.add_option("--jobs", out.jobs,
                   "With --rate-levels or --montage: runs at once (default: one per core)")
        ->check(CLI::Range(1, 1024));
    cli.add_option("--search-games", out.searchGames,
                   "With --rate-levels: games the local search may play a level")
        ->check(CLI::Range(0, 10000));
    cli.add_option("--shifts", out.shifts,
                   "With --rate-levels: plays of the bundled solution with its strokes shifted up to 5 cm")
        ->check(CLI::Range(0, 10000));
    cli.add_option("--solutions", out.solutions,
                   "With --rate-levels: the folder of level-N.replay (default: tests/e2e/solutions beside "
                   "the assets)");
    cli.add_option("--montage", out.montage, "Write one PNG of every level's start frame, in a grid");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    return std::nullopt;
}

}  // namespace app
