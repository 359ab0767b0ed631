/*
 * Registers the command-line options of the level rating and montage tools on a CLI11 app, which
 * writes the parsed values straight into the caller's options struct.
 */
#include "tools/ToolOptions.h"

#include <CLI/CLI.hpp>

namespace tools {

// CLI11 keeps references to the fields of out, so out must stay alive and in place until parsing
// is done. An option that is not given leaves its field as the caller set it.
void AddToolFlags(CLI::App& cli, ToolOptions& out) {
    cli.add_flag(
        "--rate-levels", out.rateLevels,
        "Play simulated attempts of every attempt family (box, ring, spiral, arch, dome, tent, roof, "
        "bridge, walloff, blob, pair, scribble), a local search and the bundled solution shifted "
        "by up to 5 cm on each level headless; print the table and the rules, write "
        "level-ratings.csv and level-ratings.png into --out");
    // Range includes both ends: 1 passes, while 0 makes parsing fail.
    cli.add_option("--attempts", out.attempts,
                   "With --rate-levels: attempts a level, shared among the families")
        ->check(CLI::Range(1, 100000));
    cli.add_option("--levels", out.levels,
                   "With --rate-levels or --montage: the levels A-B (or one level A)");
    cli.add_option("--out", out.out, "With --rate-levels: the folder for the CSV and the plot (default: .)");
    // No needs() ties this to --rate-levels, so giving it alone still parses.
    cli.add_flag(
        "--keep-wins", out.keepWins,
        "With --rate-levels: copy every won attempt's replay into <out>/wins (level-N-I-FAMILY.replay)");
    cli.add_option("--jobs", out.jobs,
                   "With --rate-levels or --montage: runs at once (default: one per core)")
        ->check(CLI::Range(1, 1024));
    // Unlike --attempts, 0 is accepted here and for --shifts.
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
}

}  // namespace tools
