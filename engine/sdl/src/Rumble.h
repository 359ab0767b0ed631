#pragma once
// The first haptic device, in a session whose video SDL has started (a window is open).

namespace engine {

// Null when there is no window or no device that rumbles.
void* OpenRumble();
void Rumble(void* device, int ms);
void CloseRumble(void* device);

}  // namespace engine
