#pragma once
// Builds the engine with every system the game needs, then runs it in a window or headless.

#include <functional>

#include "host/HostOptions.h"

namespace engine {
class Engine;
}

namespace host {

// Called after every headless frame (the benchmarks watch the frames through it).
using FrameObserver = std::function<void(engine::Engine&)>;

int RunGame(const HostOptions& options, const FrameObserver& afterFrame = {});

}  // namespace host
