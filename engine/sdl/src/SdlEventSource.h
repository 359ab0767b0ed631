#pragma once
// The program's one SDL event pump (see engine/input/SdlEventSource.h).

#include <memory>

#include "engine/input/PointerEvent.h"

namespace engine {

std::unique_ptr<PointerSource> OpenSdlEventSource();

}  // namespace engine
