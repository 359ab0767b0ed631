#pragma once
// The engine's back ends over SDL: window and offscreen drawing, picture decoding, the mixer's
// sound, window events and rumble. Natively they are a module of their own (engine/sdl,
// libinkguard-sdl.so beside the executable), loaded the first time one is asked for: a headless
// run that draws nothing and plays no sound never loads SDL and the dozens of libraries it
// brings, which would be most of such a run's start-up. The browser build links them in.
//
// The module links no engine code and the game exports none: the module's one entry point,
// inkguard_sdl_open, takes the few engine functions it calls (SdlHost) and a stamp of the
// interface both were built with, and refuses a game built against another one.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace engine {

class AudioBackend;
class Engine;
class PointerSource;
class RenderTarget;
class Texture;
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

// The engine functions the module calls, lent to it when it is opened.
struct SdlHost {
    void (*log)(LogLevel level, std::string_view line);
    ScreenSize (*screenSize)(const Engine& engine);
    std::shared_ptr<Texture> (*makeTexture)(int width, int height, std::vector<uint8_t> rgba);
    // The texture's pixels, decoded first if they are not yet.
    const std::vector<uint8_t>& (*texturePixels)(const Texture& texture);
    bool (*triangulate)(std::span<const glm::vec2> points, std::vector<int>& out, std::vector<int>& scratch);
    bool (*writeWhole)(const std::filesystem::path& path, std::string_view bytes, std::string* error);
};

// The back ends, loaded on the first call; null, after an error line saying why, when the
// module cannot be loaded (then every later call is null too, without a new line).
const SdlBackends* GetSdlBackends();
// The back ends when something has loaded them already, else null: for what only matters
// once a window is open.
const SdlBackends* LoadedSdlBackends();

}  // namespace engine

// The module's entry point; its C signature never changes. It writes the stamp it was built
// with to `moduleStamp` and, when `gameStamp` is the same, keeps `host` (which must outlive it)
// and returns its back ends; otherwise it returns null and touches nothing else.
extern "C" const engine::SdlBackends* inkguard_sdl_open(uint64_t gameStamp, const engine::SdlHost* host,
                                                        uint64_t* moduleStamp);
