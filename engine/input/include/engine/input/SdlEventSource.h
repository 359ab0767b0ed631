#pragma once
// The program's one SDL event pump: the primary pointer from mouse and touch events, window
// close -> Engine::RequestQuit(), window resize -> Screen::SetSize. Add it to Input when a
// window is open; the window back end never polls events itself.

#include <memory>

#include "engine/input/PointerEvent.h"

namespace engine {

std::unique_ptr<PointerSource> MakeSdlEventSource();

}  // namespace engine
