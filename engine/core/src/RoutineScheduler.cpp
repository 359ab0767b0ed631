/*
 * Runs coroutines on behalf of components. Start runs a routine at once up to its first wait, and
 * Tick, meant to be called each frame, resumes those whose wait is over. Each entry owns its
 * coroutine frame and shares the host's liveness record, so a routine whose host has died is
 * dropped instead of resumed. While a routine runs, entries are only marked finished; Compact
 * erases them once nothing is being resumed or ticked.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/SafeInvoke.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Frame times are sums of floats; a wait that is due "now" must not slip a frame on rounding.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : m_entries)
        if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    if (routine.IsEmpty()) return {};
    const uint64_t id = m_nextId++;
    m_entries.push_back(Entry{id, &host, host.GetLiveness(), routine.Release(), m_time.frameCount,
                              m_time.time, false, false});
    Resume(m_entries.size() - 1);
    if (!m_ticking) Compact();
    return RoutineHandle{id};
}

void RoutineScheduler::Resume(size_t index) {
    m_entries[index].running = true;
    Routine::Handle h = m_entries[index].handle;
    // Nothing is erased while a routine runs, so `index` stays valid.
    ++m_ticking;
    h.resume();
    --m_ticking;
    // The vector may have grown while the routine ran.
    Entry& e = m_entries[index];
    e.running = false;
    if (e.finished) {
        // Stopped itself while running.
        Finish(e);
        return;
    }
    auto& promise = h.promise();
    if (h.done()) {
        if (promise.error) {
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& ex) {
                // The host may have died while its routine ran, and e.host may be read only while
                // the liveness record still points to an object.
                if (e.hostLiveness->object) ReportCallbackException(*e.host, "routine", ex.what());
            } catch (...) {
                if (e.hostLiveness->object) ReportCallbackException(*e.host, "routine", "unknown exception");
            }
        }
        Finish(e);
        return;
    }
    e.waitFrame = m_time.frameCount;
    // A wait of 0.5 seconds begun at time 2.0 wakes at 2.5. The other kinds of wait don't use
    // wakeTime.
    e.wakeTime = m_time.time + (promise.wait == Routine::WaitKind::Seconds ? promise.seconds : 0.0);
}

void RoutineScheduler::Finish(Entry& e) {
    e.finished = true;
    // A running coroutine must not be destroyed from inside itself. It is only marked here, and
    // Resume calls Finish again once control is back.
    if (e.handle && !e.running) {
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (handle.IsEmpty()) return;
    for (Entry& e : m_entries)
        if (e.id == handle.id && !e.finished) Finish(e);
    if (!m_ticking) Compact();
}

void RoutineScheduler::StopAll(const Component& host) {
    for (Entry& e : m_entries)
        if (e.host == &host && !e.finished) Finish(e);
    if (!m_ticking) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const Entry& e : m_entries)
        if (e.id == handle.id) return !e.finished;
    return false;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.finished; }));
}

void RoutineScheduler::Tick() {
    ++m_ticking;
    // The size is read anew on each pass, because routines started during the loop are appended to
    // the vector.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (e.finished) continue;
        if (!e.hostLiveness->object) {
            Finish(e);
            continue;
        }
        // A routine resumes at most once per frame. One started during this loop has already run
        // up to its first wait in this frame, so it is passed over until the next.
        if (e.waitFrame >= m_time.frameCount) continue;
        auto& promise = e.handle.promise();
        bool due = false;
        switch (promise.wait) {
            case Routine::WaitKind::Seconds:
                // With the tolerance, a time of 2.4999995 already satisfies a wake time of 2.5.
                due = m_time.time + kTimeEpsilon >= e.wakeTime;
                break;
            case Routine::WaitKind::Until:
                due = !promise.until || promise.until();
                break;
            default:
                due = true;
                break;
        }
        if (due) Resume(i);
    }
    --m_ticking;
    Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(m_entries, [](const Entry& e) { return e.finished && !e.running; });
}

}  // namespace engine
