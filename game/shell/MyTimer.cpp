#include "shell/MyTimer.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace game {

MyTimer::MyTimer(TimerHandler callback_, float interval_, int32_t loop_, bool isStop_)
    : loop(loop_), interval(interval_), isStop(isStop_), callback(std::move(callback_)) {}

bool MyTimer::Tick(float deltaTime) {
    if (isStop) return false;
    if (isDelete) return true;
    if (loop == 0) return false;
    _timer += deltaTime;
    if (_timer < interval) return false;
    // The excess over the interval is dropped: one firing per step at most.
    _timer = 0.0f;
    if (loop > 0) {
        --loop;
        if (loop == 0) isDelete = true;
    }
    if (callback) {
        // The callback may end its timer early or keep it alive. What it throws ends only this
        // firing: the timer counts it as fired and the other timers go on.
        try {
            callback(*this);
        } catch (const std::exception& e) {
            engine::Log::ErrorF("MyTimer: the callback failed: {}", e.what());
        } catch (...) {
            engine::Log::Error("MyTimer: the callback failed: unknown exception");
        }
        return isDelete;
    }
    return isDelete;
}

}  // namespace game
