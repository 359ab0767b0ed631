#pragma once
// The counters of CountingNew.h, for the other files of a test program that includes it once:
// allocations made while `g_counting` is set.

#include <atomic>
#include <cstdint>

namespace engine::test {
inline std::atomic<bool> g_counting{false};
inline std::atomic<uint64_t> g_allocations{0};
}  // namespace engine::test
