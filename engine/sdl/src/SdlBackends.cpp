// What the module hands over to the engine (see engine/render/SdlBackends.h).

#include "engine/render/SdlBackends.h"
#include "Host.h"

#include "ImageDecoder.h"
#include "MixerBackend.h"
#include "OffscreenTarget.h"
#include "Rumble.h"
#include "SdlEventSource.h"
#include "SdlModuleStamp.h"
#include "WindowTarget.h"

namespace engine {
namespace {

std::unique_ptr<RenderTarget> MakeWindow(const WindowOptions& options) {
    return std::make_unique<WindowTarget>(options);
}

std::unique_ptr<RenderTarget> MakeOffscreen(int width, int height) {
    return std::make_unique<OffscreenTarget>(width, height);
}

// The initialisers are positional, so their order has to match the members of SdlBackends.
constexpr SdlBackends kBackends{&MakeWindow,         &MakeOffscreen, &DecodeImageFile, &OpenMixerBackend,
                                &OpenSdlEventSource, &OpenRumble,    &Rumble,          &CloseRumble};

}  // namespace
}  // namespace engine

extern "C" __attribute__((visibility("default"))) const engine::SdlBackends* inkguard_sdl_open(
    uint64_t gameStamp, const engine::SdlHost* host, uint64_t* moduleStamp) {
    // The stamp is written before the check, so a caller that gets null can still read which stamp
    // this module carries.
    if (moduleStamp) *moduleStamp = engine::kSdlModuleStamp;
    if (gameStamp != engine::kSdlModuleStamp || !host) return nullptr;
    // Only the address is kept, so the host's table must stay alive for as long as the module is
    // used.
    engine::SetHost(*host);
    return &engine::kBackends;
}
