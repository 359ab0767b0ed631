#pragma once
// Timed routines on C++20 coroutines. A routine is a function returning Routine that awaits
// WaitForSeconds{s} (scaled frame time), NextFrame{} or WaitUntil{condition}. It is started on a
// host component; its first step runs inside the start call, later steps run after Update, on
// frame boundaries.

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include "engine/core/Coroutine.h"
#include "engine/core/RoutineFrames.h"

namespace engine {

struct WaitForSeconds {
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    enum class WaitKind { None, Seconds, NextFrame, Until };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        float seconds = 0.0f;
        std::function<bool()> until;
        std::exception_ptr error;

        // Frames come from and go back to the routine frame pool.
        static void* operator new(std::size_t size) { return routine_frames::Take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            routine_frames::Give(frame, size);
        }

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        coro::suspend_always await_transform(WaitForSeconds w) {
            wait = WaitKind::Seconds;
            seconds = w.seconds;
            return {};
        }
        coro::suspend_always await_transform(NextFrame) {
            wait = WaitKind::NextFrame;
            return {};
        }
        coro::suspend_always await_transform(WaitUntil w) {
            wait = WaitKind::Until;
            until = std::move(w.condition);
            return {};
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    bool IsEmpty() const { return !m_handle; }
    // Hands the coroutine to the scheduler, which then owns it.
    Handle Release() { return std::exchange(m_handle, {}); }

private:
    Handle m_handle;
};

// Names one started routine; empty when default-made.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsEmpty() const { return id == 0; }
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
