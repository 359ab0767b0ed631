#include "engine/platform/Platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <unistd.h>

#include <algorithm>

namespace engine {
namespace {

struct Loop {
    std::function<bool(float)> frame;
    double lastMs = 0.0;
};

void Tick(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    const double now = emscripten_get_now();
    const float dt = loop->lastMs == 0.0 ? 1.0f / 60.0f
                                         : std::min(static_cast<float>((now - loop->lastMs) / 1000.0), 0.1f);
    loop->lastMs = now;
    if (!loop->frame(dt)) emscripten_cancel_main_loop();
}

}  // namespace

void RunFrameLoop(const std::function<bool(float dt)>& frame) {
    // The loop outlives this call: the page calls Tick on every animation frame. The caller's
    // stack does not survive (an unwinding exception would restore it), so the loop keeps the
    // frame function, and what it owns, itself.
    static Loop loop;
    loop.frame = frame;
    loop.lastMs = 0.0;
    emscripten_set_main_loop_arg(&Tick, &loop, 0, 0);
}

bool PlatformHasThreads() {
    return false;
}

// The JavaScript inside EM_ASM is not C++: keep the formatter's hands off it.
// clang-format off
void PersistStorage() {
    // The page mounted the save folder on IndexedDB; page.js copies what changed to it, one copy
    // at a time (the browser warns of overlapping ones and may interleave them).
    EM_ASM({
        if (typeof Module !== 'undefined' && Module.inkguardStorage) Module.inkguardStorage.request();
    });
}

bool PlatformVibrate(int milliseconds) {
    return EM_ASM_INT({
        if (typeof navigator === 'undefined' || !navigator.vibrate) return 0;
        navigator.vibrate($0);
        return 1;
    }, milliseconds) != 0;
}
// clang-format on

void FillSecureRandom(uint8_t* bytes, size_t count) {
    // getentropy reads the browser's crypto.getRandomValues, at most 256 bytes a call.
    while (count > 0) {
        const size_t n = count < 256 ? count : 256;
        if (getentropy(bytes, n) != 0) break;
        bytes += n;
        count -= n;
    }
}

}  // namespace engine
