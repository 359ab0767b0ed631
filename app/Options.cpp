/*
 * Builds the command line on CLI11 and turns each way parsing can end into what main acts on:
 * nullopt to go on, 0 after --help, 2 for a refused argument. ParseOptions binds the flags to
 * fields of `out`, so a flag that is not given leaves its field as it was. Over-long arguments are
 * refused before CLI11 sees them, the validators check numbers during the parse, and CutEchoes
 * shortens what its errors quote.
 */
#include "Options.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/core/EchoText.h"
#if INKGUARD_TOOLS
#include "tools/ToolOptions.h"
#endif

#include <cmath>
#include <iostream>
#include <string>
#include <string_view>

namespace app {
namespace {

// CLI11's PositiveNumber lets "nan" through (and names a 309-digit bound when it refuses).
// `above`: the number must exceed `bound`; else it must be at least `bound`.
CLI::Validator FiniteNumber(const char* what, double bound, bool above) {
    // `what` is kept as a bare pointer until the parse runs, so it has to outlive the validator,
    // as a string literal does. An empty returned string means the value is accepted.
    return CLI::Validator(
        [what, bound, above](std::string& text) -> std::string {
            double value = 0.0;
            size_t used = 0;
            try {
                value = std::stod(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // stod stops at the first character it cannot use: "0.5s" uses 3 of 4 characters and
            // is refused. A number too large for a double throws and ends here as well.
            if (used == 0 || used != text.size())
                return fmt::format("{}: \"{}\" is not a number", what, engine::EchoText(text));
            // This has to come before the bound check, since both comparisons are false for NaN
            // and would let it through.
            if (!std::isfinite(value))
                return fmt::format("{} must be a finite number, not {}", what, engine::EchoText(text));
            if (above ? value <= bound : value < bound)
                return fmt::format("{} must be {} {} (got {})", what, above ? "above" : "at least", bound,
                                   engine::EchoText(text));
            return {};
        },
        above ? fmt::format("NUMBER > {}", bound) : fmt::format("NUMBER >= {}", bound));
}

// Checks only the lower end, since the size of the Level table is not known here. "5x" is refused
// because stoll uses just one of its two characters, and a number too large for long long because
// stoll throws.
CLI::Validator LevelNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            long long value = 0;
            try {
                size_t used = 0;
                value = std::stoll(text, &used);
                if (used != text.size())
                    return fmt::format("\"{}\" is not a level number", engine::EchoText(text));
            } catch (const std::exception&) {
                return fmt::format("\"{}\" is not a level number", engine::EchoText(text));
            }
            if (value < 1)
                return fmt::format("level {} does not exist: levels are numbered from 1",
                                   engine::EchoText(text));
            return {};
        },
        "LEVEL");
}

constexpr size_t kMaxArgumentBytes = 4096;  // PATH_MAX

// No path or value the game takes is longer than a path may be: a longer one is refused before
// anything quotes it back whole.
bool HasOverlongArgument(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        // A length of exactly 4096 bytes still passes; 4097 is refused.
        if (arg.size() > kMaxArgumentBytes) {
            std::cerr << fmt::format(
                "argument {} ({}) is longer than any path or value the game takes ({} bytes)\n", i,
                engine::EchoText(arg), kMaxArgumentBytes);
            return true;
        }
    }
    return false;
}

// CLI11 quotes the offending token whole: cut it as every other echo is.
std::string CutEchoes(std::string message, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg(argv[i]);
        // Short arguments stay as they are. This also skips empty ones, which find would match at
        // every position.
        if (arg.size() <= engine::kEchoLimit) continue;
        const std::string cut = engine::EchoText(arg);
        // The search goes on behind the inserted text, so a replacement is never itself searched.
        for (size_t at = message.find(arg); at != std::string::npos; at = message.find(arg, at + cut.size()))
            message.replace(at, arg.size(), cut);
    }
    return message;
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Inkguard: draw lines, guard the hero."};
    cli.add_flag("--headless", out.game.headless, "Run without a window (fixed frame time)");
    cli.add_option("--seconds", out.game.seconds, "Stop after this many seconds of game time")
        ->check(FiniteNumber("--seconds", 0.0, true));
    cli.add_option("--level", out.game.level,
                   "Play this level; prints \"result: won|lost level=N time=T [death=NAME]\" when its first "
                   "round ends (headless: and exits). A level outside the Level table is refused.")
        ->check(LevelNumber());
    cli.add_option("--data-dir", out.game.dataDir,
                   "Folder for preferences and the device id (a headless run without it uses a fresh "
                   "temporary folder, never the player's own)");
    cli.add_option("--assets", out.game.assetsDir,
                   "Folder holding Resources/ (default: beside the executable)");
    cli.add_option("--screenshot", out.game.screenshot, "Save the last frame as PNG");
    cli.add_option("--check-content", out.checkContent,
                   "Check the Level and Role tables under DIR (a Resources folder), list every fault");
    cli.add_option("--replay", out.game.replay,
                   "Pointer input from a replay file (one event a line: T down|move|up X Y)")
        ->check(CLI::ExistingFile);
    cli.add_option("--record", out.game.record, "Write what the player does to a replay file");
    cli.add_flag("--debug-physics", out.game.debugPhysics, "Draw every collider's outline over the scene");
    cli.add_option("--panel", out.game.panel, "Open a developer panel instead of the game: ads or animation")
        ->check(CLI::IsMember({"ads", "animation"}));
    // Below this a frame adds nothing the clock can hold, and a run would never reach its end.
    cli.add_option("--frame-dt", out.game.frameDt, "Headless frame time in seconds")
        ->check(FiniteNumber("--frame-dt", host::HostOptions::kMinFrameDt, false));
    cli.add_option("--seed", out.game.seed,
                   "Seed of the random generator (with --rate-levels: of the attempts)");
#if INKGUARD_TOOLS
    // The tool flags must be registered before the parse, or CLI11 would refuse them as unknown.
    tools::AddToolFlags(cli, out.tools);
#endif
    if (HasOverlongArgument(argc, argv)) return 2;
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help as a ParseError too, with exit code 0, and cli.exit prints the help
        // text. Its other exit codes are folded into 2, and those messages are printed here so
        // that they can be cut first.
        if (e.get_exit_code() == 0) return cli.exit(e) == 0 ? 0 : 2;  // --help
        const std::string message = CutEchoes(e.what(), argc, argv);
        std::cerr << message << "\nRun with --help for more information.\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
