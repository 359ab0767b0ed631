/*
 * Lets threads hand work to the main thread. Post adds to one vector under the mutex; Drain swaps
 * it with the empty second one and runs the items in order with the mutex free, so work may post
 * more without a deadlock. Such late work waits for the next Drain.
 */
#include "engine/platform/MainThreadQueue.h"

#include "engine/core/Log.h"

#include <exception>
#include <utility>

namespace engine {

MainThreadQueue::MainThreadQueue(size_t reserve) {
    m_pending.reserve(reserve);
    m_draining.reserve(reserve);
}

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(m_mutex);
    m_pending.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
    // Work that calls Drain itself stops here; going on could swap the vector the outer loop is
    // walking.
    if (m_inDrain) return 0;
    {
        std::lock_guard lock(m_mutex);
        if (m_pending.empty()) return 0;
        std::swap(m_pending, m_draining);
    }
    m_inDrain = true;
    size_t ran = 0;
    for (auto& work : m_draining) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::ErrorF("Queued main-thread work failed: {}", e.what());
        } catch (...) {
            Log::Error("Queued main-thread work failed with an unknown exception");
        }
        ++ran;
    }
    // Captured state is released here, on the main thread; the capacity stays for next time.
    m_draining.clear();
    m_inDrain = false;
    return ran;
}

size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_pending.size();
}

void MainThreadQueue::BeginFrame(float dt) {
    (void)dt;
    Drain();
}

}  // namespace engine
