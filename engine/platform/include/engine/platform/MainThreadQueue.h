#pragma once
// Work handed to the main thread by other threads (outside SDK callbacks). Post is safe from any
// thread; Drain runs on the main thread, at the start of each frame, everything posted before
// it began, in posting order. Work posted while a drain runs waits for the next drain.
// The two lists swap and keep their capacity, so draining allocates nothing in steady state.

#include "engine/core/EngineSystem.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue : public EngineSystem {
public:
    explicit MainThreadQueue(size_t reserve = 64);

    void Post(std::function<void()> work);

    // Returns how many items ran. An exception escaping an item is logged and stops only that
    // item. A Drain called from inside an item does nothing.
    size_t Drain();

    size_t PendingCount() const;

    void BeginFrame(float dt) override;

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_pending;   // guarded by m_mutex
    std::vector<std::function<void()>> m_draining;  // main thread only
    bool m_inDrain = false;
};

}  // namespace engine
