/*
 * Asks the SDL back ends for a pointer source that the caller then owns, throwing when there are
 * none.
 */
#include "engine/input/SdlEventSource.h"

#include <stdexcept>

#include "engine/render/SdlBackends.h"

namespace engine {

std::unique_ptr<PointerSource> MakeSdlEventSource() {
    const SdlBackends* sdl = GetSdlBackends();
    if (!sdl) throw std::runtime_error("the SDL back ends are not there (see the log)");
    return sdl->eventSource();
}

}  // namespace engine
