#include "engine/platform/SdlBackends.h"

namespace engine {

// The browser build links the back ends into the page.
const SdlBackends* GetSdlBackends() {
    return inkguard_sdl_backends();
}

const SdlBackends* LoadedSdlBackends() {
    return inkguard_sdl_backends();
}

}  // namespace engine
