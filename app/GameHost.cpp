/*
 * Starts the game and runs it to its end: finds the assets, gives an engine its systems, builds
 * the start scene and then steps frames. The systems go in before the scene is built. The result
 * is 2 when no assets are found and otherwise 0, once a quit is requested or the time limit is
 * reached.
 */
#include "GameHost.h"

#include <iostream>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetsLocator.h"
#include "engine/platform/Device.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/render/Screen.h"
#include "shell/Globals.h"
#include "shell/StartScene.h"

namespace app {
namespace {

// Runs frames until the time is up or the program is asked to quit.
int RunFrames(engine::Engine& engine, const Options& options) {
    const float dt = options.frameDt;
    const double limit = options.seconds.value_or(-1.0);
    while (!engine.IsQuitRequested()) {
        // The check comes before the frame, so a limit of 0 runs none; -1 stands for no limit. The
        // 1e-9 keeps a clock that rounding left a hair under the limit from buying one more frame.
        if (limit >= 0.0 && engine.GetTime().time + 1e-9 >= limit) break;
        engine.Frame(dt);
    }
    return 0;
}

}  // namespace

int RunGame(const Options& options) {
    const auto assets = engine::AssetsLocator::Locate(options.assetsDir);
    if (!assets) return 2;  // the locator has said where it looked
    engine::EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    engine::Engine engine(engineOptions);
    engine.EmplaceSystem<engine::MainThreadQueue>();
    engine.EmplaceSystem<engine::Screen>();
    engine.EmplaceSystem<engine::Resources>(*assets);
    if (options.dataDir.empty()) {
        engine.EmplaceSystem<engine::Preferences>();
        engine.EmplaceSystem<engine::Device>();
    } else {
        engine.EmplaceSystem<engine::Preferences>(options.dataDir);
        engine.EmplaceSystem<engine::Device>(options.dataDir);
    }
    game::BuildStartScene(engine);
    const int status = RunFrames(engine, options);
    return status;
}

}  // namespace app
