// What the module hands over to the engine (see engine/platform/SdlBackends.h).

#include "engine/platform/SdlBackends.h"

#include "ImageDecoder.h"
#include "MixerBackend.h"
#include "OffscreenTarget.h"
#include "Rumble.h"
#include "SdlEventSource.h"
#include "WindowTarget.h"

namespace engine {
namespace {

std::unique_ptr<RenderTarget> MakeWindow(const WindowOptions& options) {
    return std::make_unique<WindowTarget>(options);
}

std::unique_ptr<RenderTarget> MakeOffscreen(int width, int height) {
    return std::make_unique<OffscreenTarget>(width, height);
}

// Filled by position, so the entries must follow the order in which SdlBackends declares its
// members.
constexpr SdlBackends kBackends{&MakeWindow,         &MakeOffscreen, &DecodeImageFile, &OpenMixerBackend,
                                &OpenSdlEventSource, &OpenRumble,    &Rumble,          &CloseRumble};

}  // namespace
}  // namespace engine

// C linkage keeps the symbol name unmangled, so it can be looked up by this exact name. The table
// is static, so the caller must not free it.
extern "C" const engine::SdlBackends* inkguard_sdl_backends() {
    return &engine::kBackends;
}
