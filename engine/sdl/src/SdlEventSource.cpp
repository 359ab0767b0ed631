/*
 * Drains SDL's event queue and turns it into pointer and key events, with positions in screen
 * pixels measured from the bottom left. Mouse and touch feed the same pointer: one finger at a
 * time is followed, and its id is remembered between polls. Quit requests and window sizes go
 * straight to the engine instead of into the output list. Mouse positions are scaled from the
 * window's size or its renderer's logical size, while touches arrive normalised and are scaled by
 * the screen alone.
 */
#include "SdlEventSource.h"
#include "Host.h"

#include <SDL.h>

#include <optional>

#include "engine/core/Engine.h"

namespace engine {
namespace {

class SdlEventSource : public PointerSource {
public:
    void Poll(Engine& engine, std::vector<PointerEvent>& out) override {
        // Until the event subsystem has been started there is no queue to read.
        if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
                case SDL_QUIT:
                    engine.RequestQuit();
                    break;
                case SDL_WINDOWEVENT:
                    // A window that draws at a fixed logical size keeps its screen size when resized;
                    // SDL scales the picture, and the pointer with it.
                    if ((ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                         ev.window.event == SDL_WINDOWEVENT_RESIZED) &&
                        !HasLogicalSize(ev.window.windowID))
                        if (Screen* s = engine.GetSystem<Screen>())
                            s->SetSize(ev.window.data1, ev.window.data2);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // Touches arrive as finger events; their synthesized mouse twins are skipped.
                    if (ev.button.button != SDL_BUTTON_LEFT || ev.button.which == SDL_TOUCH_MOUSEID) break;
                    out.push_back(
                        {ev.type == SDL_MOUSEBUTTONDOWN ? PointerEventType::Down : PointerEventType::Up,
                         FromWindow(engine, ev.button.windowID, ev.button.x, ev.button.y)});
                    break;
                case SDL_MOUSEMOTION:
                    if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                    out.push_back({PointerEventType::Move,
                                   FromWindow(engine, ev.motion.windowID, ev.motion.x, ev.motion.y)});
                    break;
                case SDL_FINGERDOWN:
                    if (m_finger) break;  // only the first touch is the pointer
                    m_finger = true;
                    // The id is kept so that moves and the release of other fingers can be told
                    // apart from this one.
                    m_fingerId = ev.tfinger.fingerId;
                    out.push_back(
                        {PointerEventType::Down, FromNormalized(engine, ev.tfinger.x, ev.tfinger.y)});
                    break;
                case SDL_FINGERMOTION:
                    if (m_finger && ev.tfinger.fingerId == m_fingerId)
                        out.push_back(
                            {PointerEventType::Move, FromNormalized(engine, ev.tfinger.x, ev.tfinger.y)});
                    break;
                case SDL_FINGERUP:
                    // Once the followed finger lifts, other fingers still on the glass stay
                    // ignored; the next finger to go down becomes the pointer.
                    if (!m_finger || ev.tfinger.fingerId != m_fingerId) break;
                    m_finger = false;
                    out.push_back({PointerEventType::Up, FromNormalized(engine, ev.tfinger.x, ev.tfinger.y)});
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (ev.key.repeat) break;  // held keys repeat; the key went down once
                    // Keys without a counterpart in Key are dropped. Key events carry an empty
                    // position.
                    if (const std::optional<Key> key = FromSdl(ev.key.keysym.sym))
                        out.push_back(
                            {ev.type == SDL_KEYDOWN ? PointerEventType::KeyDown : PointerEventType::KeyUp,
                             {},
                             *key});
                    break;
                default:
                    break;
            }
        }
    }

private:
    static std::optional<Key> FromSdl(SDL_Keycode sym) {
        switch (sym) {
            case SDLK_ESCAPE:
                return Key::Escape;
            case SDLK_RETURN:
                return Key::Return;
            case SDLK_SPACE:
                return Key::Space;
            case SDLK_BACKSPACE:
                return Key::Backspace;
            case SDLK_TAB:
                return Key::Tab;
            case SDLK_LEFT:
                return Key::Left;
            case SDLK_RIGHT:
                return Key::Right;
            case SDLK_UP:
                return Key::Up;
            case SDLK_DOWN:
                return Key::Down;
            default:
                break;
        }
        // SDL's letter and digit codes are consecutive, so the distance from the first one is
        // enough: SDLK_c gives Key::A + 2. This needs Key to list its letters and digits
        // consecutively and in the same order.
        if (sym >= SDLK_a && sym <= SDLK_z)
            return static_cast<Key>(static_cast<int>(Key::A) + (sym - SDLK_a));
        if (sym >= SDLK_0 && sym <= SDLK_9)
            return static_cast<Key>(static_cast<int>(Key::Num0) + (sym - SDLK_0));
        return std::nullopt;
    }

    // SDL reports the pointer in logical pixels already when the window's renderer has a logical
    // size; scaling again would put every press twice as far from the corner.
    static bool HasLogicalSize(Uint32 windowId, int* w = nullptr, int* h = nullptr) {
        // An unknown window or one without a renderer leaves both sizes at 0 and gives false. The
        // out parameters are written even then, so a caller's earlier values are lost.
        SDL_Window* win = SDL_GetWindowFromID(windowId);
        SDL_Renderer* renderer = win ? SDL_GetRenderer(win) : nullptr;
        int lw = 0, lh = 0;
        if (renderer) SDL_RenderGetLogicalSize(renderer, &lw, &lh);
        if (w) *w = lw;
        if (h) *h = lh;
        return lw > 0 && lh > 0;
    }

    // Window coordinates (top-left origin) to screen pixels, bottom-left origin.
    static glm::vec2 FromWindow(const Engine& engine, Uint32 windowId, int x, int y) {
        const ScreenSize screen = Host().screenSize(engine);
        int w = screen.width, h = screen.height;
        // Without a logical size w and h come back as 0, and the window's own size replaces them.
        // If the window is gone too, they stay 0 and the next line avoids dividing by them.
        if (!HasLogicalSize(windowId, &w, &h))
            if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &w, &h);
        if (w <= 0 || h <= 0) return {static_cast<float>(x), static_cast<float>(screen.height - y)};
        const float sx = static_cast<float>(screen.width) / static_cast<float>(w);
        const float sy = static_cast<float>(screen.height) / static_cast<float>(h);
        // For a 400x300 window on an 800x600 screen, the point (100, 75) has a scale of 2 both
        // ways and becomes (200, 600 - 150) = (200, 450).
        return {static_cast<float>(x) * sx, static_cast<float>(screen.height) - static_cast<float>(y) * sy};
    }
    static glm::vec2 FromNormalized(const Engine& engine, float x, float y) {
        const ScreenSize screen = Host().screenSize(engine);
        // Touch positions run from 0 to 1 with y downwards: (0.25, 0.25) on an 800x600 screen
        // becomes (200, 450).
        return {x * static_cast<float>(screen.width), (1.0f - y) * static_cast<float>(screen.height)};
    }

    // m_fingerId means something only while m_finger is true.
    bool m_finger = false;
    SDL_FingerID m_fingerId = 0;
};

}  // namespace

std::unique_ptr<PointerSource> OpenSdlEventSource() {
    return std::make_unique<SdlEventSource>();
}

}  // namespace engine
