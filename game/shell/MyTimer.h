#pragma once
// One frame-driven timer: fires its callback every `interval` seconds of frame time, `loop`
// times (negative: without end; 0: never).

#include <cstdint>

#include "shell/Handlers.h"

namespace game {

class MyTimer {
public:
    MyTimer() = default;
    MyTimer(TimerHandler callback, float interval, int32_t loop, bool isStop);

    // Advances the timer by one frame; true when it is finished and leaves its manager's list.
    bool Tick(float deltaTime);

    // Remaining firings; counts down when positive, never changes when negative.
    int32_t loop = 0;
    float interval = 0.0f;
    // Finished: leaves the list at the next step (unless paused).
    bool isDelete = false;
    // Paused: no time accumulates, nothing fires, it does not leave the list.
    bool isStop = false;
    TimerHandler callback;
    // Time since registration or since the last firing.
    float _timer = 0.0f;
};

}  // namespace game
