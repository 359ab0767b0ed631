#pragma once
// The clock and delivery thread behind the outside SDK stand-ins. SDK work scheduled with After
// is handed to the main-thread queue once its delay has passed, so everything an SDK reports
// reaches the game in a frame's drain, on the main thread, in due-time order (ties in
// scheduling order).
//
// RealTime: a worker thread waits on the steady clock and posts each item when it falls due;
// the thread is joined by Shutdown or the destructor, and items not yet due are dropped.
// Manual: time stands still until Advance; Advance posts every item that falls due
// synchronously into the queue from the calling thread (in due order) and returns. Nothing
// runs before the next drain of the queue, so tests decide exactly when events arrive.
// GameTime: Manual, advanced by the owner once a frame by the frame's time. A headless run
// gets the same ad answers for the same input, and a platform without threads needs no worker.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
class MainThreadQueue;
}

namespace sdk {

enum class SchedulerMode { RealTime, Manual, GameTime };

class SdkScheduler {
public:
    SdkScheduler(engine::MainThreadQueue& queue, SchedulerMode mode);
    ~SdkScheduler();
    SdkScheduler(const SdkScheduler&) = delete;
    SdkScheduler& operator=(const SdkScheduler&) = delete;

    // Safe from any thread. A negative delay counts as zero.
    void After(double seconds, std::function<void()> work);

    // Straight into the main-thread queue, for events that follow at once (safe from any thread).
    void PostNow(std::function<void()> work);

    // Manual and game-time modes only (ignored otherwise): moves the clock on and posts what
    // fell due.
    void Advance(double seconds);

    // Seconds since the scheduler was made (manual: the advanced total).
    double Now() const;
    SchedulerMode Mode() const { return m_mode; }
    size_t PendingCount() const;

    // Stops and joins the worker; later After calls are dropped.
    void Shutdown();

private:
    struct Item {
        double due;
        uint64_t seq;
        std::function<void()> work;
    };
    static bool Later(const Item& a, const Item& b);
    double NowLocked() const;
    void Run();

    engine::MainThreadQueue& m_queue;
    const SchedulerMode m_mode;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Item> m_items;  // a heap ordered by (due, seq); guarded by m_mutex
    uint64_t m_nextSeq = 0;
    double m_manualNow = 0.0;
    bool m_stopping = false;
    std::chrono::steady_clock::time_point m_start;
    std::thread m_worker;
};

}  // namespace sdk
