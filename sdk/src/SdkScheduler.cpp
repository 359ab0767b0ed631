/*
 * Keeps delayed work in a heap and passes it to the main-thread queue when its time comes; the
 * work itself never runs here. After fills the heap, and either the worker in Run or a caller of
 * Advance empties it, depending on the mode. The mutex guards the heap, the manual clock and the
 * stop flag, and is released before anything is posted.
 */
#include "sdk/SdkScheduler.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/platform/MainThreadQueue.h"

namespace sdk {

SdkScheduler::SdkScheduler(engine::MainThreadQueue& queue, SchedulerMode mode)
    : m_queue(queue), m_mode(mode), m_start(std::chrono::steady_clock::now()) {
    if (m_mode == SchedulerMode::RealTime) m_worker = std::thread([this] { Run(); });
}

SdkScheduler::~SdkScheduler() {
    Shutdown();
}

// The standard heap functions keep the greatest element in front, so ordering by "later" brings
// the earliest there. For two items due at 1.0 with seq 2 and 4, seq 2 comes out first.
bool SdkScheduler::Later(const Item& a, const Item& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.seq > b.seq;
}

// The caller must hold m_mutex, since Advance changes the manual clock under it.
double SdkScheduler::NowLocked() const {
    if (m_mode != SchedulerMode::RealTime) return m_manualNow;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

double SdkScheduler::Now() const {
    std::lock_guard lock(m_mutex);
    return NowLocked();
}

size_t SdkScheduler::PendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_items.size();
}

void SdkScheduler::After(double seconds, std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) return;
        m_items.push_back({NowLocked() + std::max(0.0, seconds), m_nextSeq++, std::move(work)});
        std::push_heap(m_items.begin(), m_items.end(), Later);
    }
    // The new item may be due before the one the worker is sleeping for, so it has to wake and
    // work out its wait again.
    m_wake.notify_one();
}

void SdkScheduler::PostNow(std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) return;
    }
    m_queue.Post(std::move(work));
}

void SdkScheduler::Advance(double seconds) {
    if (m_mode == SchedulerMode::RealTime) return;
    // Collected under the lock but posted after it, so the queue is never entered while m_mutex is
    // held.
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(m_mutex);
        m_manualNow += std::max(0.0, seconds);
        // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1.0, yet
        // must release an item due at 1.0.
        while (!m_items.empty() && m_items.front().due <= m_manualNow + 1e-9) {
            std::pop_heap(m_items.begin(), m_items.end(), Later);
            due.push_back(std::move(m_items.back().work));
            m_items.pop_back();
        }
    }
    for (auto& work : due) m_queue.Post(std::move(work));
}

void SdkScheduler::Shutdown() {
    {
        std::lock_guard lock(m_mutex);
        // Makes a repeated call harmless, such as the destructor's after an explicit Shutdown.
        if (m_stopping && !m_worker.joinable()) return;
        m_stopping = true;
    }
    m_wake.notify_all();
    // Joined without the lock, because the worker must take the mutex again to see m_stopping and
    // leave its loop.
    if (m_worker.joinable()) m_worker.join();
    std::lock_guard lock(m_mutex);
    m_items.clear();
}

void SdkScheduler::Run() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_items.empty()) {
            m_wake.wait(lock);
            continue;
        }
        const double wait = m_items.front().due - NowLocked();
        if (wait > 0.0) {
            // May end by timeout, by a new item or for no reason, so the loop goes back and checks
            // the stop flag and the front item afresh.
            m_wake.wait_for(lock, std::chrono::duration<double>(wait));
            continue;
        }
        std::pop_heap(m_items.begin(), m_items.end(), Later);
        auto work = std::move(m_items.back().work);
        m_items.pop_back();
        // Other threads may add items or request a stop during the post, so nothing read from the
        // heap is kept across it. An item already taken out is still posted.
        lock.unlock();
        m_queue.Post(std::move(work));
        lock.lock();
    }
}

}  // namespace sdk
