#pragma once
// Builds the engine with every system the game needs, then runs it in a window or headless.

#include "Options.h"

namespace app {

int RunGame(const Options& options);

}  // namespace app
