#include "engine/render/RenderTarget.h"

#include "OffscreenTarget.h"
#include "WindowTarget.h"

namespace engine {

std::unique_ptr<RenderTarget> RenderTarget::CreateWindowTarget(const WindowOptions& options) {
    return std::make_unique<WindowTarget>(options);
}

std::unique_ptr<RenderTarget> RenderTarget::CreateOffscreenTarget(int width, int height) {
    return std::make_unique<OffscreenTarget>(width, height);
}

}  // namespace engine
