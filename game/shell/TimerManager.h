#pragma once
// Calls functions after an interval, a number of times or without end. It has no clock of its
// own: Globals' update event steps it once per frame.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "shell/Handlers.h"
#include "shell/ManagerBase.h"
#include "shell/MyTimer.h"

namespace game {

class TimerManager : public ManagerBase {
public:
    TimerManager() = default;

    int Count() const { return static_cast<int>(_timerList.size()); }

    // Empty list, stopped, subscribed to Globals' update.
    void Init() override;
    // Unsubscribes from Globals' update; the timers stay.
    void Depose() override;

    // Appends a running timer; the handle serves RemoveTimer and lets the caller pause it.
    std::shared_ptr<MyTimer> Regist(TimerHandler callback, float interval, int32_t loop);
    // Fires once.
    std::shared_ptr<MyTimer> Regist(TimerHandler callback, float interval);
    // Appends the given timer as it is (loop, pause and accumulated time included).
    void Regist(std::shared_ptr<MyTimer> timer);

    void RemoveTimer(const MyTimer& timer);
    // Every timer whose callback is equal to `callback`.
    void RemoveTimer(const TimerHandler& callback);
    void RemoveAllTimer();

    void Play() { _isStop = false; }
    void Stop() { _isStop = true; }
    bool IsStopped() const { return _isStop; }

    // The per-frame step: ticks every timer once, from the last registered to the first.
    void Update(float deltaTime);

    const std::vector<std::shared_ptr<MyTimer>>& GetTimers() const { return _timerList; }

private:
    void EraseAt(size_t position);

    bool _isStop = true;
    std::vector<std::shared_ptr<MyTimer>> _timerList;
    // While a step walks the list: how many timers at the front are still to be ticked. The
    // walk always moves down from there, so removals from callbacks keep it exact.
    size_t m_unticked = 0;
    bool m_walking = false;
};

}  // namespace game
