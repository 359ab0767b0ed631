#include <iostream>

#include "GameHost.h"
#include "LevelMontage.h"
#include "LevelRating.h"
#include "Options.h"
#include "config/ContentChecker.h"
#include "engine/render/SdlBackends.h"

namespace {

// What draws (a window, a screenshot, the montage, the rating's plot) needs the SDL module; a
// missing or broken one is said once, by its loader, before anything runs.
bool NeedsSdl(const app::Options& options) {
    return !options.headless || !options.screenshot.empty() || !options.montage.empty() || options.rateLevels;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    if (auto status = app::ParseOptions(argc, argv, options)) return *status;
    if (!options.checkContent.empty()) return game::CheckContent(options.checkContent, std::cout);
    if (NeedsSdl(options) && !engine::GetSdlBackends()) return 2;
    if (options.rateLevels) return app::RateLevels(options, std::cout);
    if (!options.montage.empty()) return app::WriteLevelMontage(options);
    return app::RunGame(options);
}
