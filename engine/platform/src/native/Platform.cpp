#include "engine/platform/Platform.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <random>
#include <thread>

namespace engine {

void RunFrameLoop(const std::function<bool(float dt)>& frame) {
    using Clock = std::chrono::steady_clock;
    // At most 60 frames a second: a phone's battery and a laptop's fan both notice an
    // uncapped loop. The window's renderer may also wait for the display; then this never sleeps.
    constexpr auto kFrame = std::chrono::microseconds(16667);
    auto last = Clock::now();
    auto next = last + kFrame;
    for (;;) {
        const auto now = Clock::now();
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        last = now;
        if (!frame(dt)) return;
        const auto after = Clock::now();
        if (after < next)
            std::this_thread::sleep_until(next);
        else
            next = after;  // late: start the pace again from here instead of racing to catch up
        next += kFrame;
    }
}

bool PlatformHasThreads() {
    return true;
}

void PersistStorage() {}

bool PlatformVibrate(int) {
    return false;
}

void FillSecureRandom(uint8_t* bytes, size_t count) {
    size_t got = 0;
    while (got < count) {
        const ssize_t n = getrandom(bytes + got, count - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        got += static_cast<size_t>(n);
    }
    if (got == count) return;
    // Kernels without getrandom: std::random_device reads the same system source.
    std::random_device rd;
    for (size_t i = got; i < count; ++i) bytes[i] = static_cast<uint8_t>(rd());
}

}  // namespace engine
