#include "engine/core/RoutineFrames.h"

#include <array>
#include <new>

namespace engine::routine_frames {
namespace {

constexpr std::size_t kStep = 64;     // sizes are rounded up to steps of this
constexpr std::size_t kClasses = 16;  // up to 1 KB; a larger frame is the heap's
#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer every frame is the heap's, so a frame used after its routine
// ended is still caught.
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

class FreeLists {
public:
    FreeLists() = default;
    FreeLists(const FreeLists&) = delete;
    FreeLists& operator=(const FreeLists&) = delete;
    ~FreeLists() {
        for (FreeBlock* head : m_heads)
            while (head) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
    }
    FreeBlock*& Head(std::size_t sizeClass) { return m_heads[sizeClass]; }

private:
    std::array<FreeBlock*, kClasses> m_heads{};
};

thread_local FreeLists t_lists;

// The size class of `size` (0 for 1..64 bytes); kClasses and more for what is not pooled.
std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kStep;
}

}  // namespace

void* Take(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (!kPooled || sizeClass >= kClasses) return ::operator new(size);
    FreeBlock*& head = t_lists.Head(sizeClass);
    if (FreeBlock* block = head) {
        head = block->next;
        return block;
    }
    return ::operator new((sizeClass + 1) * kStep);
}

void Give(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t sizeClass = ClassOf(size);
    if (!kPooled || sizeClass >= kClasses) {
        ::operator delete(frame);
        return;
    }
    FreeBlock*& head = t_lists.Head(sizeClass);
    head = new (frame) FreeBlock{head};
}

void Reserve(std::size_t count) {
    if (!kPooled) return;
    for (std::size_t sizeClass = 0; sizeClass < kClasses; ++sizeClass) {
        FreeBlock*& head = t_lists.Head(sizeClass);
        std::size_t have = 0;
        for (const FreeBlock* b = head; b && have < count; b = b->next) ++have;
        for (; have < count; ++have) head = new (::operator new((sizeClass + 1) * kStep)) FreeBlock{head};
    }
}

}  // namespace engine::routine_frames
