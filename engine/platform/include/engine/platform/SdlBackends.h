#pragma once
// The engine's back ends over SDL: window and offscreen drawing, picture decoding, the mixer's
// sound, window events and rumble. Natively they are a module of their own (engine/sdl), loaded
// the first time one is asked for: a headless run that draws nothing and plays no sound never
// loads SDL and the dozens of libraries it brings, which would be most of such a run's start-up.
// The browser build links them in.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend;
class PointerSource;
class RenderTarget;
struct WindowOptions;

struct SdlBackends {
    // Throws std::runtime_error with SDL's message when the window cannot be opened.
    std::unique_ptr<RenderTarget> (*windowTarget)(const WindowOptions& options);
    // Throws std::runtime_error when the image or its renderer cannot be made.
    std::unique_ptr<RenderTarget> (*offscreenTarget)(int width, int height);
    // The picture in `file` as RGBA rows from the top; empty, after an error line naming the
    // file, when it cannot be read.
    std::vector<uint8_t> (*decodeImage)(const std::string& file, int& width, int& height);
    // Empty, with the reason in `whyNot`, when the audio device does not open.
    std::unique_ptr<AudioBackend> (*openMixer)(std::string& whyNot);
    std::unique_ptr<PointerSource> (*eventSource)();
    // The first rumble device of a session with a window, or null; rumble for `ms`; close it.
    void* (*openRumble)();
    void (*rumble)(void* device, int ms);
    void (*closeRumble)(void* device);
};

// The back ends, loaded on the first call; null, after an error line saying why, when the
// module cannot be loaded (then every later call is null too, without a new line).
const SdlBackends* GetSdlBackends();
// The back ends when something has loaded them already, else null: for what only matters
// once a window is open.
const SdlBackends* LoadedSdlBackends();

}  // namespace engine

// What the module hands over; the browser build links it in.
extern "C" const engine::SdlBackends* inkguard_sdl_backends();
