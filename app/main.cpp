#include <iostream>

#include "Options.h"
#include "config/ContentChecker.h"
#include "engine/render/SdlBackends.h"
#include "host/GameHost.h"
#if INKGUARD_TOOLS
#include "tools/LevelMontage.h"
#include "tools/LevelRating.h"
#endif

namespace {

// What draws (a window, a screenshot, the montage, the rating's plot) needs the SDL module; a
// missing or broken one is said once, by its loader, before anything runs.
bool NeedsSdl(const app::Options& options) {
#if INKGUARD_TOOLS
    if (!options.tools.montage.empty() || options.tools.rateLevels) return true;
#endif
    return !options.game.headless || !options.game.screenshot.empty();
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    if (auto status = app::ParseOptions(argc, argv, options)) return *status;
    if (!options.checkContent.empty()) return game::CheckContent(options.checkContent, std::cout);
    if (NeedsSdl(options) && !engine::GetSdlBackends()) return 2;
#if INKGUARD_TOOLS
    if (options.tools.rateLevels) return tools::RateLevels(options.game, options.tools, std::cout);
    if (!options.tools.montage.empty()) return tools::WriteLevelMontage(options.game, options.tools);
#endif
    return host::RunGame(options.game);
}
