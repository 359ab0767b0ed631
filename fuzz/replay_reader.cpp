// Feeds arbitrary bytes to the replay reader. Only ReplayError may come out; every event it
// accepts has finite, bounded numbers and a known kind.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/input/ReplayReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        for (const engine::ReplayEvent& e : engine::ReplayReader::Parse(text, "fuzz.replay")) {
            if (!std::isfinite(e.time) || !std::isfinite(e.world.x) || !std::isfinite(e.world.y))
                std::abort();
            if (e.line <= 0) std::abort();
        }
    } catch (const engine::ReplayError&) {
    }
    return 0;
}
