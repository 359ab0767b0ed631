/*
 * Opens a window with a renderer and draws each frame in two stages: BeginFrame points the
 * renderer at a canvas texture, and Finish copies that canvas to the window and presents it. The
 * canvas outlives the present, which lets CaptureFrame read the last frame back. Changing the
 * logical size replaces the canvas and forgets the frame it held.
 */
#include "WindowTarget.h"
#include "Host.h"

#include <stdexcept>

#include "engine/render/Texture.h"

namespace engine {

WindowTarget::WindowTarget(const WindowOptions& o) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("Window: cannot start video: ") + SDL_GetError());
    m_videoStarted = true;
    m_window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                o.windowWidth, o.windowHeight, SDL_WINDOW_RESIZABLE);
    if (!m_window) {
        // The message is copied before cleanup, which could overwrite SDL's error. A constructor
        // that throws gets no destructor call, so what was started is undone by hand.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Window: cannot open the window: " + error);
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (o.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* r = SDL_CreateRenderer(m_window, -1, flags);
    // The software renderer is a fallback and is asked for without vsync, whatever the options
    // say.
    if (!r) r = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!r) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Window: cannot create a renderer: " + error);
    }
    Attach(r, o.logicalWidth, o.logicalHeight, SDL_PIXELFORMAT_ABGR8888);  // the canvas's format
    MakeCanvas(o.logicalWidth, o.logicalHeight);
}

// Goes from dependent to owner: the canvas belongs to the renderer, and the renderer to the
// window.
WindowTarget::~WindowTarget() {
    if (m_canvas) SDL_DestroyTexture(m_canvas);
    DestroyRendererNow();
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowTarget::MakeCanvas(int width, int height) {
    // Checked first, so a bad size leaves the current canvas intact.
    if (width <= 0 || height <= 0) throw std::invalid_argument("Window: logical size must be positive");
    if (m_canvas) SDL_DestroyTexture(m_canvas);
    m_canvas =
        SDL_CreateTexture(GetRenderer(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!m_canvas)
        throw std::runtime_error(std::string("Window: cannot create the canvas: ") + SDL_GetError());
    // Pointer events arrive in logical pixels, like the drawing.
    SDL_RenderSetLogicalSize(GetRenderer(), width, height);
    SetDrawingSize(width, height);
    // The new canvas holds no picture yet, so CaptureFrame returns null until this is set again.
    m_hasFrame = false;
}

void WindowTarget::Resize(int width, int height) {
    if (width == GetWidth() && height == GetHeight()) return;
    MakeCanvas(width, height);
}

void WindowTarget::BeginFrame(Color clear, const WorldView& view) {
    // Must come before the base class starts the frame, so that its clear and drawing land on the
    // canvas.
    SDL_SetRenderTarget(GetRenderer(), m_canvas);
    SdlPainter::BeginFrame(clear, view);
}

void WindowTarget::Finish() {
    SDL_Renderer* r = GetRenderer();
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    // Paints the bars the canvas leaves free: a 720x1280 canvas in a 1000x1280 window has 140
    // pixels on each side.
    SDL_RenderClear(r);
    SDL_RenderCopy(r, m_canvas, nullptr, nullptr);
    SDL_RenderPresent(r);
}

// Belongs between frames: it leaves the window as the render target, so drawing that followed in
// the same frame would miss the canvas.
std::shared_ptr<Texture> WindowTarget::CaptureFrame() {
    if (!m_hasFrame) return nullptr;
    SDL_Renderer* r = GetRenderer();
    std::vector<uint8_t> px(static_cast<size_t>(GetWidth()) * static_cast<size_t>(GetHeight()) * 4);
    SDL_SetRenderTarget(r, m_canvas);
    const int rc = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(), GetWidth() * 4);
    SDL_SetRenderTarget(r, nullptr);
    if (rc != 0) {
        HostLog::ErrorF("Window: cannot read the frame back: {}", SDL_GetError());
        return nullptr;
    }
    return Host().makeTexture(GetWidth(), GetHeight(), std::move(px));
}

}  // namespace engine
