/*
 * Gives the painter an in-memory surface and a software renderer that draws into it. The two live
 * and die as a pair: the renderer is destroyed before the surface, and a new size means a new
 * pair. Construction and Resize follow the same order, attaching the renderer first and then
 * switching on kept scaled pictures and direct flat drawing. CaptureFrame copies the surface into
 * a texture made by the host.
 */
#include "OffscreenTarget.h"
#include "Host.h"

#include <stdexcept>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

namespace {
SDL_Surface* MakeSurface(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("Offscreen target: size must be positive, got " + std::to_string(width) +
                                    "x" + std::to_string(height));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s)
        throw std::runtime_error(std::string("Offscreen target: cannot create the image: ") + SDL_GetError());
    return s;
}
}  // namespace

OffscreenTarget::OffscreenTarget(int width, int height) : m_surface(MakeSurface(width, height)) {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(m_surface);
    if (!r) {
        // The destructor doesn't run when a constructor throws, so the surface has to be freed
        // here.
        SDL_FreeSurface(m_surface);
        throw std::runtime_error(std::string("Offscreen target: cannot create the renderer: ") +
                                 SDL_GetError());
    }
    Attach(r, width, height, m_surface->format->format);
    KeepScaledPictures();
    // This must follow Attach, which resets the flat target to null.
    DrawFlatInto(m_surface);
}

OffscreenTarget::~OffscreenTarget() {
    // The renderer goes in the base destructor; it only borrows the surface, which must outlive it.
    // Destroy them in order here instead.
    DestroyRendererNow();
    SDL_FreeSurface(m_surface);
}

void OffscreenTarget::Resize(int width, int height) {
    if (width == GetWidth() && height == GetHeight()) return;
    // The software renderer draws into one fixed surface: start over with a new pair.
    DestroyRendererNow();
    SDL_FreeSurface(m_surface);
    m_surface = MakeSurface(width, height);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(m_surface);
    if (!r)
        throw std::runtime_error(std::string("Offscreen target: cannot create the renderer: ") +
                                 SDL_GetError());
    Attach(r, width, height, m_surface->format->format);
    KeepScaledPictures();
    DrawFlatInto(m_surface);
    // The new surface holds no drawn frame, so CaptureFrame returns null until the next EndFrame.
    m_hasFrame = false;
}

std::shared_ptr<Texture> OffscreenTarget::CaptureFrame() {
    if (!m_hasFrame) return nullptr;
    const int w = m_surface->w, h = m_surface->h;
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    SDL_LockSurface(m_surface);
    for (int y = 0; y < h; ++y) {
        // Rows are found by pitch, which may be larger than the w * 4 bytes of pixels copied from
        // each.
        const auto* row =
            static_cast<const uint8_t*>(m_surface->pixels) + static_cast<size_t>(y) * m_surface->pitch;
        std::copy(row, row + static_cast<size_t>(w) * 4, px.begin() + static_cast<size_t>(y) * w * 4);
    }
    SDL_UnlockSurface(m_surface);
    return Host().makeTexture(w, h, std::move(px));
}

}  // namespace engine
