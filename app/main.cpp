/*
 * Picks one mode from the command line and returns its result as the exit status; when several are
 * set, content checking wins over rating, then the montage, then the game.
 */
#include <iostream>

#include "GameHost.h"
#include "LevelMontage.h"
#include "LevelRating.h"
#include "Options.h"
#include "config/ContentChecker.h"

int main(int argc, char** argv) {
    app::Options options;
    // A status from parsing ends the program before a mode starts.
    if (auto status = app::ParseOptions(argc, argv, options)) return *status;
    if (!options.checkContent.empty()) return game::CheckContent(options.checkContent, std::cout);
    if (options.rateLevels) return app::RateLevels(options, std::cout);
    if (!options.montage.empty()) return app::WriteLevelMontage(options);
    return app::RunGame(options);
}
