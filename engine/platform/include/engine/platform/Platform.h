#pragma once
// What differs between the desktop and the browser, behind one small interface. Each function
// has one back end per platform (src/native/, src/web/); the build picks one, so nothing above
// the engine's back ends asks which platform it runs on.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

// Runs `frame` once a display frame until it returns false; `frame` gets the seconds since the
// previous frame, at most 0.1 (a drag of the window or a hidden tab counts as one slow frame).
// On the desktop frames are paced to at most 60 a second and the call returns when `frame` says
// stop. In a browser the page owns the loop (frames follow the display's refresh): the call
// returns at once and the loop keeps its copy of `frame` alive, so `frame` must own (or share)
// everything it uses, never point into the caller's stack.
void RunFrameLoop(const std::function<bool(float dt)>& frame);

// True where worker threads exist. Without them the outside SDK stand-ins follow game time.
bool PlatformHasThreads();

// After a file that must survive a restart was replaced. The desktop's write is already on the
// disk; a browser's file system lives in memory and is copied to the browser's storage here.
void PersistStorage();

// A short vibration through the platform's own call, where there is one (a phone's browser).
// Returns false where the platform has none, and the caller may use a haptic device instead.
bool PlatformVibrate(int milliseconds);

// Fills `bytes` from the system's secure random source (the kernel's, or the browser's crypto).
void FillSecureRandom(uint8_t* bytes, size_t count);

}  // namespace engine
