#pragma once
// Where routines keep their coroutine frames: blocks of a few sizes, handed back to a free list
// when a routine ends and taken again by the next routine of that size, so a routine started
// again and again (a boomerang's return after every line it meets) allocates only the first
// time. Frames larger than the largest size come from the heap. Each thread keeps its own lists;
// what a thread holds is freed when it ends.

#include <cstddef>

namespace engine::routine_frames {

void* Take(std::size_t size);
void Give(void* frame, std::size_t size) noexcept;
// Tops each pooled size up to `count` free frames on this thread: the first routines of a round
// (a walker's first attack) then take frames that are already there.
void Reserve(std::size_t count);

}  // namespace engine::routine_frames
