#include "shell/MyTimer.h"

#include <utility>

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
        // The callback may end its timer early or keep it alive.
        callback(*this);
        return isDelete;
    }
    return isDelete;
}

}  // namespace game
