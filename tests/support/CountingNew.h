#pragma once
// A global operator new and delete that count the allocations made while `g_counting` is set:
// how a test or a benchmark proves that a steady frame allocates nothing. Every form is replaced
// (plain, array, nothrow, aligned), so each allocation and its release meet the same allocator,
// under a sanitizer too. The replacements are definitions: include this in one file of a program.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "support/AllocationCount.h"

// These replace the global operators, so their frees do pair with their mallocs; GCC cannot
// see that through the replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace engine::test {

// Out of line, so that a debugger can stop at each counted allocation to see where it comes from.
[[gnu::noinline]] inline void CountAllocation() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}

inline void* Allocate(std::size_t size, std::size_t align = 0) {
    if (g_counting.load(std::memory_order_relaxed)) CountAllocation();
    if (size == 0) size = 1;
    void* p = align > alignof(std::max_align_t)
                  ? std::aligned_alloc(align, (size + align - 1) / align * align)
                  : std::malloc(size);
    return p;
}
}  // namespace engine::test

void* operator new(std::size_t size) {
    if (void* p = engine::test::Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = engine::test::Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return engine::test::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return engine::test::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = engine::test::Allocate(size, static_cast<std::size_t>(align))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    if (void* p = engine::test::Allocate(size, static_cast<std::size_t>(align))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return engine::test::Allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return engine::test::Allocate(size, static_cast<std::size_t>(align));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
