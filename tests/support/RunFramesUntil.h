#pragma once
// Steps a whole game frame by frame until a condition holds, for at most `seconds` of frames.

#include "engine/core/Engine.h"

namespace engine::test {

template <class Done>
bool RunFramesUntil(engine::Engine& engine, Done done, float seconds, float frame = 1.0f / 60.0f) {
    for (int i = 0; i < static_cast<int>(seconds / frame); ++i) {
        if (done()) return true;
        engine.Frame(frame);
    }
    return done();
}

}  // namespace engine::test
