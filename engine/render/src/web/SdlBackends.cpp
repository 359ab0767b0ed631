#include "engine/render/SdlBackends.h"

#include "SdlHostTable.h"
#include "SdlModuleStamp.h"

namespace engine {

// The browser build links the back ends into the page; they take the host all the same.
const SdlBackends* GetSdlBackends() {
    static const SdlBackends* const backends = [] {
        uint64_t moduleStamp = 0;
        return inkguard_sdl_open(kSdlModuleStamp, &EngineSdlHost(), &moduleStamp);
    }();
    return backends;
}

const SdlBackends* LoadedSdlBackends() {
    return GetSdlBackends();
}

}  // namespace engine
