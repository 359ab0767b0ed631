#pragma once
// Runs the timed routines of every component: resumes each one whose wait is over, once per
// frame after Update, in the order they were started.

#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
struct Liveness;
struct Time;

class RoutineScheduler {
public:
    // Room for the routines a busy level runs at once (several monsters striking or firing
    // together), so starting one in a frame allocates nothing.
    static constexpr size_t kEntriesReady = 32;
    explicit RoutineScheduler(const Time& time) : m_time(time) { m_entries.reserve(kEntriesReady); }
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& host);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    // One pass: resume what is due. Routines started during the pass wait for the next frame.
    void Tick();

private:
    struct Entry {
        uint64_t id;
        const Component* host;
        std::shared_ptr<Liveness> hostLiveness;
        Routine::Handle handle;
        uint64_t waitFrame;
        double wakeTime;
        bool running;
        bool finished;
    };

    void Resume(size_t index);
    void Finish(Entry& e);
    void Compact();

    const Time& m_time;
    std::vector<Entry> m_entries;
    uint64_t m_nextId = 1;
    int m_ticking = 0;
};

}  // namespace engine
