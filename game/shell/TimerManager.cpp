/*
 * Keeps timers in registration order and ticks them back to front when Globals raises its update
 * event, dropping each one whose Tick returns true. Init leaves the manager stopped, so nothing
 * ticks until Play. Callbacks may register or remove timers during a step, because m_unticked
 * marks the front part still to be ticked.
 */
#include "shell/TimerManager.h"

#include <algorithm>
#include <utility>

#include "shell/Globals.h"

namespace game {

void TimerManager::Init() {
    _isStop = true;
    _timerList.clear();
    Globals::Instance().update += FloatValueHandler::Connect<&TimerManager::Update>(this);
}

void TimerManager::Depose() {
    Globals::Instance().update -= FloatValueHandler::Connect<&TimerManager::Update>(this);
}

std::shared_ptr<MyTimer> TimerManager::Regist(TimerHandler callback, float interval, int32_t loop) {
    auto timer = std::make_shared<MyTimer>(std::move(callback), interval, loop, false);
    _timerList.push_back(timer);
    return timer;
}

std::shared_ptr<MyTimer> TimerManager::Regist(TimerHandler callback, float interval) {
    return Regist(std::move(callback), interval, 1);
}

void TimerManager::Regist(std::shared_ptr<MyTimer> timer) {
    if (timer) _timerList.push_back(std::move(timer));
}

void TimerManager::EraseAt(size_t position) {
    // Removing an unticked timer shifts those behind it down by one: with m_unticked 3, erasing
    // position 1 leaves 2, so the next tick still reaches the timer that was at index 2.
    if (m_walking && position < m_unticked) --m_unticked;
    _timerList.erase(_timerList.begin() + static_cast<std::ptrdiff_t>(position));
}

void TimerManager::RemoveTimer(const MyTimer& timer) {
    for (size_t i = 0; i < _timerList.size(); ++i) {
        if (_timerList[i].get() == &timer) {
            EraseAt(i);
            return;
        }
    }
}

void TimerManager::RemoveTimer(const TimerHandler& callback) {
    // Runs backwards so that an erase never shifts an entry not yet compared.
    for (size_t i = _timerList.size(); i-- > 0;)
        if (_timerList[i]->callback == callback) EraseAt(i);
}

void TimerManager::RemoveAllTimer() {
    _timerList.clear();
    // Ends a running walk, whose loop would otherwise index into the emptied list.
    m_unticked = 0;
}

void TimerManager::Update(float deltaTime) {
    if (_isStop || m_walking) return;
    m_walking = true;
    // Timers registered by callbacks land behind this front part and get their first tick in the
    // next step.
    m_unticked = _timerList.size();
    while (m_unticked > 0) {
        --m_unticked;
        // Held here so a callback that removes its own timer does not end it mid-call.
        std::shared_ptr<MyTimer> timer = _timerList[m_unticked];
        if (!timer->Tick(deltaTime)) continue;
        // The ticked timer sits right behind the unticked front unless a callback removed it.
        if (m_unticked < _timerList.size() && _timerList[m_unticked] == timer)
            _timerList.erase(_timerList.begin() + static_cast<std::ptrdiff_t>(m_unticked));
    }
    m_walking = false;
}

}  // namespace game
