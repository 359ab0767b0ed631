/*
 * Creates window and offscreen render targets through the function table of the SDL back ends, and
 * throws std::runtime_error when that table cannot be had, before any target is made.
 */
#include "engine/render/RenderTarget.h"

#include <stdexcept>

#include "engine/render/SdlBackends.h"

namespace engine {
namespace {
const SdlBackends& Backends() {
    const SdlBackends* sdl = GetSdlBackends();
    if (!sdl) throw std::runtime_error("the SDL back ends are not there (see the log)");
    return *sdl;
}
}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::CreateWindowTarget(const WindowOptions& options) {
    return Backends().windowTarget(options);
}

std::unique_ptr<RenderTarget> RenderTarget::CreateOffscreenTarget(int width, int height) {
    return Backends().offscreenTarget(width, height);
}

}  // namespace engine
